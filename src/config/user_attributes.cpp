#include "config/user_attributes.h"

using namespace cfg;
using G = CCfgTypes::_USR::_GLOBAL;
using NG = CCfgTypes::_USR::_NET_GENERAL;

namespace {

constexpr Keywords kMarkStyle {CQoTools::Str2MarkStyle, CQoTools::MarkStyle2Str};
constexpr Keywords kEnableMode {CQoTools::Str2EnableMode, CQoTools::EnableMode2Str};

const Attr<G> kGlobal[] = {
    {.name = "msglevel",
        .kind = Kind::Int,
        .member = &G::msglevel,
        .uses = User,
        .low = 0,
        .high = 3,
        .group = "general.basic.logging"},
    {.name = "trclevel",
        .kind = Kind::Int,
        .member = &G::trclevel,
        .uses = User,
        .low = 0,
        .high = 2,
        .group = "general.basic.logging"},
    {.name = "netlevel",
        .kind = Kind::Int,
        .member = &G::netlevel,
        .uses = User,
        .low = 0,
        .high = 2,
        .group = "general.basic.logging"},
    {.name = "outputlines",
        .kind = Kind::Int,
        .member = &G::outputlines,
        .uses = User,
        .group = "general.basic.logging"},
    {.name = "wild_all", .kind = Kind::Char, .member = &G::wild_all, .uses = User, .group = "general.basic.wildcard"},
    {.name = "wild_one", .kind = Kind::Char, .member = &G::wild_one, .uses = User, .group = "general.basic.wildcard"},
    {.name = "default_view",
        .kind = Kind::Char,
        .member = &G::default_view,
        .uses = User,
        .group = "general.basic.view"},
    {.name = "default_view_tab",
        .kind = Kind::Char,
        .member = &G::default_view_tab,
        .uses = User,
        .group = "general.basic.view"},
    {.name = "date_format",
        .kind = Kind::Char,
        .member = &G::date_format,
        .uses = User,
        .group = "general.basic.encoding"},
    {.name = "csv", .kind = Kind::Char, .member = &G::csv, .uses = User, .group = "general.basic.csv"},
    {.name = "maxrows", .kind = Kind::Int, .member = &G::maxrows, .uses = User, .low = 0, .group = "general.basic.max"},
    {.name = "browselines",
        .kind = Kind::Int,
        .member = &G::browselines,
        .uses = User,
        .low = 0,
        .group = "general.basic.max"},
    {.name = "codepage", .kind = Kind::Text, .member = &G::codepage, .uses = User, .group = "general.basic.encoding"},
    {.name = "startuplogon",
        .kind = Kind::Int,
        .member = &G::startuplogon,
        .uses = User,
        .low = 0,
        .high = 1,
        .group = "general.basic.ease"},
    {.name = "keepfilter",
        .kind = Kind::Int,
        .member = &G::keepfilter,
        .uses = User,
        .low = 0,
        .high = 1,
        .group = "general.basic.ease"},
};

const Attr<NG> kNetGeneral[] = {
    {.name = "mark_style",
        .kind = Kind::Keyword,
        .member = &NG::mark_style,
        .uses = User,
        .keywords = kMarkStyle,
        .group = "general.netplan.marking"},
    {.name = "bgcolor", .kind = Kind::Colour, .member = &NG::bgcolor, .uses = User, .group = "general.netplan.marking"},
    {.name = "lncolor", .kind = Kind::Colour, .member = &NG::lncolor, .uses = User, .group = "general.netplan.marking"},
    {.name = "tooltips",
        .kind = Kind::Keyword,
        .member = &NG::tooltips,
        .uses = User,
        .keywords = kEnableMode,
        .group = "general.netplan.misc"},
};

const char* const kGroups[] = {"general.basic.logging", "general.basic.encoding", "general.basic.ease",
    "general.basic.max", "general.basic.wildcard", "general.basic.view", "general.basic.csv",
    "general.basic.highlighter", "general.netplan.marking", "general.netplan.misc", "general.table.appearance",
    "netplans.graph", "netplans.link", "netplans.node", "barcharts.data", "barcharts.styles"};

}  // namespace

std::span<const Attr<G>> cfg::GlobalSettings() { return kGlobal; }
std::span<const Attr<NG>> NG::Attributes() { return kNetGeneral; }
std::span<const char* const> cfg::OptionGroups() { return kGroups; }

std::map<QString, std::map<QString, int>> DefaultHighlightColors()
{
    // Red in the low byte.
    return {
        {QStringLiteral("JCL"),
            {{QStringLiteral("Comment"), 0xADA414}, {QStringLiteral("Label"), 0x00A400},
                {QStringLiteral("Statement"), 0x0000FF}, {QStringLiteral("Delimiter"), 0x0000FF},
                {QStringLiteral("Parameter"), 0x000000}, {QStringLiteral("Symbol"), 0x227EE6},
                {QStringLiteral("String"), 0x1593A7}, {QStringLiteral("Instream"), 0xF09078}}},
        {QStringLiteral("Cobol"),
            {{QStringLiteral("Comment"), 0xADA414}, {QStringLiteral("Control"), 0x0000FF},
                {QStringLiteral("Keyword"), 0x008000}, {QStringLiteral("Ignored"), 0xA4A4A4},
                {QStringLiteral("String"), 0x1593A7}, {QStringLiteral("Number"), 0x227EE6},
                {QStringLiteral("Symbol"), 0x0000C0}, {QStringLiteral("Exec"), 0xF09078},
                {QStringLiteral("Identifier"), 0x000000}, {QStringLiteral("Instruction"), 0x0000C0}}},
    };
}
