#include "toolkit/ribbon.h"

#include "toolkit/application_menu.h"
#include "toolkit/command_table.h"
#include "toolkit/icons.h"
#include "toolkit/ribbon_keytips.h"
#include "toolkit/themes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

constexpr int kSmallHeight = 24;
constexpr int kPanelRows = 3;

// Keeps a check box or radio button in step with its command's action.
void BindToAction(QAbstractButton* button, QAction* action)
{
    auto sync = [button, action] {
        button->setEnabled(action->isEnabled());
        const QSignalBlocker block(button);
        button->setChecked(action->isChecked());
        button->setToolTip(action->toolTip());
    };
    sync();
    QObject::connect(action, &QAction::changed, button, sync);
    QObject::connect(button, &QAbstractButton::clicked, action, [action, sync] {
        action->trigger();
        sync();
    });
}

// A button that opens a menu shows its command's face and follows its enabling, but a click opens the menu
// instead of triggering the action.
void MirrorAction(QToolButton* button, QAction* action)
{
    button->setText(action->iconText());
    button->setIcon(action->icon());
    button->setToolTip(action->toolTip());
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
}

}  // namespace

// The row of category tabs; context categories wear a coloured band.
class RibbonTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    std::map<int, QColor> bands;

    // Every tab whole; only a window held narrower than that (by its screen) shortens them.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QTabBar::paintEvent(event);
        QPainter painter(this);
        for (auto [index, colour] : bands)
            if (isTabVisible(index))
                painter.fillRect(QRect(tabRect(index).topLeft(), QSize(tabRect(index).width(), 3)), colour);
    }
};

CRibbonButtonEx::CRibbonButtonEx(const QString& commandId, QWidget* parent) : QToolButton(parent), m_id(commandId)
{
    auto* menu = new QMenu(this);
    setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { emit aboutToOpenMenu(m_id, menu); });
}

