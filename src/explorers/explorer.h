#pragma once
// What every explorer shares: the tree of items it builds from its document's rows, the reading of a row
// through its column map, the grouping of programs or jobs under client, environment and library, and the
// record of which item's data the view shows. It reaches the view, the requests and the dialogs only through
// ExplorerHost, so the explorers run and are tested without a window.

#include "config/cfg.h"
#include "conversation/protocol.h"
#include "conversation/record_data.h"
#include "conversation/requests.h"
#include "explorers/expansion.h"
#include "explorers/explorer_item.h"
#include "tables/result_source.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Texts the explorers show.
namespace explorer_texts {
extern const QString kNoData;  // 134
extern const QString kDefinitionNotFound;  // 253
extern const QString kCreateFailed;  // 272
extern const QString kEmpty;  // 273
extern const QString kNoExplorerNet;  // 274
extern const QString kAllocationFailed;  // 275
extern const QString kRecordFailed;  // 277
}  // namespace explorer_texts

// Menu commands of the explorer trees; line commands are kExplorerLineCommandBase plus their number.
enum ExplorerCommand : int {
    kExplorerDetails = 32949,
    kExplorerCreateNetplan = 32950,
    kExplorerCreateTable = 32951,
    kExplorerLineCommandBase = 60000,
};

class ExplorerHost {
public:
    virtual ~ExplorerHost() = default;
    virtual const CCfg& Config() const = 0;
    // The line-command request; true with the answers when it ended with status 0 and no server error.
    virtual bool RunLineCommand(const requests::LineCommand& command, protocol::Answers& answers) = 0;
    // The data request; true with the answers when it ended normally or by the stop (2) with no server error.
    virtual bool GetData(int display, const QString& criteria, protocol::Answers& answers) = 0;
    // Make the net (of that net class) or the grid over a source; false when none could be made.
    virtual bool ShowNet(const CExplorerResult& source, const QString& netClass) = 0;
    virtual bool ShowGrid(const CExplorerResult& source) = 0;
    // Destroys the net and the grid.
    virtual void ClearControls() = 0;
    // Marks and centres the node of that row of the shown net.
    virtual void MarkNetRow(int row) = 0;
    // The legend and status panes after the shown control changed.
    virtual void RefreshPanes() = 0;
    // Line command number `command` on rows of the explorer's document, or of another source.
    virtual void RunDocumentLineCommand(int command, const std::vector<int>& rows) = 0;
    virtual void RunSourceLineCommand(int command, const std::vector<int>& rows, const ResultSource& source) = 0;
    virtual void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs) = 0;
    // The tree window's mirror: children were added under an item, or an item is about to be deleted.
    virtual void ChildrenAdded(ExplorerItem& /*parent*/) { }
    virtual void ItemRemoving(ExplorerItem& /*item*/) { }
};

// A menu for an item: fixed entries, then the line commands of a table (if any).
struct ExplorerMenu {
    std::vector<std::pair<int, QString>> entries;
    const CTcpHPLnCmd* commands = nullptr;
    bool Empty() const { return entries.empty() && !commands; }
};

class CExplorer {
public:
    enum class Shown { None, Net, Grid };
    // Pictures of the application's list.
    static constexpr int kFolderImage = 3;
    static constexpr int kElementImage = 13;

    CExplorer(ExplorerHost& host, const ResultSource& document);
    virtual ~CExplorer();

    // Builds the tree from the document.
    virtual void InitAll() = 0;
    virtual bool HandleFirstExpand(ExplorerItem& /*item*/) { return true; }
    virtual bool HandleDblClk(ExplorerItem& /*item*/) { return false; }
    virtual bool HandleSelChange(ExplorerItem& /*item*/) { return false; }
    virtual ExplorerMenu MenuFor(const ExplorerItem& /*item*/) const { return {}; }
    virtual void HandleMenuCommand(ExplorerItem& /*item*/, int /*command*/) { }

    // The top-level items.
    ExplorerItem& Root() { return m_root; }
    const ExplorerItem& Root() const { return m_root; }

