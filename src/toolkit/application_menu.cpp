#include "toolkit/application_menu.h"

#include "toolkit/command_table.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <map>

ApplicationMenu::ApplicationMenu(CommandTable& commands, QWidget* parent)
    : QFrame(parent, Qt::Popup),
      m_commands(commands),
      m_left(new QVBoxLayout),
      m_recentList(new QVBoxLayout),
      m_recentTitle(new QLabel)
{
    setObjectName(QStringLiteral("applicationMenu"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(8);
    m_left->setSpacing(2);
    row->addLayout(m_left);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
    auto* right = new QWidget;
    right->setFixedWidth(300);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 4, 4, 4);
    QFont bold = m_recentTitle->font();
    bold.setBold(true);
    m_recentTitle->setFont(bold);
    rightLayout->addWidget(m_recentTitle);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rightLayout->addWidget(rule);
    rightLayout->addLayout(m_recentList);
    rightLayout->addStretch();
    row->addWidget(right);
}

QToolButton* ApplicationMenu::MakeButton(const QString& commandId)
{
    auto* button = new QToolButton;
    button->setObjectName(commandId);
    if (QAction* action = m_commands.Action(commandId))
        button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumWidth(190);
    connect(button, &QToolButton::triggered, this, &QWidget::hide);
    m_buttons << button;
    return button;
}

QToolButton* ApplicationMenu::AddCommand(const QString& commandId)
{
    QToolButton* button = MakeButton(commandId);
    m_left->addWidget(button);
    return button;
}

QToolButton* ApplicationMenu::AddSplitCommand(
    const QString& commandId, const QString& dropKey, const QString& dropLabel, const QStringList& subCommands)
{
    QToolButton* button = MakeButton(commandId);
    auto* menu = new QMenu(button);
    auto* label = new QLabel(dropLabel);
    label->setContentsMargins(10, 6, 10, 6);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* header = new QWidgetAction(menu);
    header->setDefaultWidget(label);
    menu->addAction(header);
    menu->addSeparator();
    for (const QString& id : subCommands) {
        QAction* action = m_commands.Action(id);
        const CommandSpec* spec = m_commands.Spec(id);
        if (!action || !spec)
            continue;
        // The sub-item shows its description under its label.
        auto* item = new QAction(QStringLiteral("%1\t%2").arg(spec->label, spec->description), menu);
        item->setIcon(action->icon());
        item->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, item, [item, action] { item->setEnabled(action->isEnabled()); });
        connect(item, &QAction::triggered, action, &QAction::trigger);
        connect(item, &QAction::triggered, this, &QWidget::hide);
        menu->addAction(item);
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    m_dropKeys[button] = dropKey.toUpper();
    m_left->addWidget(button);
    return button;
}

QMenu* ApplicationMenu::DropDown(const QString& commandId) const
{
    for (QToolButton* button : m_buttons)
        if (button->objectName() == commandId)
            return button->menu();
    return nullptr;
}

void ApplicationMenu::AddSeparator()
{
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    m_left->addWidget(rule);
}

void ApplicationMenu::SetRecentTitle(const QString& title) { m_recentTitle->setText(title); }

void ApplicationMenu::SetRecentDocuments(const QStringList& paths)
{
    m_recent = paths;
    while (QLayoutItem* item = m_recentList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < paths.size(); ++i) {
        auto* button = new QPushButton;
        const QString name = QFileInfo(paths[i]).fileName();
        button->setText(QStringLiteral("&%1  %2").arg(i + 1 < 10 ? QString::number(i + 1) : QString(), name));
        button->setToolTip(paths[i]);
        button->setFlat(true);
        // A list reads from the left edge, as the commands beside it do.
        button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 4px 8px; }"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const QString path = paths[i];
        connect(button, &QToolButton::clicked, this, [this, path] {
            hide();
            emit recentDocumentChosen(path);
        });
        m_recentList->addWidget(button);
    }
}

void ApplicationMenu::Popup(const QPoint& global)
{
    adjustSize();
    move(global);
    show();
    for (QToolButton* button : m_buttons)
        if (button->isEnabled()) {
            button->setFocus();
            break;
        }
}

void ApplicationMenu::keyPressEvent(QKeyEvent* event)
{
    const QString key = event->text().toUpper();
    switch (event->key()) {
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QToolButton*>(focusWidget()))
            button->click();
        return;
    default:
        break;
    }
    if (key.size() == 1 && key[0].isLetterOrNumber()) {
        for (auto [button, dropKey] : m_dropKeys)
            if (dropKey == key && button->isEnabled()) {
                button->setFocus();
                button->showMenu();
                return;
            }
        for (QToolButton* button : m_buttons) {
            const QString text = button->defaultAction() ? button->defaultAction()->text() : button->text();
            const int amp = text.indexOf('&');
            if (amp >= 0 && amp + 1 < text.size() && text[amp + 1].toUpper() == key[0] && button->isEnabled()) {
                button->click();
                return;
            }
        }
        return;
    }
    QFrame::keyPressEvent(event);
}