RibbonPanel::RibbonPanel(Ribbon& ribbon, const QString& title, QWidget* parent)
    : QFrame(parent), m_ribbon(ribbon), m_row(new QHBoxLayout), m_title(new QLabel(title))
{
    setObjectName(QStringLiteral("ribbonPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 1);
    layout->setSpacing(1);
    m_row->setSpacing(2);
    m_row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_row, 1);
    m_title->setObjectName(QStringLiteral("ribbonPanelTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
}

QString RibbonPanel::Title() const { return m_title->text(); }

void RibbonPanel::Register(QWidget* element, const QString& commandId)
{
    element->setObjectName(commandId);
    if (const CommandSpec* spec = m_ribbon.Commands().Spec(commandId))
        Ribbon::SetKeyTip(element, spec->keyTip);
    m_elements.push_back(element);
}

QVBoxLayout* RibbonPanel::SmallColumn()
{
    if (!m_column || m_column->count() >= kPanelRows) {
        m_column = new QVBoxLayout;
        m_column->setSpacing(1);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        m_row->addLayout(m_column);
    }
    return m_column;
}

QToolButton* RibbonPanel::AddLarge(const QString& commandId)
{
    auto* button = new QToolButton(this);
    if (QAction* action = m_ribbon.Commands().Action(commandId))
        button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    button->setMinimumWidth(52);
    m_column = nullptr;
    m_row->addWidget(button);
    Register(button, commandId);
    return button;
}

QToolButton* RibbonPanel::AddSmall(const QString& commandId, bool withText)
{
    auto* button = new QToolButton(this);
    if (QAction* action = m_ribbon.Commands().Action(commandId))
        button->setDefaultAction(action);
    button->setToolButtonStyle(withText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFixedHeight(kSmallHeight);
    if (!withText)
        button->setFixedWidth(kSmallHeight);
    SmallColumn()->addWidget(button);
    Register(button, commandId);
    return button;
}

QWidget* RibbonPanel::AddCheck(const QString& commandId)
{
    auto* box = new QCheckBox(this);
    if (QAction* action = m_ribbon.Commands().Action(commandId)) {
        box->setText(action->text());
        BindToAction(box, action);
    }
    box->setFixedHeight(kSmallHeight);
    SmallColumn()->addWidget(box);
    Register(box, commandId);
    return box;
}

QWidget* RibbonPanel::AddRadio(const QString& commandId)
{
    auto* radio = new QRadioButton(this);
    radio->setAutoExclusive(false);  // the commands' rules decide which one is on
    if (QAction* action = m_ribbon.Commands().Action(commandId)) {
        radio->setText(action->text());
        BindToAction(radio, action);
    }
    radio->setFixedHeight(kSmallHeight);
    SmallColumn()->addWidget(radio);
    Register(radio, commandId);
    return radio;
}

QComboBox* RibbonPanel::AddCombo(const QString& commandId, int width)
{
    auto* combo = new QComboBox(this);
    combo->setEditable(false);
    combo->setFixedWidth(width);
    combo->setFixedHeight(kSmallHeight);
    if (QAction* action = m_ribbon.Commands().Action(commandId)) {
        combo->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, combo, [combo, action] { combo->setEnabled(action->isEnabled()); });
        connect(combo, &QComboBox::activated, action, [action](int index) {
            action->setData(index);
            action->trigger();
        });
    }
    SmallColumn()->addWidget(combo);
    Register(combo, commandId);
    return combo;
}

CRibbonButtonEx* RibbonPanel::AddMenuButton(const QString& commandId, bool large, bool run)
{
    auto* button = new CRibbonButtonEx(commandId, this);
    QAction* action = m_ribbon.Commands().Action(commandId);
    if (action) {
        MirrorAction(button, action);
        if (run)
            connect(button, &QToolButton::clicked, action, &QAction::trigger);
    }
    button->setPopupMode(run ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    button->setAutoRaise(true);
    connect(button, &CRibbonButtonEx::aboutToOpenMenu, &m_ribbon, &Ribbon::updateButtonMenu);
    if (large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        button->setMinimumWidth(52);
        m_column = nullptr;
        m_row->addWidget(button);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(16, 16));
        button->setFixedHeight(kSmallHeight);
        SmallColumn()->addWidget(button);
    }
    Register(button, commandId);
    return button;
}

QToolButton* RibbonPanel::AddGallery(
    const QString& commandId, const std::vector<QIcon>& pictures, const QSize& pictureSize)
{
    QToolButton* button = AddLarge(commandId);
    QAction* action = m_ribbon.Commands().Action(commandId);
    button->setDefaultAction(nullptr);
    if (action) {
        MirrorAction(button, action);
    }
    auto* menu = new QMenu(button);
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    for (int i = 0; i < int(pictures.size()); ++i) {
        auto* picture = new QToolButton(grid);
        picture->setIcon(pictures[i]);
        picture->setIconSize(pictureSize);
        picture->setAutoRaise(true);
        picture->setObjectName(QStringLiteral("%1_%2").arg(commandId).arg(i));
        connect(picture, &QToolButton::clicked, menu, [menu, action, i] {
            menu->close();
            if (action) {
                action->setData(i);
                action->trigger();
            }
        });
        layout->addWidget(picture, i / 2, i % 2);
    }
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(grid);
    menu->addAction(holder);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

QWidget* RibbonPanel::AddBlank(const QString& commandId)
{
    QToolButton* button = AddSmall(commandId, false);
    Ribbon::SetKeyTip(button, {});
    m_elements.pop_back();
    return button;
}

void RibbonPanel::AddSeparator()
{
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("ribbonSeparator"));
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(9);
    m_column = nullptr;
    m_row->addWidget(line);
}

RibbonCategory::RibbonCategory(Ribbon& ribbon, const QString& label, const QString& context, QWidget* parent)
    : QWidget(parent), m_ribbon(ribbon), m_label(label), m_context(context), m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("ribbonCategory"));
    m_row->setContentsMargins(4, 2, 4, 2);
    m_row->setSpacing(4);
    // The least width is the folded one (minimumSizeHint), not what the panels shown at the moment need.
    m_row->setSizeConstraint(QLayout::SetNoConstraint);
    m_row->addStretch();
}

RibbonPanel* RibbonCategory::AddPanel(const QString& title)
{
    auto* panel = new RibbonPanel(m_ribbon, title, this);
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ribbonFoldedPanel"));
    button->setText(title);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    button->hide();
    auto* popup = new QFrame(button, Qt::Popup);
    popup->setObjectName(QStringLiteral("ribbonPopup"));
    (new QHBoxLayout(popup))->setContentsMargins(2, 2, 2, 2);
    const size_t index = m_panels.size();
    connect(button, &QToolButton::clicked, this, [this, index] { OpenPopup(index); });
    m_row->insertWidget(m_row->count() - 1, panel);
    m_row->insertWidget(m_row->count() - 1, button);
    m_panels.push_back(panel);
    m_folds.push_back({button, popup});
    m_whole = m_panels.size();
    return panel;
}

QToolButton* RibbonCategory::FoldedButton(const RibbonPanel* panel) const
{
    for (size_t i = m_whole; i < m_panels.size(); ++i)
        if (m_panels[i] == panel)
            return m_folds[i].button;
    return nullptr;
}

int RibbonCategory::Spread(int whole) const
{
    const QMargins margins = m_row->contentsMargins();
    int width = margins.left() + margins.right();
    for (int i = 0; i < int(m_panels.size()); ++i) {
        const QWidget* shown = i < whole ? static_cast<QWidget*>(m_panels[size_t(i)]) : m_folds[size_t(i)].button;
        width += shown->sizeHint().width() + (i > 0 ? m_row->spacing() : 0);
    }
    return width;
}

QSize RibbonCategory::minimumSizeHint() const { return {Spread(0), m_row->minimumSize().height()}; }

QSize RibbonCategory::sizeHint() const { return {Spread(int(m_panels.size())), m_row->sizeHint().height()}; }

void RibbonCategory::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

void RibbonCategory::Arrange()
{
    size_t whole = m_panels.size();
    while (whole > 0 && Spread(int(whole)) > width())
        --whole;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        RibbonPanel* panel = m_panels[i];
        QToolButton* button = m_folds[i].button;
        if (i < whole) {
            Unfold(i);
            button->hide();
            panel->show();
            continue;
        }
        if (button->icon().isNull())
            for (QWidget* element : panel->Elements())
                if (auto* face = qobject_cast<QAbstractButton*>(element); face && !face->icon().isNull()) {
                    button->setIcon(face->icon());
                    break;
                }
        if (panel->parentWidget() == this)
            panel->hide();
        button->show();
    }
    m_whole = whole;
}

