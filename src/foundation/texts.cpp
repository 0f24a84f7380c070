#include "foundation/texts.h"

#include <QGuiApplication>
#include <QScreen>

namespace CQoTools {

namespace {

// Where the next separator starts and how long it is; -1 when there is none.
qsizetype FindSeparator(const QString& text, qsizetype from, const QString& separators, bool whole, qsizetype& length)
{
    if (whole) {
        length = separators.size();
        return separators.isEmpty() ? -1 : text.indexOf(separators, from);
    }
    length = 1;
    for (qsizetype i = from; i < text.size(); ++i)
        if (separators.contains(text[i]))
            return i;
    return -1;
}

template <class Add> void SplitInto(const QString& text, const QString& separators, bool whole, Add add)
{
    if (text.isEmpty())
        return;
    qsizetype length = 0;
    qsizetype at = FindSeparator(text, 0, separators, whole, length);
    if (at <= 0) {
        add(text);
        return;
    }
    qsizetype start = 0;
    while (at >= 0) {
        add(text.mid(start, at - start));
        start = at + length;
        at = FindSeparator(text, start, separators, whole, length);
    }
    if (start < text.size())
        add(text.mid(start));
}

template <class Items> QString JoinItems(const Items& items, const QString& separator)
{
    QString text;
    bool first = true;
    for (const QString& item : items) {
        if (!first)
            text += separator;
        text += item;
        first = false;
    }
    return text;
}

}  // namespace

QStringList Split2List(const QString& text, const QString& separators, bool whole)
{
    QStringList items;
    SplitInto(text, separators, whole, [&](const QString& item) { items << item; });
    return items;
}

std::vector<QString> Split(const QString& text, const QString& separators, bool whole)
{
    std::vector<QString> items;
    SplitInto(text, separators, whole, [&](const QString& item) { items.push_back(item); });
    return items;
}

std::set<QString> Split2Set(const QString& text, const QString& separators)
{
    std::set<QString> items;
    SplitInto(text, separators, false, [&](const QString& item) { items.insert(item); });
    return items;
}

QString Join(const std::vector<QString>& items, const QString& separator) { return JoinItems(items, separator); }
QString JoinList(const QStringList& items, const QString& separator) { return JoinItems(items, separator); }
QString JoinSet(const std::set<QString>& items, const QString& separator) { return JoinItems(items, separator); }

QString Quote(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString QuoteInt(int number) { return QStringLiteral("\"%1\"").arg(number); }
QString QuoteBool(bool flag) { return flag ? QStringLiteral("\"1\"") : QStringLiteral("\"0\""); }

bool IsControlCharacter(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

QString OneLogLine(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (IsControlCharacter(c))
            c = QLatin1Char(' ');
    return out;
}

QString HtmlEscape(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    out.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    out.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    return out.isEmpty() ? QStringLiteral("&nbsp;") : out;
}

int ScaleDpi(int pixels, double factor) { return factor == 1.0 ? pixels : int(pixels * factor + 0.5); }

int ScaleDpi(int pixels)
{
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? ScaleDpi(pixels, screen->logicalDotsPerInch() / 96.0) : pixels;
}

}  // namespace CQoTools
