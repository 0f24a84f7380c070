#pragma once
// The ribbon: a row of category tabs over pages of panels, each panel a row of large buttons and columns of
// up to three small elements, with its title below. Every element shows a command of the command table, so
// enabling and checking follow the table's rules. The "File" button opens the application menu. Context
// categories are shown only while their context is on. Key tips: Alt (or F10) shows a key over every tab,
// then over every element of the chosen category; typing the keys runs the element. Ctrl+F1 minimises.

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

class CommandTable;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QVBoxLayout;
class Ribbon;
class RibbonCategory;
class RibbonTabBar;
class ApplicationMenu;
class KeyTipOverlay;

// A ribbon button that asks its owner for its menu each time before it opens it.
class CRibbonButtonEx : public QToolButton {
    Q_OBJECT
public:
    CRibbonButtonEx(const QString& commandId, QWidget* parent);
    QString CommandId() const { return m_id; }

signals:
    // Sent before the menu opens; the owner refills the menu.
    void aboutToOpenMenu(const QString& commandId, QMenu* menu);

private:
    QString m_id;
};

class RibbonPanel : public QFrame {
    Q_OBJECT
public:
    RibbonPanel(Ribbon& ribbon, const QString& title, QWidget* parent);

    QToolButton* AddLarge(const QString& commandId);
    QToolButton* AddSmall(const QString& commandId, bool withText = true);
    QWidget* AddCheck(const QString& commandId);
    QWidget* AddRadio(const QString& commandId);
    QComboBox* AddCombo(const QString& commandId, int width);
    // A menu button; its menu is refilled by Ribbon::updateButtonMenu before it opens. With run, a click on
    // the button's face runs the command and only the arrow opens the menu.
    CRibbonButtonEx* AddMenuButton(const QString& commandId, bool large, bool run = false);
    // A button with a gallery of pictures; choosing one runs the command with the picture's index in the
    // action's data.
    QToolButton* AddGallery(const QString& commandId, const std::vector<QIcon>& pictures, const QSize& pictureSize);
    // A small blank that keeps the three-per-column stacking.
    QWidget* AddBlank(const QString& commandId);
    void AddSeparator();

    QString Title() const;
    // The elements with key tips, in panel order.
    const std::vector<QWidget*>& Elements() const { return m_elements; }

private:
    QVBoxLayout* SmallColumn();
    void Register(QWidget* element, const QString& commandId);
    Ribbon& m_ribbon;
    QHBoxLayout* m_row;
    QLabel* m_title;
    QVBoxLayout* m_column = nullptr;
    std::vector<QWidget*> m_elements;
};

// Where the panels do not all fit, those at the right fold into a button each, which opens its panel below it;
// no panel is squeezed below the width its elements need.
class RibbonCategory : public QWidget {
    Q_OBJECT
public:
    RibbonCategory(Ribbon& ribbon, const QString& label, const QString& context, QWidget* parent);
    RibbonPanel* AddPanel(const QString& title);
    QString Label() const { return m_label; }  // with "&"
    QString Name() const;  // without "&"
    QString Context() const { return m_context; }
    QString KeyTip() const;
    const std::vector<RibbonPanel*>& Panels() const { return m_panels; }
    // The button a folded panel shows in its place, or null while the panel is shown whole.
    QToolButton* FoldedButton(const RibbonPanel* panel) const;
    // Every panel folded, and every panel whole.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // Folds or unfolds the panels for the category's width.
    void Arrange();
    void ClosePopups();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Fold {
        QToolButton* button;
        QFrame* popup;
    };
    void Unfold(size_t index);
    void OpenPopup(size_t index);
    int Spread(int folded) const;

    Ribbon& m_ribbon;
    QString m_label;
    QString m_context;
    QHBoxLayout* m_row;
    std::vector<RibbonPanel*> m_panels;
    std::vector<Fold> m_folds;
    size_t m_whole = 0;  // panels shown whole, from the left
};

class Ribbon : public QWidget {
    Q_OBJECT
public:
    Ribbon(CommandTable& commands, QWidget* parent = nullptr);
    ~Ribbon() override;

    CommandTable& Commands() const { return m_commands; }

    // The application menu behind the "File" button.
    ApplicationMenu* MainMenu() const { return m_mainMenu; }
    void SetMainButtonText(const QString& text);

    // A context category stays hidden until SetContextVisible(context, true); its tab wears the colour.
    RibbonCategory* AddCategory(const QString& label, const QString& context = {}, const QColor& colour = {});
    RibbonCategory* Category(const QString& name) const;
    std::vector<RibbonCategory*> Categories() const { return m_categories; }
    void SetActiveCategory(RibbonCategory* category);
    RibbonCategory* ActiveCategory() const;
    bool IsCategoryVisible(const RibbonCategory* category) const;
    void SetContextVisible(const QString& context, bool visible);
    // The category's tab, in the coordinates of the ribbon's window.
    QRect CategoryTabRect(const RibbonCategory* category) const;

    // A button on the row of category tabs (the "Style" menu), at the right.
    QToolButton* AddTabRowButton(const QString& label, const QString& keyTip, QMenu* menu);

    void SetMinimized(bool minimized);
    bool IsMinimized() const { return m_minimized; }
    QString MinimizeToolTip() const;

    // Key tips: level 0 over the tabs, level 1 over the active category's elements.
    void ShowKeyTips();
    void HideKeyTips();
    bool KeyTipsShown() const;
    QStringList VisibleKeyTips() const;

    // The element's key tip (from its command or set directly).
    static void SetKeyTip(QWidget* element, const QString& tip);
    static QString KeyTipOf(const QWidget* element);

signals:
    void updateButtonMenu(const QString& commandId, QMenu* menu);
    void categoryActivated(RibbonCategory* category);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class RibbonPanel;
    friend class KeyTipOverlay;
    void ApplyStyle();
    void OnTabClicked(int index);
    void ShowPages(bool shown);
    void RunElement(QWidget* element);

    CommandTable& m_commands;
    QToolButton* m_fileButton;
    RibbonTabBar* m_tabs;
    QHBoxLayout* m_tabRow;
    QStackedWidget* m_pages;
    QToolButton* m_minimizeButton;
    ApplicationMenu* m_mainMenu;
    std::vector<RibbonCategory*> m_categories;
    std::vector<QToolButton*> m_tabRowButtons;
    std::unique_ptr<KeyTipOverlay> m_keyTips;
    bool m_minimized = false;
    bool m_altAlone = false;
};
