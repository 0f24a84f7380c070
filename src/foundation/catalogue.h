#pragma once
// The numbered message catalogue: every E, W and I line of the log carries one of these numbers and texts.
// 1001-1025 information, 4001-4016 warnings, 6001-6037 errors. Filled once before any thread starts and
// read without a lock afterwards, which is why a look-up never inserts.

#include <QString>
#include <QStringList>

#include <map>

class CLog;

extern std::map<int, QString> g_mapMessageTexts;

// Fills g_mapMessageTexts; runs from static initialisation, and again harmlessly when called.
void InitMessageTexts();
// The text of a number; a missing number gives the empty text and leaves the catalogue as it is.
QString MessageText(int number);
// Fills the "%s" placeholders of a text in order ("%%" is a percent sign); missing arguments give nothing.
QString FillMessageText(const QString& text, const QStringList& arguments);
// Writes catalogue line `number` with its placeholders filled through the writer its range names
// (1001-1999 information, 4001-4999 warning, 6001-6999 error); returns the finished line.
QString LogMessage(int number, const QStringList& arguments = {});
QString LogMessage(CLog& log, int number, const QStringList& arguments = {});
