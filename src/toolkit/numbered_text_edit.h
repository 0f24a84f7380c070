#pragma once
// A plain-text editor with a line-number margin on its left: the script editor and the browse editor both show
// their text this way. The margin grows with the number of digits of the last line.

#include <QPlainTextEdit>

class NumberedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NumberedTextEdit(QWidget* parent = nullptr);
    int LineNumberWidth() const;

    struct MarginColours {
        QColor background;
        QColor digits;
    };
    static MarginColours MarginColoursOf(const QPalette& palette);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class LineNumberMargin;
    void PaintLineNumbers(QPaintEvent* event);
    void UpdateMargin();

    QWidget* m_margin;
};
