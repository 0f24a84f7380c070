#pragma once
// Small controls that dialogs share: a font sample that opens the font dialog when clicked, a clickable link
// text, a menu button that asks its owner for its menu, the program's grid class, lists whose right button
// keeps the selection, and a text and a button that shorten their text at its end where it does not fit.

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <optional>

class CFontPreview : public QFrame {
    Q_OBJECT
public:
    explicit CFontPreview(QWidget* parent = nullptr, bool effectsAllowed = true, bool notSpecified = true);

    // The font with its size in points; clears "not specified".
    void SetFontInfo(const QFont& font);
    // Back to "not specified"; the font kept is what the font dialog opens with.
    void ClearFontInfo();
    QFont GetFontInfo() const { return m_font; }
    bool IsNotSpecified() const { return m_notSpecified; }
    // Opens the font dialog; on OK takes the font and signals fontChanged.
    void OnClicked();

    // The dialog that OnClicked runs; replaceable for tests and unattended runs.
    using FontChooser = std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)>;
    static void SetFontChooser(FontChooser chooser);

signals:
    void fontChanged(CFontPreview* preview);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont m_font;
    bool m_effectsAllowed;
    bool m_notSpecified;
};

class CClickStatic : public QLabel {
    Q_OBJECT
public:
    CClickStatic(int id, const QString& text, QWidget* parent = nullptr);
    int Id() const { return m_id; }

signals:
    void clicked(int id, CClickStatic* control);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_id;
};

class CMenuButtonEx : public QPushButton {
    Q_OBJECT
public:
    CMenuButtonEx(int id, const QString& text, QWidget* parent = nullptr);
    int Id() const { return m_id; }
    // The widget that had the focus when the button was last pressed.
    QWidget* FocusWindow() const { return m_focus; }

signals:
    // Before the menu opens: the owner refills menu().
    void aboutToOpenMenu(int id, CMenuButtonEx* button);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_id;
    QPointer<QWidget> m_focus;
};

class CQorinGridCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CQorinGridCtrl(QWidget* parent = nullptr);
};

// A press or double click of the right button selects nothing and runs nothing in the view: its menu works
// on the item that is already selected, and only there.
void KeepSelectionOnRightPress(QAbstractItemView* view);

// Narrower than its text, the label shows the text's start and "…"; it may be made as narrow as "…" alone.
// text() stays the whole text.
class CElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QString ShownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The same for a tool button's text.
class CElidedToolButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
    QString ShownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The style draws a menu's arrow in the button's corner: the text keeps clear of it.
    int ArrowRoom() const;
};
