#pragma once
// The frame of an explorer window: what the tree shows in the middle and the explorer bar, a docking pane
// holding the tree. The bar docks on any side and can neither float nor close. On the left side only it can
// hide itself: its pin folds it to a tab on the frame's left edge, and the tree slides out over the view
// while the mouse rests on the tab or on the tree, or the keyboard focus is in it; the pin docks it again.

#include <QDockWidget>
#include <QMainWindow>
#include <QTimer>

class QFrame;
class QToolBar;
class QToolButton;
class QVBoxLayout;

class CExpBar : public QDockWidget {
    Q_OBJECT
public:
    CExpBar(QWidget* tree, QWidget* parent = nullptr);

    QWidget* Tree() const { return m_tree; }
    // The pin of the title, shown while the bar is docked on the left.
    QToolButton* Pin() const { return m_pin; }

private:
    QWidget* m_tree;
    QToolButton* m_pin;
};

class CExpChildFrame : public QMainWindow {
    Q_OBJECT
public:
    // `tree` goes into the explorer bar, `view` in the middle; `width` is the bar's first width.
    CExpChildFrame(QWidget* tree, QWidget* view, int width, QWidget* parent = nullptr);
    ~CExpChildFrame() override;

    CExpBar* Bar() const { return m_bar; }
    // The bar's width while docked on the left or right, and the sliding pane's while folded.
    void SetBarWidth(int width);
    // Folds the bar to its tab or docks it again; folding is refused unless the bar is docked on the left.
    bool SetAutoHide(bool on);
    bool AutoHide() const { return m_autoHide; }
    // The tab of the folded bar and the sliding pane that then holds the tree.
    QToolButton* Tab() const { return m_tab; }
    QFrame* Slide() const { return m_slide; }
    void SlideOut();
    void SlideIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceSlide();
    void UpdatePin();
    // Slides the tree back in once neither the mouse nor the focus is on it or the tab.
    void CheckSlide();

    CExpBar* m_bar;
    QToolBar* m_tabStrip;
    QToolButton* m_tab;
    QFrame* m_slide;
    QVBoxLayout* m_slideLayout;
    QToolButton* m_slidePin;
    QTimer m_hideTimer;
    bool m_autoHide = false;
    int m_slideWidth = 0;
};
