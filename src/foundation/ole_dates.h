#pragma once
// Calendar values as charts, time bars and sorting need them: days since 30 December 1899 as a double, the
// time of day as its fraction, with a validity flag. Built from the YYYYMMDD and HHMMSS integers.

#include <QString>

namespace CQoTools {

struct OleDate {
    double days = 0;
    bool valid = false;
};

// Parts between 100-01-01 and 9999-12-31 23:59:59 that read back unchanged; otherwise an invalid value.
OleDate MakeOleDate(int year, int month, int day, int hour, int minute, int second);
// The parts of a valid value; false for an invalid one.
bool OleDateParts(const OleDate& value, int& year, int& month, int& day, int& hour, int& minute, int& second);

bool DateTime2Ole(int date, int time, OleDate& value);
bool Date2Ole(int date, OleDate& value);
bool Time2Ole(int time, OleDate& value);
// The value in the locale's date order with its separator and the time with colons; empty when invalid.
QString OleDateTime2Str(const OleDate& value);

}  // namespace CQoTools
