#pragma once
// What the vertical-objects page shows and reads: positions and intervals in the user's locale forms (the
// settings file keeps the fixed forms of vertical_texts.h). The locale is passed in; it must be the one the
// date checker reads (the foundation's settings), since typed texts go through that checker first.

#include "conversation/answers.h"
#include "foundation/settings.h"
#include "wizards/line_wizard_records.h"

#include <QString>

#include <optional>

namespace linewizard {

// The X axis of the chart: the column's format as the server sent it and as it is shown, its type, and how
// the data page reads an integer column.
struct XAxis {
    int format = 0;  // as received
    int display = 0;  // in use
    int type = 0;
    int numFormat = 0;
    bool operator==(const XAxis&) const = default;
};

// The X axis of the data page's record in the working layout.
XAxis XAxisOf(const DataRecord& data, const CTcpHPTPnl& working);

struct PageLocale {
    LocaleDateSettings locale;
    bool windowsForms = false;  // date_format "W": the locale's time separator in interval texts
};
// The locale read at start and the user's date_format, as the page shows and reads its texts.
PageLocale ProgramPageLocale();

// The layout a typed position must have: the locale layouts for dates, HH:MM:SS for times read from integers.
int PositionLayout(const XAxis& axis);
int IntervalKind(const XAxis& axis);
QString PositionUnits(const XAxis& axis);
QString IntervalUnits(const XAxis& axis, const PageLocale& locale);

QString PositionToText(double value, const XAxis& axis, const PageLocale& locale);
QString IntervalToText(double value, const XAxis& axis, const PageLocale& locale);
// The fault carries the Part's message (606) and the given focus; a text that reads but names no moment
// fails with an empty text.
std::optional<Fault> TextToPosition(
    const QString& text, const XAxis& axis, const PageLocale& locale, int focus, double& value);
// A frequency (0 allowed) or a width (above 0), with messages 607 or 604 and 605.
std::optional<Fault> TextToInterval(
    const QString& text, const XAxis& axis, const PageLocale& locale, bool width, int focus, double& value);

}  // namespace linewizard
