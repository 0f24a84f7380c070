#pragma once
// The window of a net document: the net control of the display's net class over the document's rows, its
// window, and its legend in the legend pane. The control reaches the program only through this view's host.
// Line commands chosen on its nodes take the program's road with the lines the control gives for them.

#include "tables/document_payload.h"
#include "toolkit/view_host.h"

#include <memory>

class CNetCtrl;
class CNetCtrlWnd;
class ProgramServices;

class NetView : public DocumentView {
public:
    // `number` names the view in search results; 0 takes the next of the program.
    NetView(const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program, int number = 0);
    ~NetView() override;

    QWidget* Widget() override;
    int Kind() const override { return KindNetplan; }
    QString Title() const override { return m_title; }
    QIcon Icon() const override;
    int ObjectNumber() const override { return m_number; }
    const void* DocumentIdentity() const override { return m_document.get(); }
    QString HelpTopic() const override { return QStringLiteral("hlp_displays_netplans"); }
    QString RibbonCategory() const override { return QStringLiteral("Netplan"); }
    void Activated() override;
    std::vector<const legend::CLegendDescriptor*> GetLegendColumns() const override;
    void SelectResultObjects(const std::vector<int>& ids, int kind) override;
    void ShowResultObject(int id, int kind) override;
    // "Show predecessor" and "Show successor" of a redundant link.
    void ResultObjectsCommand(const std::vector<int>& ids, int command, int kind) override;

    // The control, once built; none when it could not be made.
    CNetCtrl* Control() const { return m_control.get(); }
    // The title of the documents "Subnet" makes; the view's own title and " (Subnet)" until set.
    void SetSubnetTitle(const QString& title) { m_subnetTitle = title; }

    bool HandlesCommand(const QString& id) const override;
    CommandState CommandStatus(const QString& id) const override;
    void RunCommand(const QString& id) override;
    // "Search": the net's analyses, once the net is built.
    void FillRibbonMenu(const QString& commandId, QMenu& menu) override;

private:
    class Host;
    // The context menu of a right click on a data node: the line commands, then the node commands unless
    // several nodes are marked.
    void ShowNodeMenu(int node, const QPoint& global);
    void RunLineCommand(int command, const std::vector<int>& rows);
    // Load times, lines, nodes and links.
    QStringList StatusPanes() const;
    // "Table": activates the document's table view, else opens one.
    void ShowTable();
    // The print dialog, then the page dialog for its printer and the print job; the preview on the program's printer.
    void Print(bool preview);
    void Subnet();
    std::shared_ptr<CQorinDocTab> m_document;
    QString m_title;
    QString m_subnetTitle;
    int m_number;
    ViewHost& m_host;
    ProgramServices& m_program;
    std::unique_ptr<Host> m_netHost;
    std::unique_ptr<QWidget> m_widget;
    std::unique_ptr<CNetCtrl> m_control;
    CNetCtrlWnd* m_wnd = nullptr;
};
