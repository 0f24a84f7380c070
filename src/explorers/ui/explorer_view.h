#pragma once
// The window of an explorer document: the explorer's tree pane beside what the tree shows, a net (the COBOL
// and PL/I call nets, the JCL data flow) or a table (the COBOL and PL/I categories). The definition decides the
// view: a table-and-netplan explorer display (document kind 4) opens the COBOL or PL/I explorer, a netplan
// explorer display (kind 3) the JCL explorer. What the tree shows is a document of its own, made from the
// item's fetched rows and shown by the ordinary net or table view inside this one, whose commands and search
// results this view passes on while that net or table is the one shown.

#include "explorers/explorer.h"
#include "tables/document_payload.h"
#include "toolkit/busy_flag.h"
#include "toolkit/view_host.h"

#include <QObject>

#include <memory>

class CExpChildFrame;
class CExplorerTree;
class NetView;
class ProgramServices;
class QVBoxLayout;

class CExplorerView : public QObject, public DocumentView {
    Q_OBJECT
public:
    CExplorerView(const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program, int kind);
    ~CExplorerView() override;

    QWidget* Widget() override;
    int Kind() const override { return m_kind; }
    QString Title() const override { return m_title; }
    QIcon Icon() const override;
    int ObjectNumber() const override { return m_number; }
    QString HelpTopic() const override { return QStringLiteral("hlp_displays_explorers"); }
    QString RibbonCategory() const override;
    bool QueryClose() override { return !m_host.Busy().IsBusy(); }
    void Activated() override;
    std::vector<const legend::CLegendDescriptor*> GetLegendColumns() const override;
    void FillRibbonMenu(const QString& commandId, QMenu& menu) override;
    bool OwnsResult(int creatorNumber) const override;
    void ShowResultObject(int id, int kind) override;
    void SelectResultObjects(const std::vector<int>& ids, int kind) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    bool HandlesCommand(const QString& id) const override;
    CommandState CommandStatus(const QString& id) const override;
    void RunCommand(const QString& id) override;

    CExplorer* Explorer() const { return m_explorer.get(); }
    CExplorerTree* Tree() const { return m_tree; }
    // The frame of tree and pane, with the explorer bar.
    CExpChildFrame* Frame() const { return m_widget.get(); }
    // The net or table shown, if any.
    DocumentView* Shown() const { return m_shown.get(); }
    NetView* ShownNet() const { return m_net; }

private:
    class Host;
    void CreateExplorer();
    bool Show(const CExplorerResult& source, bool net, const QString& className);
    void ClearShown();
    // Where the keyboard focus is: the shown net or table, the view's own window, or elsewhere (the tree).
    enum class Focus { Elsewhere, View, Net, Table };
    Focus FocusOn() const;
    bool NetReady() const;
    // Once the window has its width: the tree pane as wide as its widest top-level item, within a third of it.
    void SizeTreePane();

    std::shared_ptr<CQorinDocTab> m_document;
    QString m_title;
    int m_kind;
    int m_number;
    ViewHost& m_host;
    ProgramServices& m_program;
    std::unique_ptr<Host> m_explorerHost;
    CExplorerTree* m_tree;
    QWidget* m_pane;
    std::unique_ptr<CExpChildFrame> m_widget;
    QVBoxLayout* m_paneLayout = nullptr;
    std::unique_ptr<CExplorer> m_explorer;
    std::unique_ptr<DocumentView> m_shown;
    NetView* m_net = nullptr;
    int m_treeWidth = 0;  // the tree pane's width before the window had one
    bool m_treeSized = false;
};
