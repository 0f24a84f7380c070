// One line per reader of outside text. A reader swallows the errors it is meant to give; anything else
// escaping is a fault.

#include "support/mutation.h"

using qorin::test::mutation_samples;

#include "foundation/date_input.h"
#include "foundation/dates.h"

QORIN_MUTATION_READER(dates, mutation_samples("dates", {"29.2.2024", "2024-03-05 07:08:09", "TODAY-12:00", "*.2.*"}),
    [](std::string_view bytes) {
        const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        for (unsigned type : {4u, 5u, 6u, 7u, 11u, 14u, 101u, 105u}) {
            QString input = text, value;
            int digits = 0;
            CQoTools::ParseDateInput(input, value, digits, 8, type, true);
        }
        int date = 0, time = 0, fraction = 0;
        CQoTools::Str2Timestamp(text, date, time, fraction);
        CQoTools::Str2HHMMSS(text, time);
    });
