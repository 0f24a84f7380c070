#pragma once
// The COBOL and PL/I explorers: one class, driven by the language's category table. The tree groups the
// document's programs under client, environment and library and hangs under each program a category for each
// kind of rows it has. A category is fetched once, by the document's line command of its name on the
// program's first row; its answer becomes the category's expansion, listed as elements and shown as the call
// net (CALL) or a table (the others).

#include "explorers/explorer.h"
#include "explorers/source_categories.h"

class CExplorerExpansion;

class CExplorerSource : public CExplorer {
public:
    CExplorerSource(ExplorerHost& host, const ResultSource& document, const SourceLanguage& language);

    void InitAll() override;
    bool HandleFirstExpand(ExplorerItem& item) override;
    bool HandleDblClk(ExplorerItem& item) override;
    bool HandleSelChange(ExplorerItem& item) override;
    ExplorerMenu MenuFor(const ExplorerItem& item) const override;
    void HandleMenuCommand(ExplorerItem& item, int command) override;

    const SourceLanguage& Language() const { return m_language; }
    const CCfg::_DEF::_TABLE_NETPLAN_EXPLORER& Definition() const { return m_def; }
    bool IsCategory(int kind) const { return m_language.Category(kind) != nullptr; }
    bool IsElement(int kind) const { return m_language.ElementCategory(kind) != nullptr; }

    // Runs the category's line command and hangs its expansion on the item; false when there is none.
    bool AllocExpandData(ExplorerItem& category);
    // Reads a row of an expansion; false (box 272) when it does not fit or lacks one of `fields`.
    bool GetExpandRecordData(
        const CExplorerExpansion& expansion, size_t row, CRecordData& record, const QStringList& fields = {}) const;
    void RenderNetplan(ExplorerItem& category);
    void RenderTable(ExplorerItem& category);
    bool ShowDetails(const ExplorerItem& element);

private:
    bool FillMapColumns(std::map<int, QString>& columns, const SourceCategory& category) const;
    // The element items of a fetched category, sorted; false when a row cannot be read.
    bool BuildElements(ExplorerItem& category);
    void Render(ExplorerItem& category, bool net);

    const SourceLanguage& m_language;
    CCfg::_DEF::_TABLE_NETPLAN_EXPLORER m_def;
};