void RibbonCategory::Unfold(size_t index)
{
    RibbonPanel* panel = m_panels[index];
    if (panel->parentWidget() == this)
        return;
    QFrame* popup = m_folds[index].popup;
    popup->hide();
    popup->layout()->removeWidget(panel);
    panel->setParent(this);
    m_row->insertWidget(m_row->indexOf(m_folds[index].button), panel);
}

void RibbonCategory::OpenPopup(size_t index)
{
    RibbonPanel* panel = m_panels[index];
    const Fold& fold = m_folds[index];
    if (panel->parentWidget() == this) {
        m_row->removeWidget(panel);
        fold.popup->layout()->addWidget(panel);
    }
    panel->show();
    fold.popup->adjustSize();
    QPoint at = fold.button->mapToGlobal(QPoint(0, fold.button->height()));
    if (const QScreen* screen = fold.button->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - fold.popup->width())));
    }
    fold.popup->move(at);
    fold.popup->show();
}

void RibbonCategory::ClosePopups()
{
    for (const Fold& fold : m_folds)
        fold.popup->hide();
}

QString RibbonCategory::Name() const { return QString(m_label).remove('&'); }

QString RibbonCategory::KeyTip() const
{
    const int amp = m_label.indexOf('&');
    return amp >= 0 && amp + 1 < m_label.size() ? QString(m_label[amp + 1].toUpper()) : m_label.left(1).toUpper();
}

