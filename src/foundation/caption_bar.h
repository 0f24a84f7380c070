#pragma once
// The notice strip above the documents. The main window registers its host; without one (a script run, a
// test without a frame) showing and hiding do nothing.

#include <QColor>
#include <QString>

namespace CQoTools {

// What the main window's caption bar does when asked; the foundation decides text, button and colours.
class CaptionBarHost {
public:
    virtual ~CaptionBarHost() = default;
    // Keeps the reload menu that the button opens; empty: none, so the reload command does nothing.
    virtual void SetReloadMenu(const QString& menu) = 0;
    // Shows the bar with the text on the left, a drop-down button with buttonText on the right when it is not
    // empty, in these colours, and lays out the frame again.
    virtual void ShowNotice(
        const QString& text, const QString& buttonText, const QColor& background, const QColor& foreground) = 0;
    // Empties and hides the bar, and lays out the frame again.
    virtual void HideNotice() = 0;
};

void SetCaptionBarHost(CaptionBarHost* host);
CaptionBarHost* GetCaptionBarHost();

// Shows a notice; a reload menu is offered only where the settings allow reloading.
void ShowCaptionBar(const QString& text, const QString& reloadMenu = {});
void HideCaptionBar();

}  // namespace CQoTools
