#pragma once
// What the windows keep between runs and how they meet the screen: every top-level window opens inside the
// available area of its screen, the main window comes back where it was left, and the chosen style stays.

#include <QRect>
#include <QString>

class QApplication;
class QWidget;
struct Theme;

// The rectangle moved and shrunk as little as possible to lie inside the available one.
QRect FitInto(const QRect& wanted, const QRect& available);
// Fits a top-level window (frame included) into the available area of the screen it is on.
void FitToScreen(QWidget* window);
// From now on every top-level window is fitted when it is first shown.
void InstallScreenFit(QApplication& app);

// The window's placement and maximised state under the name, written when it closes.
void SavePlacement(const QString& name, const QWidget& window);
// False when nothing is kept; the window is then left as it is.
bool RestorePlacement(const QString& name, QWidget& window);
// Restores the window's placement, else fits it to the screen, and saves it whenever the window is hidden.
void KeepPlacement(const QString& name, QWidget& window);

void RememberTheme(const Theme& theme);
// The theme chosen last, or null.
const Theme* RememberedTheme();
// The theme chosen last, else the Office 2010 blue look that the program starts in.
const Theme& StartTheme();
