#pragma once
// The ribbon's key tips: small labels over the tabs (first level) and over the active category's elements
// (second level). Typing a tip runs its element; tips that two elements share get a digit so that every
// tip is reached by its keys. Escape goes back one level.

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class Ribbon;

class KeyTipOverlay {
public:
    explicit KeyTipOverlay(Ribbon& ribbon);
    ~KeyTipOverlay();

    void ShowTabs();
    void ShowCategory();
    void Hide();
    bool IsShown() const { return m_level >= 0; }
    // Handles a key while tips are shown; always consumes it.
    bool HandleKey(QKeyEvent* event);
    QStringList VisibleTips() const;

private:
    struct Tip {
        QPointer<QWidget> element;
        QString keys;
        QLabel* label = nullptr;
    };
    void Show(std::vector<std::pair<QWidget*, QString>> elements, bool below);
    void Clear();
    void Filter();

    Ribbon& m_ribbon;
    std::vector<Tip> m_tips;
    QString m_typed;
    int m_level = -1;
};
