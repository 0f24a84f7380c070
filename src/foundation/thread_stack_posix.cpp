#include "foundation/thread_stack.h"

#include <pthread.h>

namespace CQoTools {

void ReserveThreadStacks(size_t bytes)
{
    // std::thread, std::async and QThread all start with the default attributes unless told otherwise.
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return;
    size_t current = 0;
    if (pthread_attr_getstacksize(&attributes, &current) == 0 && current < bytes &&
        pthread_attr_setstacksize(&attributes, bytes) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

}  // namespace CQoTools
