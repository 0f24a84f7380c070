#include "options/opt_general.h"

#include "foundation/code_pages.h"
#include "foundation/received_text.h"

#include <limits>

std::set<QString> LockedControls(const std::vector<OptLock>& locks, const std::set<QString>& disabled)
{
    std::set<QString> controls;
    for (const OptLock& lock : locks)
        if (disabled.count(QString::fromLatin1(lock.group)))
            for (const char* control : lock.controls)
                controls.insert(QString::fromLatin1(control));
    return controls;
}

namespace general {

namespace {

using Global = CCfg::_USR::_GLOBAL;

// A leading decimal integer, text after it ignored; an empty text is 0. Nothing when the text starts with
// no number or the number does not fit.
std::optional<long long> LeadingNumber(const QString& text)
{
    if (text.isEmpty())
        return 0;
    qsizetype at = 0;
    const bool negative = text[0] == QLatin1Char('-');
    if (negative || text[0] == QLatin1Char('+'))
        ++at;
    const qsizetype first = at;
    long long value = 0;
    for (; at < text.size() && text[at].isDigit() && text[at].unicode() < 128; ++at) {
        value = value * 10 + (text[at].unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    if (at == first)
        return std::nullopt;
    return negative ? -value : value;
}

// An empty text or a number of 0 or more.
bool ReadCount(const QString& text, int& field)
{
    const std::optional<long long> number = LeadingNumber(text);
    if (!number || *number < 0)
        return false;
    field = int(*number);
    return true;
}

bool ReadChar(const QString& text, QChar& field)
{
    if (text.size() != 1)
        return false;
    field = text[0];
    return true;
}

QString CountText(int value) { return value > 0 ? QString::number(value) : QString(); }

}  // namespace

const QStringList& LevelItems()
{
    static const QStringList items {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    return items;
}

const QStringList& ViewItems()
{
    static const QStringList items {QStringLiteral("Table"), QStringLiteral("Graphic")};
    return items;
}

const QStringList& TabViewItems()
{
    static const QStringList items {QStringLiteral("Table"), QStringLiteral("Chart if it exists")};
    return items;
}

const QStringList& DateFormatItems()
{
    static const QStringList items {QStringLiteral("Server"), QStringLiteral("Windows")};
    return items;
}

Input InputOf(const Global& global)
{
    Input input;
    input.outputLines = CountText(global.outputlines);
    input.maxRows = CountText(global.maxrows);
    input.browseLines = CountText(global.browselines);
    input.wildAll = QString(global.wild_all);
    input.wildOne = QString(global.wild_one);
    input.csv = QString(global.csv);
    input.msgLevel = QString::number(global.msglevel);
    input.defaultView = ViewItems()[global.default_view == QLatin1Char('T') ? 0 : 1];
    input.defaultViewTab = TabViewItems()[global.default_view_tab == QLatin1Char('T') ? 0 : 1];
    input.dateFormat = DateFormatItems()[global.date_format == QLatin1Char('W') ? 1 : 0];
    input.codePage = global.codepage;
    input.trace = global.trclevel > 0;
    input.network = global.netlevel > 0;
    input.startupLogon = global.startuplogon != 0;
    input.keepFilter = global.keepfilter != 0;
    return input;
}

std::optional<OptFault> Read(const Input& input, Global& working, const TableIndex& tableIndex)
{
    auto fault = [](const char* message, const char* control) {
        return OptFault {QString::fromLatin1(message), QString::fromLatin1(control)};
    };
    if (!ReadCount(input.outputLines.trimmed(), working.outputlines))
        return fault("Invalid number of log lines specified.", "outputlines");
    if (!ReadCount(input.maxRows.trimmed(), working.maxrows))
        return fault("Missing or invalid option specified: Maximal number of data rows", "maxrows");
    if (!ReadCount(input.browseLines.trimmed(), working.browselines))
        return fault("Missing or invalid option specified: Maximal number of browsed lines", "browselines");
    if (!ReadChar(input.wildAll.trimmed(), working.wild_all))
        return fault("Missing of invalid wildcard specified.", "wild_all");
    if (!ReadChar(input.wildOne.trimmed(), working.wild_one))
        return fault("Missing of invalid wildcard specified.", "wild_one");
    if (!ReadChar(input.csv, working.csv))  // a blank is a separator too
        return fault("Invalid CSV separator is specified.", "csv");
    if (input.msgLevel.isEmpty())
        return fault("The message level is not selected.", "msglevel");
    bool number = false;
    const int level = input.msgLevel.toInt(&number);
    working.msglevel = number ? level : -1;
    if (input.defaultView.isEmpty())
        return fault("The default view of graphical displays is not selected.", "default_view");
    working.default_view = input.defaultView[0];
    if (input.defaultViewTab.isEmpty())
        return fault("The default view of tabular displays is not selected.", "default_view_tab");
    working.default_view_tab = input.defaultViewTab[0];
    if (input.codePage.isEmpty())
        return fault("The codepage is not selected.", "codepage");
    if (input.dateFormat.isEmpty())
        return fault("The format is not selected.", "date_format");
    working.date_format = input.dateFormat[0];
    if (!tableIndex || tableIndex(input.codePage) < 0)
        return fault("The codepage is not selected.", "codepage");

    working.codepage = input.codePage;
    working.win_codepage = CQoTools::GetTableCodePage(input.codePage);
    working.custom_mapping = CQoTools::GetCustomMapping(input.codePage);
    working.trclevel = input.trace ? 1 : 0;
    working.netlevel = input.network ? 1 : 0;
    working.startuplogon = input.startupLogon ? 1 : 0;
    working.keepfilter = input.keepFilter ? 1 : 0;
    return std::nullopt;
}

QStringList CodePageChoices(const QStringList& tables, const QStringList& custom)
{
    QStringList choices;
    for (const QString& table : tables)
        if (!table.contains(QLatin1String("930<->943")) && !table.contains(QLatin1String("939<->943")))
            choices << table;
    return choices + custom;
}

const std::vector<OptLock>& Locks()
{
    static const std::vector<OptLock> locks {
        {"general.basic.logging",
            {"msglevel", "outputlines", "netlevel", "trclevel", "msglevel_label", "outputlines_label"}},
        {"general.basic.encoding", {"codepage", "date_format", "codepage_label", "date_format_label"}},
        {"general.basic.ease", {"startuplogon", "keepfilter"}},
        {"general.basic.max", {"maxrows", "browselines", "maxrows_label", "browselines_label"}},
        {"general.basic.wildcard", {"wild_all", "wild_one", "wild_all_label", "wild_one_label"}},
        {"general.basic.view", {"default_view", "default_view_tab", "default_view_label", "default_view_tab_label"}},
        {"general.basic.csv", {"csv", "csv_label"}},
        {"general.basic.highlighter", {"highlighter"}},
    };
    return locks;
}

}  // namespace general

namespace general_net {

namespace {
constexpr int kStyleCodes[] = {2, 3, 1, 4};
constexpr int kTooltipCodes[] = {1, 2, 3};

template <size_t N> int CodeAt(const int (&codes)[N], int index)
{
    return index >= 0 && index < int(N) ? codes[index] : 0;
}
template <size_t N> int IndexOf(const int (&codes)[N], int code)
{
    for (size_t at = 0; at < N; ++at)
        if (codes[at] == code)
            return int(at);
    return -1;
}
}  // namespace

const QStringList& StyleItems()
{
    static const QStringList items {QStringLiteral("Pickmarks"), QStringLiteral("Surround"),
        QStringLiteral("Inverted colors"), QStringLiteral("Selected colors")};
    return items;
}

const QStringList& TooltipItems()
{
    static const QStringList items {
        QStringLiteral("Disable"), QStringLiteral("Enable"), QStringLiteral("Enable with Ctrl")};
    return items;
}

int MarkStyleAt(int index) { return CodeAt(kStyleCodes, index); }
int StyleIndexOf(int markStyle) { return IndexOf(kStyleCodes, markStyle); }
int TooltipsAt(int index) { return CodeAt(kTooltipCodes, index); }
int TooltipIndexOf(int tooltips) { return IndexOf(kTooltipCodes, tooltips); }

std::optional<OptFault> Read(const Input& input, CCfg::_USR::_NET_GENERAL& working)
{
    auto fault = [](const char* message, const char* control) {
        return OptFault {QString::fromLatin1(message), QString::fromLatin1(control)};
    };
    const int style = MarkStyleAt(input.style);
    if (style == 0)
        return fault("The mark style is not specified.", "mark_style");
    working.mark_style = style;
    if (input.style == kSelectedColors) {
        if (!input.background)
            return fault("The background color is not specified.", "bgcolor");
        if (!input.line)
            return fault("The line color is not specified.", "lncolor");
        working.bgcolor = *input.background;
        working.lncolor = *input.line;
    } else {
        working.bgcolor = 0xFFFFFF;
        working.lncolor = 0;
    }
    const int tooltips = TooltipsAt(input.tooltips);
    if (tooltips == 0)
        return fault("Tooltips are not selected.", "tooltips");
    working.tooltips = tooltips;
    return std::nullopt;
}

const std::vector<OptLock>& Locks()
{
    static const std::vector<OptLock> locks {
        {"general.netplan.marking",
            {"mark_style", "bgcolor", "lncolor", "mark_style_label", "bgcolor_label", "lncolor_label"}},
        {"general.netplan.misc", {"tooltips", "tooltips_label"}},
    };
    return locks;
}

}  // namespace general_net

namespace general_tab {

// The preview opens the font dialog when clicked, so it is locked with the button.
const std::vector<OptLock>& Locks()
{
    static const std::vector<OptLock> locks {
        {"general.table.appearance", {"tab_font", "tab_font_button", "tab_font_label"}}};
    return locks;
}

}  // namespace general_tab
