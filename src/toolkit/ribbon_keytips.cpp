#include "toolkit/ribbon_keytips.h"

#include "toolkit/ribbon.h"
#include "toolkit/themes.h"

#include <QApplication>
#include <QTabBar>

#include <map>

KeyTipOverlay::KeyTipOverlay(Ribbon& ribbon) : m_ribbon(ribbon) { }

KeyTipOverlay::~KeyTipOverlay() { Clear(); }

void KeyTipOverlay::Clear()
{
    for (Tip& tip : m_tips)
        delete tip.label;
    m_tips.clear();
    m_typed.clear();
}

void KeyTipOverlay::Hide()
{
    Clear();
    m_level = -1;
}

void KeyTipOverlay::ShowTabs()
{
    std::vector<std::pair<QWidget*, QString>> elements;
    elements.emplace_back(m_ribbon.m_fileButton, Ribbon::KeyTipOf(m_ribbon.m_fileButton));
    for (RibbonCategory* category : m_ribbon.m_categories)
        if (m_ribbon.IsCategoryVisible(category))
            elements.emplace_back(category, category->KeyTip());
    for (QToolButton* button : m_ribbon.m_tabRowButtons)
        elements.emplace_back(button, Ribbon::KeyTipOf(button));
    m_level = 0;
    Show(std::move(elements), false);
}

void KeyTipOverlay::ShowCategory()
{
    std::vector<std::pair<QWidget*, QString>> elements;
    if (RibbonCategory* category = m_ribbon.ActiveCategory())
        for (RibbonPanel* panel : category->Panels()) {
            // A folded panel is reached through its button, by the first letter of its title.
            if (QToolButton* folded = category->FoldedButton(panel)) {
                elements.emplace_back(folded, panel->Title().left(1).toUpper());
                continue;
            }
            for (QWidget* element : panel->Elements())
                if (!Ribbon::KeyTipOf(element).isEmpty())
                    elements.emplace_back(element, Ribbon::KeyTipOf(element));
        }
    m_level = 1;
    Show(std::move(elements), true);
}

void KeyTipOverlay::Show(std::vector<std::pair<QWidget*, QString>> elements, bool below)
{
    Clear();
    std::map<QString, int> uses;
    for (auto& [element, keys] : elements)
        ++uses[keys];
    std::map<QString, int> seen;
    QWidget* window = m_ribbon.window();
    const Theme& theme = CurrentTheme();
    for (auto& [element, keys] : elements) {
        if (keys.isEmpty())
            continue;
        QString tipKeys = keys;
        if (uses[keys] > 1)
            tipKeys += QString::number(++seen[keys]);
        auto* label = new QLabel(tipKeys, window);
        label->setObjectName(QStringLiteral("keyTip"));
        label->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3;"
                           " border-radius: 2px; padding: 0px 3px; font-weight: bold; }")
                .arg(theme.dark ? "#f2f2f2" : "#2b2b2b", theme.dark ? "#111111" : "#ffffff", theme.accent.name()));
        label->adjustSize();
        QRect area;
        if (auto* category = qobject_cast<RibbonCategory*>(element)) {
            area = m_ribbon.CategoryTabRect(category);
        } else {
            area = QRect(element->mapTo(window, QPoint(0, 0)), element->size());
        }
        const int x = below ? area.left() + 4 : area.center().x() - label->width() / 2;
        const int y = below ? area.bottom() - label->height() / 2 : area.bottom() - label->height() / 2;
        label->move(std::max(0, x), std::max(0, y));
        label->show();
        label->raise();
        m_tips.push_back({element, tipKeys, label});
    }
}

QStringList KeyTipOverlay::VisibleTips() const
{
    QStringList tips;
    for (const Tip& tip : m_tips)
        if (tip.label->isVisible())
            tips << tip.keys;
    return tips;
}

void KeyTipOverlay::Filter()
{
    for (Tip& tip : m_tips)
        tip.label->setVisible(tip.keys.startsWith(m_typed));
}

bool KeyTipOverlay::HandleKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (!m_typed.isEmpty()) {
            m_typed.clear();
            Filter();
        } else if (m_level == 1) {
            ShowTabs();
        } else {
            Hide();
        }
        return true;
    }
    if (event->key() == Qt::Key_Alt || event->key() == Qt::Key_F10) {
        Hide();
        return true;
    }
    const QString text = event->text().toUpper();
    if (text.size() != 1 || !text[0].isLetterOrNumber())
        return true;
    const QString typed = m_typed + text;
    std::vector<Tip*> matches;
    for (Tip& tip : m_tips)
        if (tip.keys.startsWith(typed))
            matches.push_back(&tip);
    if (matches.empty()) {
        QApplication::beep();
        return true;
    }
    if (matches.size() > 1 || matches.front()->keys != typed) {
        m_typed = typed;
        Filter();
        return true;
    }
    QPointer<QWidget> element = matches.front()->element;
    const bool category = qobject_cast<RibbonCategory*>(element.data()) != nullptr;
    Hide();
    if (!element)
        return true;
    m_ribbon.RunElement(element);
    if (category)
        ShowCategory();
    return true;
}
