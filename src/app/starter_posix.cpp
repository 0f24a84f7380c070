#include "app/qorin_app.h"

#include <signal.h>
#include <unistd.h>

void CQorinApp::EndStarter()
{
    if (m_starterEnded)
        return;
    m_starterEnded = true;
    if (IsOtherProcess(m_starter, static_cast<long long>(getpid())))
        kill(static_cast<pid_t>(m_starter), SIGTERM);  // a failure changes nothing for this run
}

void CQorinApp::FailWritesPastFileSizeLimit() { signal(SIGXFSZ, SIG_IGN); }