Ribbon::Ribbon(CommandTable& commands, QWidget* parent)
    : QWidget(parent),
      m_commands(commands),
      m_fileButton(new QToolButton(this)),
      m_tabs(new RibbonTabBar(this)),
      m_tabRow(new QHBoxLayout),
      m_pages(new QStackedWidget(this)),
      m_minimizeButton(new QToolButton(this)),
      m_mainMenu(new ApplicationMenu(commands, this)),
      m_keyTips(std::make_unique<KeyTipOverlay>(*this))
{
    setObjectName(QStringLiteral("ribbon"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabRow->setContentsMargins(0, 2, 4, 0);
    m_tabRow->setSpacing(2);
    m_fileButton->setObjectName(QStringLiteral("ribbonFileButton"));
    m_fileButton->setText(tr("File"));
    SetKeyTip(m_fileButton, QStringLiteral("F"));
    m_tabs->setObjectName(QStringLiteral("ribbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    // Tabs that do not fit shorten their names at the end; scrolled tabs would show half a name under the arrows.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideRight);
    m_tabRow->addWidget(m_fileButton);
    m_tabRow->addWidget(m_tabs);
    m_tabRow->addStretch();
    m_minimizeButton->setObjectName(QStringLiteral("ribbonMinimize"));
    m_minimizeButton->setAutoRaise(true);
    m_minimizeButton->setArrowType(Qt::UpArrow);
    m_minimizeButton->setToolTip(MinimizeToolTip());
    m_tabRow->addWidget(m_minimizeButton);
    layout->addLayout(m_tabRow);
    m_pages->setObjectName(QStringLiteral("ribbonPages"));
    m_pages->setFixedHeight(104);
    layout->addWidget(m_pages);

    connect(m_fileButton, &QToolButton::clicked, this,
        [this] { m_mainMenu->Popup(m_fileButton->mapToGlobal(QPoint(0, m_fileButton->height()))); });
    connect(m_tabs, &QTabBar::tabBarClicked, this, &Ribbon::OnTabClicked);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index < int(m_categories.size())) {
            m_pages->setCurrentIndex(index);
            emit categoryActivated(m_categories[index]);
        }
    });
    connect(m_tabs, &QTabBar::tabBarDoubleClicked, this, [this](int) { SetMinimized(!m_minimized); });
    connect(m_minimizeButton, &QToolButton::clicked, this, [this] { SetMinimized(!m_minimized); });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { SetMinimized(!m_minimized); });
    // A command run from the pages of a minimised ribbon folds them away again.
    connect(&m_commands, &CommandTable::commandRun, this, [this] {
        for (RibbonCategory* category : m_categories)
            category->ClosePopups();
        if (m_minimized)
            ShowPages(false);
    });
    connect(&ThemeNotifier::Instance(), &ThemeNotifier::themeChanged, this, &Ribbon::ApplyStyle);
    qApp->installEventFilter(this);
    ApplyStyle();
}

Ribbon::~Ribbon() { qApp->removeEventFilter(this); }

void Ribbon::SetMainButtonText(const QString& text) { m_fileButton->setText(text); }

RibbonCategory* Ribbon::AddCategory(const QString& label, const QString& context, const QColor& colour)
{
    auto* category = new RibbonCategory(*this, label, context, m_pages);
    m_categories.push_back(category);
    m_pages->addWidget(category);
    const int index = m_tabs->addTab(QString(label).remove('&'));
    if (!context.isEmpty()) {
        m_tabs->setTabVisible(index, false);
        m_tabs->bands[index] = colour.isValid() ? colour : CurrentTheme().accent;
    }
    return category;
}

RibbonCategory* Ribbon::Category(const QString& name) const
{
    for (RibbonCategory* category : m_categories)
        if (category->Name() == name || category->Label() == name)
            return category;
    return nullptr;
}

