#include "toolkit/window_memory.h"

#include "foundation/string_table.h"
#include "toolkit/themes.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {

QSettings Store()
{
    const QStringList path =
        CQoTools::LoadResString(StringId::RegistryPath).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return QSettings(QSettings::UserScope, path.value(0), path.value(1));
}

// Fits each window once, when it is first shown: a later move or resize is the user's.
class ScreenFit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (!widget->isWindow() || (type != Qt::Window && type != Qt::Dialog) || widget->property(kFitted).toBool())
            return false;
        widget->setProperty(kFitted, true);
        FitToScreen(widget);
        return false;
    }

private:
    static constexpr const char* kFitted = "qorinScreenFitted";
};

// Saves the placement as the window goes, while its geometry is still the one the user left.
class PlacementKeeper : public QObject {
public:
    PlacementKeeper(const QString& name, QWidget& window) : QObject(&window), m_name(name) { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == parent())
            SavePlacement(m_name, *static_cast<QWidget*>(watched));
        return false;
    }

private:
    QString m_name;
};

}  // namespace

QRect FitInto(const QRect& wanted, const QRect& available)
{
    QRect fitted(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

void FitToScreen(QWidget* window)
{
    if (!window || window->isMaximized() || window->isFullScreen())
        return;
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame's margins as the window system reports them, or a title bar's worth before it is mapped.
    QMargins frame(window->geometry().left() - window->frameGeometry().left(),
        window->geometry().top() - window->frameGeometry().top(),
        window->frameGeometry().right() - window->geometry().right(),
        window->frameGeometry().bottom() - window->geometry().bottom());
    if (frame.isNull())
        frame = QMargins(4, window->fontMetrics().height() + 12, 4, 4);
    const QRect available = screen->availableGeometry().marginsRemoved(frame);
    const QRect fitted = FitInto(window->geometry(), available);
    if (fitted.size() != window->size()) {
        window->setMinimumSize(window->minimumSize().boundedTo(fitted.size()));
        window->resize(fitted.size());
    }
    // A window never placed is left to its own placing (a dialog centres itself over its parent, on the screen).
    if (window->testAttribute(Qt::WA_Moved) && fitted.topLeft() != window->geometry().topLeft())
        window->move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

void InstallScreenFit(QApplication& app) { app.installEventFilter(new ScreenFit(&app)); }

void SavePlacement(const QString& name, const QWidget& window)
{
    QSettings store = Store();
    store.setValue(QStringLiteral("Placement/") + name, window.saveGeometry());
}

bool RestorePlacement(const QString& name, QWidget& window)
{
    const QByteArray kept = Store().value(QStringLiteral("Placement/") + name).toByteArray();
    return !kept.isEmpty() && window.restoreGeometry(kept);
}

void KeepPlacement(const QString& name, QWidget& window)
{
    if (!RestorePlacement(name, window))
        FitToScreen(&window);
    window.installEventFilter(new PlacementKeeper(name, window));
}

void RememberTheme(const Theme& theme)
{
    QSettings store = Store();
    store.setValue(QStringLiteral("Style/Theme"), theme.commandId);
}

const Theme* RememberedTheme() { return FindTheme(Store().value(QStringLiteral("Style/Theme")).toString()); }

const Theme& StartTheme()
{
    if (const Theme* theme = RememberedTheme())
        return *theme;
    const Theme* theme = FindTheme(QStringLiteral("ID_THEME_2010_BLUE"));
    return theme ? *theme : Themes().front();
}
