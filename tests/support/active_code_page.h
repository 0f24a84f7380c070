#pragma once
// A table page active for one test: received text is then converted as the grid shows it.

#include "foundation/settings.h"

namespace qorin::test {

struct ActiveCodePage {
    explicit ActiveCodePage(int codePage) { Settings().activeCodePage = codePage; }
    ~ActiveCodePage() { Settings().activeCodePage = 0; }
    ActiveCodePage(const ActiveCodePage&) = delete;
    ActiveCodePage& operator=(const ActiveCodePage&) = delete;
};

}  // namespace qorin::test
