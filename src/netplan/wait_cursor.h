#pragma once
// The wait cursor for the length of a long step, where there is a screen to show it on.

#include <QCursor>
#include <QGuiApplication>

class WaitCursor {
public:
    explicit WaitCursor(bool shown) : m_shown(shown && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};
