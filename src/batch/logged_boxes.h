#pragma once
// While a batch run builds or exports a picture, the control's error boxes go to the log: no one may have to
// close them.

#include "foundation/prompter.h"

class LoggedBoxes {
public:
    explicit LoggedBoxes(bool batch) : m_previous(batch ? &Prompter::Process() : nullptr)
    {
        if (m_previous)
            Prompter::SetProcess(&m_logging);
    }
    ~LoggedBoxes()
    {
        if (m_previous)
            Prompter::SetProcess(m_previous);
    }
    LoggedBoxes(const LoggedBoxes&) = delete;
    LoggedBoxes& operator=(const LoggedBoxes&) = delete;

private:
    Prompter* m_previous;
    LoggingPrompter m_logging;
};