void Ribbon::SetActiveCategory(RibbonCategory* category)
{
    for (int i = 0; i < int(m_categories.size()); ++i)
        if (m_categories[i] == category && m_tabs->isTabVisible(i))
            m_tabs->setCurrentIndex(i);
}

RibbonCategory* Ribbon::ActiveCategory() const
{
    const int index = m_tabs->currentIndex();
    return index >= 0 && index < int(m_categories.size()) ? m_categories[index] : nullptr;
}

bool Ribbon::IsCategoryVisible(const RibbonCategory* category) const
{
    for (int i = 0; i < int(m_categories.size()); ++i)
        if (m_categories[i] == category)
            return m_tabs->isTabVisible(i);
    return false;
}

void Ribbon::SetContextVisible(const QString& context, bool visible)
{
    for (int i = 0; i < int(m_categories.size()); ++i)
        if (m_categories[i]->Context() == context) {
            m_tabs->setTabVisible(i, visible);
            if (visible)
                m_tabs->setCurrentIndex(i);
        }
}

QRect Ribbon::CategoryTabRect(const RibbonCategory* category) const
{
    for (int i = 0; i < int(m_categories.size()); ++i)
        if (m_categories[i] == category) {
            const QRect tab = m_tabs->tabRect(i);
            return QRect(m_tabs->mapTo(window(), tab.topLeft()), tab.size());
        }
    return {};
}

QToolButton* Ribbon::AddTabRowButton(const QString& label, const QString& keyTip, QMenu* menu)
{
    auto* button = new QToolButton(this);
    button->setText(label);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    button->setObjectName(QStringLiteral("ribbonTabRowButton"));
    SetKeyTip(button, keyTip.toUpper());
    m_tabRow->insertWidget(m_tabRow->indexOf(m_minimizeButton), button);
    m_tabRowButtons.push_back(button);
    return button;
}

QString Ribbon::MinimizeToolTip() const
{
    return m_minimized ? tr("Maximize the Ribbon (Ctrl+F1)") : tr("Minimize the Ribbon (Ctrl+F1)");
}

void Ribbon::SetMinimized(bool minimized)
{
    m_minimized = minimized;
    m_minimizeButton->setArrowType(minimized ? Qt::DownArrow : Qt::UpArrow);
    m_minimizeButton->setToolTip(MinimizeToolTip());
    ShowPages(!minimized);
}

void Ribbon::ShowPages(bool shown) { m_pages->setVisible(shown); }

void Ribbon::OnTabClicked(int index)
{
    if (m_minimized && index >= 0)
        ShowPages(!(m_pages->isVisible() && index == m_tabs->currentIndex()));
}

void Ribbon::SetKeyTip(QWidget* element, const QString& tip) { element->setProperty("keyTip", tip.toUpper()); }

QString Ribbon::KeyTipOf(const QWidget* element) { return element->property("keyTip").toString(); }

void Ribbon::ShowKeyTips() { m_keyTips->ShowTabs(); }

void Ribbon::HideKeyTips() { m_keyTips->Hide(); }

bool Ribbon::KeyTipsShown() const { return m_keyTips->IsShown(); }

QStringList Ribbon::VisibleKeyTips() const { return m_keyTips->VisibleTips(); }

void Ribbon::RunElement(QWidget* element)
{
    if (element == m_fileButton) {
        m_fileButton->click();
        return;
    }
    for (int i = 0; i < int(m_categories.size()); ++i)
        if (element == m_categories[i]) {
            m_tabs->setCurrentIndex(i);
            if (m_minimized)
                ShowPages(true);
            return;
        }
    if (!element->isEnabled())
        return;
    if (auto* combo = qobject_cast<QComboBox*>(element)) {
        combo->setFocus();
        combo->showPopup();
    } else if (auto* tool = qobject_cast<QToolButton*>(element);
               tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup) {
        tool->showMenu();
    } else if (auto* button = qobject_cast<QAbstractButton*>(element)) {
        button->click();
    }
}

