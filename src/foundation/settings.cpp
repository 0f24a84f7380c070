#include "foundation/settings.h"

FoundationSettings& Settings()
{
    static FoundationSettings settings;
    return settings;
}
