#pragma once
// The server's digit texts as dates, times and timestamps, and those values as display texts in fixed
// layouts and in the locale's. A date is YYYYMMDD, a time HHMMSS, -1 for none; a timestamp fraction is 0 (none),
// 3000000 + milliseconds or 6000000 + microseconds. Parsers never throw: they log and return a flag.

#include "foundation/settings.h"

#include <QDateTime>
#include <QString>

namespace CQoTools {

// The locale's date layout from its short date format and separators, as the start-up probe reads it.
LocaleDateSettings ProbeLocaleDateSettings(
    const QString& shortDateFormat, const QString& dateSeparator, const QString& timeSeparator);
// The probe applied to the system locale.
LocaleDateSettings SystemLocaleDateSettings();

bool Str2HHMMSS(const QString& text, int& time);
bool Str2HHMM(const QString& text, int& time);
bool Str2Date(const QString& text, int& date);
bool Str2YYYYMM(const QString& text, int& month);
bool Str2Timestamp(const QString& text, int& date, int& time, int& fraction);

bool IsValidTime(int hour, int minute, int second);
bool IsValidDate(int year, int month, int day);
// For parts that may be -2 (wildcard) or -1 (not given): 0 with valid set when there is no wildcard (the
// caller checks the full date), else 1 with valid telling whether the given parts can form a date and time.
int IsValidDateTime(bool& valid, int year, int month, int day, int hour, int minute, int second);

QString Time2Str(int time);
QString Time2HHMMSS(int time);
QString Time2HHMM(int time);
QString Date2DMY(int date);
QString Date2DMYShort(int date);
QString Date2YMDDots(int date);
QString Date2YMDShort(int date);
QString Date2YYYYMMDD(int date);
QString Date2MDYSlash(int date);
QString Date2LocaleStr(int date);
QString Date2LocaleShortStr(int date);
QString Date2LocaleYearMonth(int date);
// Date and time: empty when both are negative; with one negative, the other half alone.
QString DateTime2DMY(int date, int time);
QString DateTime2DMYHHMM(int date, int time);
QString DateTime2MDY(int date, int time);
QString DateTime2MDYHHMM(int date, int time);
QString DateTime2YMDDots(int date, int time);
QString DateTime2YMDDotsHHMM(int date, int time);
QString DateTime2YMDSlash(int date, int time);
QString DateTime2YMDSlashHHMM(int date, int time);
QString DateTime2LocaleHHMM(int date, int time);
QString DateTime2LocaleStr(int date, int time);
QString Timestamp2Str(int date, int time, int fraction);
QString Timestamp2Digits(int date, int time, int fraction);
QString Timestamp2DMY(int date, int time, int fraction);
QString Timestamp2MDY(int date, int time, int fraction);
QString Timestamp2LocaleStr(int date, int time, int fraction);

// TODAY, YESTERDAY or TOMORROW at the start of a text, as the day's texts in an input layout.
struct RelativeDate {
    QString keyword;  // in capitals; empty when the text starts with no such word
    QString date;
    QString dateTime;
};
// Cuts a found word off the front of text (trailing blanks dropped too).
RelativeDate ParseRelativeDate(QString& text, int formatType);
RelativeDate ParseRelativeDate(QString& text, int formatType, const QDateTime& now);

}  // namespace CQoTools
