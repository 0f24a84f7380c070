#include "libnetcomm/libvanta/calendar_time.h"

#include <time.h>

void CTime::setNow()
{
    if (clock) {
        clock(*this);
        return;
    }
    const time_t now = ::time(nullptr);
    tm local {};
    ::localtime_r(&now, &local);
    set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0);
}
