// One line per reader of outside text. A reader swallows the errors it is meant to give; anything else
// escaping is a fault.

#include "support/mutation.h"

using qorin::test::mutation_samples;
