#pragma once
// The main window that the toolkit's parts make up: ribbon and caption bar on top, tab groups of documents
// in the middle, docking panes around them and the status bar below. It implements ViewHost, so views reach
// it only through that seam, and it routes commands to the active view through the command table.
// The program's main frame derives from it and adds its own panes and commands.

#include "foundation/caption_bar.h"
#include "toolkit/command_table.h"
#include "toolkit/view_host.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

class BusyFlag;
class CCaptionBar;
class CLegendBar;
class QDockWidget;
class QLabel;
class QMenu;
class QStackedWidget;
class Ribbon;
class TabGroups;

class FrameWindow : public QMainWindow, public ViewHost, public CQoTools::CaptionBarHost {
    Q_OBJECT
public:
    FrameWindow(BusyFlag& busy, const ViewRegistry& registry, QWidget* parent = nullptr);
    ~FrameWindow() override;

    Ribbon& GetRibbon() const { return *m_ribbon; }
    TabGroups& Tabs() const { return *m_tabs; }
    CCaptionBar& CaptionBar() const { return *m_caption; }

    // A docking pane with its toggle command (a check command whose state follows the pane's visibility).
    QDockWidget* AddPane(const QString& commandId, const QString& caption, const QString& icon, QWidget* content,
        Qt::DockWidgetArea area, const QSize& size);
    QDockWidget* Pane(const QString& commandId) const;
    // The legend pane's bar, which SetLegend and ClearLegend reach; it lives as long as the frame.
    void SetLegendBar(CLegendBar* bar) { m_legendBar = bar; }
    CLegendBar* LegendBar() const { return m_legendBar; }
    // Where AddSearchResult goes; without it results are dropped.
    void SetSearchResultSink(std::function<void(std::unique_ptr<CResultData>)> sink) { m_resultSink = std::move(sink); }
    // What "Reload" of the caption bar runs.
    void SetReloadHandler(std::function<void(const QString& reloadMenu)> handler) { m_reload = std::move(handler); }
    QString ReloadMenu() const { return m_reloadMenu; }

    // The Style menu: one check command per theme, grouped as the themes are.
    QMenu* BuildThemeMenu();

    // Closes every document, asking each; false when one refused. Refused while busy.
    bool CloseAllDocuments();
    // F6 and Shift+F6: the focus goes to the next or previous of the documents and the shown panes.
    void FocusNextPane(bool forward);

    // ViewHost
    DocumentView* NewDocument(int kind, std::any payload) override;
    DocumentView* AddDocument(std::unique_ptr<DocumentView> view) override;
    void CloseDocument(DocumentView* view) override;
    DocumentView* ActiveDocument() const override;
    std::vector<DocumentView*> Documents() const override;
    DocumentView* FindDocument(int objectNumber) const override;
    void ActivateDocument(DocumentView* view) override;
    void SetStatusTexts(const QStringList& texts) override;
    void SetStatusPanes(const QStringList& texts) override;
    void SetLegend(const std::vector<const legend::CLegendDescriptor*>& descriptors) override;
    void ClearLegend() override;
    void AddSearchResult(std::unique_ptr<CResultData> result) override;
    void ShowCaptionBar(const QString& text, const QString& reloadMenu) override;
    void HideCaptionBar() override;
    // CQoTools::CaptionBarHost: the foundation's caption-bar service lands here.
    void SetReloadMenu(const QString& menu) override { m_reloadMenu = menu; }
    void ShowNotice(
        const QString& text, const QString& buttonText, const QColor& background, const QColor& foreground) override;
    void HideNotice() override;
    BusyFlag& Busy() override { return m_busy; }
    CommandTable& Commands() override { return m_commands; }
    void ShowRibbonCategory(const QString& name) override;

    QStringList StatusTexts() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnActiveDocumentChanged(QWidget* widget);
    // The tab's menu: save, close, close all and the group moves the layout allows; false without them.
    bool ShowTabMenu(const QPoint& global, int allowed);
    DocumentView* ViewOf(QWidget* widget) const;
    void KeepRibbonWidth();

    BusyFlag& m_busy;
    const ViewRegistry& m_registry;
    CommandTable m_commands;
    Ribbon* m_ribbon;
    CCaptionBar* m_caption;
    TabGroups* m_tabs;
    std::map<QWidget*, std::unique_ptr<DocumentView>> m_views;
    std::map<QString, QDockWidget*> m_panes;
    CLegendBar* m_legendBar = nullptr;
    std::vector<QWidget*> m_statusTexts;
    std::vector<QWidget*> m_statusPanes;
    std::function<void(std::unique_ptr<CResultData>)> m_resultSink;
    std::function<void(const QString&)> m_reload;
    QString m_reloadMenu;
};
