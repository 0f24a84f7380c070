#pragma once
// The one checker of typed values: a selection value, chart position or script value is checked against its
// column (numbers by the data type, dates and times by the format type) and rewritten into one fixed form.
// Reports nothing itself; the caller tells the user.

#include <QString>

namespace CQoTools {

// On success the input text becomes the display form and the value text the value to send; digits counts
// the digits of the layout's value (0 for numbers and texts).
bool ParseDateInput(
    QString& input, QString& value, int& digits, unsigned dataType, unsigned formatType, bool wildcards);
// Cuts a date or time text into up to six numbers in their order in the text; -2 for a "*" part where wildcards
// are allowed. 0 on failure (no text, a part that is no number or negative, a seventh part).
int SplitDateTimeParts(QString text, int& first, int& second, int& third, int& fourth, int& fifth, int& sixth,
    QString separators, bool wildcards);
// The lenient splitter of text columns: each part read like "%d" (12h gives 12).
int SplitDateParts(
    QString text, int& first, int& second, int& third, int& fourth, int& fifth, int& sixth, QString separators);

}  // namespace CQoTools
