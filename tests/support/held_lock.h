#pragma once
// A lock file held by another live process, as a client in the middle of its save holds the settings lock.

#include <QFileInfo>
#include <QLockFile>
#include <QString>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qorin::test {

class HeldLock {
public:
    // Returns once the child holds the lock (or failed to take it, which Release() then says).
    explicit HeldLock(const QString& path)
    {
        int held[2];
        if (::pipe(held) != 0 || ::pipe(m_release) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            QLockFile lock(path);
            const bool locked = lock.tryLock(0);
            (void)::write(held[1], "x", 1);
            char byte;
            (void)::read(m_release[0], &byte, 1);
            // Still there: nobody broke it while it was held.
            const bool kept = QFileInfo::exists(path);
            lock.unlock();
            ::_exit(locked && kept ? 0 : 1);
        }
        char byte;
        (void)::read(held[0], &byte, 1);
        ::close(held[0]);
        ::close(held[1]);
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    pid_t Pid() const { return m_child; }
    // True when the child held the lock the whole time and gave it up.
    bool Release()
    {
        if (m_child <= 0)
            return false;
        (void)::write(m_release[1], "x", 1);
        int status = 0;
        const bool ended = ::waitpid(m_child, &status, 0) == m_child;
        m_child = 0;
        ::close(m_release[0]);
        ::close(m_release[1]);
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t m_child = -1;
    int m_release[2] = {-1, -1};
};

}  // namespace qorin::test
