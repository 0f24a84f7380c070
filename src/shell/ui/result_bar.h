#pragma once
// The search-result pane: one tab per search of a net or time bar, each a list with a row per found object.
// Clicks hand the objects' identifiers back to the view that made the search, found by its number; a view
// that has been closed is simply not found. Closed tabs free their data.

#include "toolkit/result_data.h"

#include <QWidget>

#include <functional>
#include <memory>

class DocumentView;
class QTabWidget;
class QTreeView;

class CResultBar : public QWidget {
    Q_OBJECT
public:
    // findView: the view with an object number, or null.
    CResultBar(std::function<DocumentView*(int)> findView, QWidget* parent = nullptr);
    ~CResultBar() override;

    // Takes the data in every case; false when no tab was made.
    bool Add(std::unique_ptr<CResultData> data);
    QTabWidget* Tabs() const { return m_tabs; }
    QTreeView* ListOf(int tab) const;
    const CResultData* DataOf(int tab) const;
    QString Caption() const;
    // The rows of a tab in the list's present order.
    std::vector<int> ShownIds(int tab) const;

    void CloseTab(int tab);
    void CloseAllTabs();

signals:
    void captionChanged(const QString& caption);
    void wantShown();

private:
    void ShowMenu(int tab, const QPoint& global);
    void ShowCloseButtonOnActiveTab();
    DocumentView* ViewOf(const CResultData& data) const;
    static void SizeColumns(QTreeView& list, const CResultData& data);
    std::vector<int> SelectedIds(int tab) const;

    std::function<DocumentView*(int)> m_findView;
    QTabWidget* m_tabs;
    int m_lastNumber = 0;
};
