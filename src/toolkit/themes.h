#pragma once
// The visual themes of the Style menu, each a Fusion palette plus the colours of our own chrome (ribbon,
// caption bar, tabs). Dark themes keep every text at a readable contrast; the log's line colours follow
// the theme, since dark red and blue on a dark list are hard to read.

#include <QColor>
#include <QObject>
#include <QString>

#include <vector>

class QApplication;

struct Theme {
    QString commandId;  // "ID_THEME_..." of the Style menu
    QString name;  // the menu text
    bool dark = false;
    QColor window;  // dialogs, panes
    QColor base;  // lists, editors, documents
    QColor text;
    QColor accent;  // selection, the File button, active tab marker
    QColor chrome;  // ribbon tab row and frame around panels
    QColor panel;  // ribbon panels
    bool groupEnd = false;  // a separator follows in the Style menu
};

const std::vector<Theme>& Themes();
const Theme* FindTheme(const QString& commandId);
const Theme& CurrentTheme();

// Fusion style, the theme's palette and icon ink; announces the change.
void ApplyTheme(const Theme& theme);

// Readable colour of a log line by its colour letter ('R' red, 'B' blue, 'G' green, else the text colour).
QColor LogColour(char letter);

// WCAG contrast ratio of two colours (1 to 21).
double Contrast(const QColor& a, const QColor& b);
// A colour the program chose, of the same hue but lighter or darker until it reads on the background
// (contrast 4.5); colours that already read stay as they are.
QColor ReadableOn(const QColor& colour, const QColor& background);

class ThemeNotifier : public QObject {
    Q_OBJECT
public:
    static ThemeNotifier& Instance();
signals:
    void themeChanged();
};
