#pragma once
// Short text operations shared by the whole program: splitting and joining, quoting, HTML escaping, and the
// scaling of pixel sizes on high-resolution screens.

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace CQoTools {

// With whole set the separator text is one separator; otherwise each of its characters is one. An empty item
// between neighbouring separators is kept, nothing after a last one is dropped, and a text that begins with a
// separator stays one item.
QStringList Split2List(const QString& text, const QString& separators, bool whole);
std::vector<QString> Split(const QString& text, const QString& separators, bool whole);
std::set<QString> Split2Set(const QString& text, const QString& separators);
QString Join(const std::vector<QString>& items, const QString& separator);
QString JoinList(const QStringList& items, const QString& separator);
QString JoinSet(const std::set<QString>& items, const QString& separator);

QString Quote(const QString& text);
QString QuoteInt(int number);
QString QuoteBool(bool flag);
QString HtmlEscape(const QString& text);
// Text from outside as one log line: every control character (CR, LF, ESC, NUL, DEL and the C1 range) a
// blank, so that it can neither break the line nor drive a terminal that shows the log.
QString OneLogLine(const QString& text);
// CR, LF, ESC, NUL and the rest of C0, DEL and the C1 range.
bool IsControlCharacter(QChar c);

// Pixels times the screen's scale factor, rounded half up; unchanged at factor 1 or without a screen.
int ScaleDpi(int pixels);
int ScaleDpi(int pixels, double factor);

}  // namespace CQoTools
