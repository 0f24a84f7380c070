#include "foundation/running_number.h"

namespace CQoTools {

int NextRunningNumber()
{
    static int number = 0;
    return ++number;
}

}  // namespace CQoTools
