#pragma once
// The options dialog: a tree of option pages on the left, a header band with the shown page's caption on
// the right and one page below it. The dialog decides when pages are checked and written (on leaving a
// changed page and on OK); the pages write themselves. Display pages serve every display of their kind and
// are loaded with one display before they are shown.

#include "options/ui/opt_page_base.h"

#include <QDialog>

#include <memory>
#include <optional>

class COptBarData;
class COptBarStyles;
class COptGeneral;
class COptGeneralNet;
class COptGeneralTab;
class COptNetGraph;
class COptNetLink;
class COptNetNode;
struct OptDisplay;
class QTreeWidget;
class QTreeWidgetItem;

class COpt : public QDialog {
    Q_OBJECT
public:
    // What a tree item that opens a page carries; roots, groups and display items carry none.
    struct _PAGE_ITEM {
        COptPageBase* page = nullptr;
        QString key;  // the display's graph id; empty for the general pages
        QString caption;
    };

    explicit COpt(OptContext& context, QWidget* parent = nullptr);
    ~COpt() override;

    // OK, and Enter inside a page: the page shown is checked and, when changed, written.
    void accept() override;
    void ShowPage(QTreeWidgetItem* item);

    QTreeWidget* Tree() const { return m_tree; }
    COptPageBase* CurrentPage() const { return m_current; }
    const QString& Caption() const { return m_caption; }
    static const _PAGE_ITEM* PageItem(const QTreeWidgetItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    // F1 outside the pages opens the topic of the page shown.
    bool event(QEvent* event) override;
    // Keeps the page shown over the page area.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void OnSelChangedTree(QTreeWidgetItem* item);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, std::optional<_PAGE_ITEM> record = {});
    void AddNetplanDisplays(QTreeWidgetItem* root);
    void AddBarchartDisplays(QTreeWidgetItem* root);
    void AddDisplays(QTreeWidgetItem* root, const std::vector<OptDisplay>& displays,
        std::initializer_list<std::pair<COptPageBase*, QString>> children);
    QRect BandRect() const;
    QRect CaptionRect() const;

    OptContext& m_context;
    // In construction order; destroyed in the reverse one.
    std::unique_ptr<COptGeneral> m_general;
    std::unique_ptr<COptGeneralNet> m_generalNet;
    std::unique_ptr<COptGeneralTab> m_generalTab;
    std::unique_ptr<COptNetGraph> m_netGraph;
    std::unique_ptr<COptNetLink> m_netLink;
    std::unique_ptr<COptNetNode> m_netNode;
    std::unique_ptr<COptBarStyles> m_barStyles;
    std::unique_ptr<COptBarData> m_barData;
    COptPageBase* m_current = nullptr;
    QString m_caption;
    QTreeWidget* m_tree;
    QWidget* m_pageArea;
    QWidget* m_pageScroll = nullptr;
};
