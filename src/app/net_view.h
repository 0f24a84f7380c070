#pragma once
// The window of a net document: the net control of the display's net class over the document's rows, its
// window, and its legend in the legend pane. The control reaches the frame only through this view's host.

#include "shell/documents.h"
#include "toolkit/view_host.h"

#include <memory>

class CNetCtrl;
class CQorinApp;
class CNetCtrlWnd;

class NetView : public DocumentView {
public:
    NetView(const documents::DocumentPayload& payload, ViewHost& host, CQorinApp& app);
    ~NetView() override;

    QWidget* Widget() override;
    int Kind() const override { return KindNetplan; }
    QString Title() const override { return m_title; }
    int ObjectNumber() const override { return m_number; }
    QString HelpTopic() const override { return QStringLiteral("hlp_displays_netplans"); }
    QString RibbonCategory() const override { return QStringLiteral("Netplan"); }
    void Activated() override;
    void SelectResultObjects(const std::vector<int>& ids, int kind) override;
    void ShowResultObject(int id, int kind) override;

    bool HandlesCommand(const QString& id) const override;
    CommandState CommandStatus(const QString& id) const override;
    void RunCommand(const QString& id) override;
    // "Search": the net's analyses, once the net is built.
    void FillRibbonMenu(const QString& commandId, QMenu& menu) override;

private:
    class Host;
    // The page dialog, then the preview or the print dialog and the print job on the application's printer.
    void Print(bool preview);
    std::shared_ptr<CQorinDocTab> m_document;
    QString m_title;
    int m_number;
    ViewHost& m_host;
    CQorinApp& m_app;
    std::unique_ptr<Host> m_netHost;
    std::unique_ptr<QWidget> m_widget;
    std::unique_ptr<CNetCtrl> m_control;
    CNetCtrlWnd* m_wnd = nullptr;
};
