#include "foundation/caption_bar.h"

#include "foundation/settings.h"
#include "foundation/string_table.h"

#include <atomic>

namespace CQoTools {

namespace {
std::atomic<CaptionBarHost*> g_host = nullptr;
}

void SetCaptionBarHost(CaptionBarHost* host) { g_host = host; }
CaptionBarHost* GetCaptionBarHost() { return g_host.load(); }

void ShowCaptionBar(const QString& text, const QString& reloadMenu)
{
    CaptionBarHost* host = g_host.load();
    if (!host)
        return;
    const QString menu = Settings().allowReload ? reloadMenu : QString();
    host->SetReloadMenu(menu);
    host->ShowNotice(text, menu.isEmpty() ? QString() : LoadResString(StringId::Reload), QColor(231, 102, 16),
        QColor(255, 255, 255));
}

void HideCaptionBar()
{
    if (CaptionBarHost* host = g_host.load())
        host->HideNotice();
}

}  // namespace CQoTools