bool Ribbon::eventFilter(QObject* watched, QEvent* event)
{
    // Alt pressed and released alone, or F10, shows the key tips of the ribbon's own window.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window() || !isVisible())
            return false;
        if (m_keyTips->IsShown())
            return event->type() == QEvent::KeyPress ? m_keyTips->HandleKey(key) : true;
        if (event->type() == QEvent::KeyPress) {
            m_altAlone = key->key() == Qt::Key_Alt && !key->isAutoRepeat();
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
                ShowKeyTips();
                return true;
            }
        } else if (key->key() == Qt::Key_Alt && m_altAlone) {
            m_altAlone = false;
            ShowKeyTips();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && m_keyTips->IsShown()) {
        m_keyTips->Hide();
    } else if (event->type() == QEvent::MouseButtonPress && m_minimized && m_pages->isVisible()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window() && !isAncestorOf(widget) && widget != this)
            ShowPages(false);
    }
    return false;
}

void Ribbon::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void Ribbon::ApplyStyle()
{
    const Theme& t = CurrentTheme();
    const QColor chromeText =
        Contrast(t.chrome, t.text) >= 4.5 ? t.text : (t.dark ? QColor(0x1a1a1a) : QColor(Qt::white));
    const QColor muted = t.dark ? t.text.darker(135) : t.text.lighter(170);
    const QColor hover = t.dark ? t.panel.lighter(140) : t.accent.lighter(185);
    const QColor border = t.dark ? t.panel.lighter(130) : t.panel.darker(118);
    const QColor fileText = Contrast(t.accent, Qt::white) >= 3.0 ? QColor(Qt::white) : QColor(Qt::black);
    setStyleSheet(QStringLiteral(R"(
#ribbon { background: %1; }
#ribbonTabs::tab { color: %2; background: transparent; padding: 5px 14px; margin-top: 2px; border: 1px solid transparent; border-bottom: none; }
#ribbonTabs::tab:selected { background: %3; color: %4; border-color: %7; border-top-left-radius: 3px; border-top-right-radius: 3px; }
#ribbonTabs::tab:hover:!selected { background: %8; color: %4; }
#ribbonFileButton { background: %5; color: %9; padding: 5px 18px; border: none; border-top-left-radius: 3px; border-top-right-radius: 3px; font-weight: bold; margin-top: 2px; }
#ribbonFileButton:hover { background: %10; }
#ribbonTabRowButton, #ribbonMinimize { color: %2; padding: 3px 8px; }
#ribbonPages { background: %3; border-top: 1px solid %7; border-bottom: 1px solid %7; }
#ribbonCategory { background: %3; }
#ribbonPopup { background: %3; border: 1px solid %7; }
#ribbonPanel { background: transparent; border: none; border-right: 1px solid %7; }
#ribbonPanelTitle { color: %6; }
#ribbonSeparator { color: %7; }
#ribbonPages QToolButton { color: %4; border: 1px solid transparent; border-radius: 3px; padding: 1px 3px; }
#ribbonPages QToolButton:hover { background: %8; border-color: %7; }
#ribbonPages QToolButton:pressed { background: %7; }
#ribbonPages QToolButton:disabled { color: %6; }
#ribbonPages QCheckBox, #ribbonPages QRadioButton { color: %4; }
#ribbonPages QCheckBox:disabled, #ribbonPages QRadioButton:disabled { color: %6; }
)")
                      .arg(t.chrome.name(), chromeText.name(), t.panel.name(), t.text.name(), t.accent.name(),
                          muted.name(), border.name(), hover.name(), fileText.name(), t.accent.lighter(115).name()));
    for (auto& [index, colour] : m_tabs->bands)
        if (!colour.isValid())
            colour = t.accent;
    // The look changes the panels' widths.
    for (RibbonCategory* category : m_categories)
        category->Arrange();
    update();
}