    // Reads a document row through the explorer's column map; false (box 277) when it does not fit or lacks
    // one of `fields`.
    bool GetRecordData(int row, CRecordData& record, const QStringList& fields = {}) const;
    // The text shown for a client, environment, library, program or job.
    static QString GetItemText(const QString& text);
    // Destroys the net and the grid and forgets what they showed.
    void DestroyRenderers();
    // What the view shows and of which item.
    Shown ShownKind() const { return m_shown; }
    const ExplorerItem* ShownItem() const { return m_shownItem; }
    // Removes an item with everything under it; a control that shows its data goes first.
    void RemoveItem(ExplorerItem& item);

protected:
    // Reads a row of a result with its description and column names; false when it does not fit or lacks one
    // of `fields` (a missing field is a row that cannot be read).
    static bool ReadRecord(QByteArrayView row, const CTcpHPTPnl* table, const std::map<int, QString>& columns,
        const QStringList& fields, CRecordData& record);
    static QString Text(const CRecordData& record, const QString& field);
    // The details of a record: (legend text, field text) in column order, for the columns that have a legend
    // text and a field in the record; none without a legend.
    static std::vector<std::pair<QString, QString>> DetailPairs(
        const std::map<int, QString>& columns, const CTcpHPSayLegend* legend, const CRecordData& record);
    void SetShown(Shown kind, const ExplorerItem* item);
    bool Shows(Shown kind, const ExplorerItem* item) const { return m_shown == kind && m_shownItem == item; }
    // Copies the explorer definition of the document's graph id and display version and its field names into
    // the column map; false (box 253 and a trace line of `method`) when the map has no such definition.
    template <class Definition>
    bool CopyDefinition(const cfg::GraphMap<Definition>& map, Definition& definition, const char* method)
    {
        const CTcpHPTPnl* table = m_document.GetTPnl();
        const auto graph = map.find(table ? table->DSPL_NAME : QString());
        const auto found =
            graph == map.end() ? decltype(graph->second.end()) {} : graph->second.find(m_document.GetDisplayVersion());
        if (graph == map.end() || found == graph->second.end()) {
            DefinitionMissing(method);
            return false;
        }
        definition = found->second;
        for (const auto& [pos, names] : definition.column_names)
            m_mapColumns[pos] = names.first;
        return true;
    }
    static void DefinitionMissing(const char* method);
    // Reads every document row with `fields` and hands it on as visit(row, record); false at the first row that
    // cannot be read (box 277, then an empty trace line of `method`).
    template <class Visit> bool ForEachRecord(const QStringList& fields, const char* method, Visit visit) const
    {
        CRecordData record;
        const size_t count = m_document.GetLines().size();
        for (size_t i = 0; i < count; ++i) {
            if (!GetRecordData(int(i), record, fields)) {
                TraceEmpty(method);
                return false;
            }
            visit(int(i), record);
        }
        return true;
    }
    static void TraceEmpty(const char* method);
    // Client -> environment -> library -> program or job, keys compared case-sensitively.
    template <class Leaf>
    using Grouping = std::map<QString, std::map<QString, std::map<QString, std::map<QString, Leaf>>>>;
    // Puts the library items (kind 3) under the root grouped by client and environment: a client item (kind 1)
    // only when there are two clients or more, an environment item (kind 2) only when its client has two or
    // more; addLeaf(library item, name, leaf) adds each program or job.
    template <class Leaf, class AddLeaf>
    void AddGrouped(const Grouping<Leaf>& groups, ExplorerItem::Place place, AddLeaf addLeaf)
    {
        for (const auto& [client, environments] : groups) {
            ExplorerItem* clientItem = &m_root;
            if (groups.size() > 1)
                clientItem = &m_root.Add(MakeItem(1, GetItemText(client), kFolderImage, place));
            for (const auto& [environment, libraries] : environments) {
                ExplorerItem* environmentItem = clientItem;
                if (environments.size() > 1)
                    environmentItem = &clientItem->Add(MakeItem(2, GetItemText(environment), kFolderImage, place));
                for (const auto& [library, leaves] : libraries) {
                    ExplorerItem& libraryItem =
                        environmentItem->Add(MakeItem(3, GetItemText(library), kFolderImage, place));
                    for (const auto& [name, leaf] : leaves)
                        addLeaf(libraryItem, name, leaf);
                }
            }
        }
    }

    ExplorerHost& m_host;
    const ResultSource& m_document;
    std::map<int, QString> m_mapColumns;
    ExplorerItem m_root;

private:
    Shown m_shown = Shown::None;
    const ExplorerItem* m_shownItem = nullptr;
};
