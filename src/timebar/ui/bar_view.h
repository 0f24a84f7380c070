#pragma once
// The window of a time-bar document: the bar control of the definition's bar class over the document's rows,
// its window, and its bar styles in the legend pane. The control reaches the program only through this view.
// Line commands chosen on its rows take the program's road with the rows the control shows.

#include "tables/document_payload.h"
#include "toolkit/view_host.h"

#include <memory>
#include <vector>

class CBarCtrl;
class CBarCtrlWnd;
class ProgramServices;

class BarView : public DocumentView {
public:
    BarView(const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program);
    ~BarView() override;

    QWidget* Widget() override;
    int Kind() const override { return KindTimeBar; }
    QString Title() const override { return m_title; }
    QIcon Icon() const override;
    int ObjectNumber() const override { return m_number; }
    QString HelpTopic() const override { return QStringLiteral("hlp_displays_barcharts"); }
    QString RibbonCategory() const override { return QStringLiteral("Barchart"); }
    void Activated() override;
    std::vector<const legend::CLegendDescriptor*> GetLegendColumns() const override;
    void ShowResultObject(int id, int kind) override;
    void SelectResultObjects(const std::vector<int>& ids, int kind) override;

    bool HandlesCommand(const QString& id) const override;
    CommandState CommandStatus(const QString& id) const override;
    void RunCommand(const QString& id) override;

    CBarCtrl* Control() const { return m_control.get(); }
    CBarCtrlWnd* Window() const { return m_wnd; }

private:
    class Host;
    // The line-command menu of a row; false when the display has none.
    bool ShowRowMenu(int row, const QPoint& global);
    QStringList StatusPanes() const;
    void Search();
    void Subchart();
    void Print(bool preview);
    std::shared_ptr<CQorinDocTab> m_document;
    QString m_title;
    int m_number;
    ViewHost& m_host;
    ProgramServices& m_program;
    std::unique_ptr<Host> m_barHost;
    std::unique_ptr<QWidget> m_widget;
    std::unique_ptr<CBarCtrl> m_control;
    CBarCtrlWnd* m_wnd = nullptr;
    // The search dialog's fields as they were last confirmed.
    std::vector<QString> m_lastSearch;
};
