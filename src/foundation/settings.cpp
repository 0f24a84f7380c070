#include "foundation/settings.h"

#include "foundation/dates.h"

FoundationSettings& Settings()
{
    static FoundationSettings settings = [] {
        FoundationSettings initial;
        initial.locale = CQoTools::SystemLocaleDateSettings();  // read once; changing the locale later has no effect
        return initial;
    }();
    return settings;
}
