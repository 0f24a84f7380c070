#pragma once
// The process's one busy flag: set while a result window builds its content. Closing the main window or a
// document, and the tab menu, read it under its lock and are refused while it is set. It is an object with
// a signal so that the command table can refresh when it changes.

#include <QObject>

#include <mutex>

class BusyFlag : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool IsBusy() const;
    // Nested builds keep the flag set until the outermost one ends.
    void Begin();
    void End();

    // Runs what under the lock when the flag is clear; false (nothing run) while busy.
    template <class F> bool IfIdle(F&& what)
    {
        std::unique_lock lock(m_lock);
        if (m_depth > 0)
            return false;
        what();
        return true;
    }

signals:
    void changed(bool busy);

private:
    mutable std::recursive_mutex m_lock;
    int m_depth = 0;
};

// Begin in the constructor, End in the destructor: a build that throws still clears the flag.
class BusyScope {
public:
    explicit BusyScope(BusyFlag& flag) : m_flag(flag) { m_flag.Begin(); }
    ~BusyScope() { m_flag.End(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyFlag& m_flag;
};
