#pragma once
// The message bar under the ribbon: one line of text and, when reloading is offered, a "Reload" button.
// Hidden until a message is shown; hiding empties it.

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

class CCaptionBar : public QWidget {
    Q_OBJECT
public:
    explicit CCaptionBar(QWidget* parent = nullptr);

    // Sets the text, offers the button when its text is not empty, and shows the bar.
    void ShowMessage(const QString& text, const QString& buttonText);
    // Empties the text and hides the bar.
    void HideMessage();
    void SetColours(const QColor& background, const QColor& text);

    QString Text() const;
    bool HasReload() const;
    // Where the reload menu opens: under the button's left edge, in screen coordinates.
    QPoint ReloadMenuPoint() const;

signals:
    void reloadClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_reload;
    QToolButton* m_close;
    QColor m_background;
    QColor m_foreground;
};
