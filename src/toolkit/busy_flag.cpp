#include "toolkit/busy_flag.h"

bool BusyFlag::IsBusy() const
{
    std::unique_lock lock(m_lock);
    return m_depth > 0;
}

void BusyFlag::Begin()
{
    bool first;
    {
        std::unique_lock lock(m_lock);
        first = m_depth++ == 0;
    }
    if (first)
        emit changed(true);
}

void BusyFlag::End()
{
    bool last;
    {
        std::unique_lock lock(m_lock);
        if (m_depth == 0)
            return;
        last = --m_depth == 0;
    }
    if (last)
        emit changed(false);
}
