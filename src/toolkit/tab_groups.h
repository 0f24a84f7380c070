#pragma once
// Tabbed documents in tab groups: a splitter of tab widgets, all side by side or all one above another.
// The active tab can start a new group or move to the next or previous one; a group that loses its last
// tab goes away. A tab can be dragged onto another group. Documents are plain widgets; closing one is only
// asked for (closeRequested), the owner decides.

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QSplitter;
class QTabWidget;

class TabGroups : public QWidget {
    Q_OBJECT
public:
    // The moves the current layout allows, as the tab menu's bits.
    enum Allowed : int { NewVertical = 1, NewHorizontal = 2, MovePrevious = 4, MoveNext = 8 };

    explicit TabGroups(QWidget* parent = nullptr);

    // Adds the document to the active group and makes it active.
    void AddDocument(QWidget* document, const QString& title, const QIcon& icon = {});
    // Removes the document from its group without deleting it.
    void RemoveDocument(QWidget* document);
    // Open documents of one title are told apart on their tabs: the first shows the title, each later one
    // the title and the lowest number that none of them shows (":2", ":3", ...).
    void SetTitle(QWidget* document, const QString& title);
    QString ShownTitle(const QWidget* document) const;
    void Activate(QWidget* document);

    QWidget* ActiveDocument() const;
    QList<QWidget*> Documents() const;
    int GroupCount() const;
    QTabWidget* Group(int index) const;
    int GroupOf(const QWidget* document) const;
    // Qt::Horizontal: groups side by side; meaningful once there are two.
    Qt::Orientation Orientation() const;

    int AllowedItems() const;
    // New horizontal group: the groups stack one above another; vertical: side by side.
    bool NewGroup(bool vertical);
    bool MoveToNextGroup();
    bool MoveToPreviousGroup();
    // Moves a document into group index (an index equal to the count makes a new group at the end).
    bool MoveDocument(QWidget* document, int group);

    // The tab menu: called with the global point, the allowed bits and whether a dragged tab was dropped.
    // Returns true when it showed a menu. Unset, the built-in menu is shown.
    using TabMenuHook = std::function<bool(const QPoint& global, int allowed, bool drop)>;
    void SetTabMenuHook(TabMenuHook hook) { m_menuHook = std::move(hook); }
    // The built-in menu (the group moves, or after a drop the moves and "Cancel").
    void ShowDefaultTabMenu(const QPoint& global, bool drop);

signals:
    void activeDocumentChanged(QWidget* document);
    void closeRequested(QWidget* document);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* MakeGroup();
    QTabWidget* ActiveGroup() const;
    void RemoveEmptyGroups();
    void SetActive(QWidget* document);
    void OnDrop(QWidget* document, QTabWidget* target, const QPoint& global);
    void Name(const QWidget* document, const QString& title);
    friend class GroupTabBar;
    friend class GroupTabWidget;

    QSplitter* m_splitter;
    QPointer<QWidget> m_active;
    TabMenuHook m_menuHook;
    struct Named {
        QString title;
        int number = 1;
    };
    QHash<const QWidget*, Named> m_names;
};
