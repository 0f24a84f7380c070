// The attribute tables of the time-bar definition records: what each XML attribute of <barchart> and its
// parts fills. Only the embedded definitions are read with them; the user's overrides have records of their
// own (bar_overrides.cpp).

#include "config/bar_definitions.h"

using namespace cfg;
using Bar = CCfgTypes::_DEF::_BARCHART;

namespace {

constexpr unsigned D = Definition;

constexpr Keywords kLineStyle {CQoTools::Str2LineStyle, CQoTools::LineStyle2Str};
constexpr Keywords kAlignment {CQoTools::Str2Alignment, CQoTools::Alignment2Str};
constexpr Keywords kEmptyTime {CQoTools::Str2ErrorMode, nullptr};

using T = Bar::_TABLE;
const Attr<T> kTable[] = {
    {"bgcolor", Kind::Colour, &T::bgcolor, D},
    {"empty_time_info", Kind::Keyword, &T::empty_time_info, D, 0, 0, kEmptyTime},
    {"percent_width", Kind::Int, &T::percent_width, D, 0, 100},
    {"percent_height", Kind::Int, &T::percent_height, D, 0, 100},
    {"search_fields", Kind::Pairs, &T::search_fields, D},
};

using HF = T::_HEADER_FIELD;
const Attr<HF> kHeaderField[] = {
    {"bgcolor", Kind::Colour, &HF::bgcolor, D},
    {"txcolor", Kind::Colour, &HF::txcolor, D},
    {"width", Kind::Int, &HF::width, D, 0, 10000},
    {"align", Kind::Keyword, &HF::align, D, 0, 0, kAlignment},
    {"label", Kind::Text, &HF::label, D | Required},
    {"font", Kind::Font, &HF::font, D},
};

using GS = T::_GROUP_STYLE;
const Attr<GS> kGroupStyle[] = {
    {"id", Kind::Text, &GS::id, D | Required},
    {"bgcolor", Kind::Colour, &GS::bgcolor, D},
    {"txcolor", Kind::Colour, &GS::txcolor, D},
    {"align", Kind::Keyword, &GS::align, D, 0, 0, kAlignment},
    {"expandable", Kind::Int, &GS::expandable, D, 0, 1},
    {"font", Kind::Font, &GS::font, D},
};

using DS = T::_DATA_LINE_STYLE;
const Attr<DS> kDataLineStyle[] = {
    {"id", Kind::Text, &DS::id, D | Required},
    {"bgcolor", Kind::Colour, &DS::bgcolor, D},
    {"txcolor", Kind::Colour, &DS::txcolor, D},
    {"font", Kind::Font, &DS::font, D},
    {"list_fields_include", Kind::Pairs, &DS::list_fields_include, D},
};

using G = T::_GROUP;
const Attr<G> kGroup[] = {
    {"expr", Kind::Expression, &G::expr, D | Required},
    {"expanded", Kind::Int, &G::expanded, D, 0, 1},
    {"summary_bar", Kind::Int, &G::summary_bar, D, 0, 1},
    {"group_style", Kind::Text, &G::group_style, D | Required},
    {"bar_style", Kind::Text, &G::bar_style, D},
};

using DL = T::_DATA_LINE;
const Attr<DL> kDataLine[] = {
    {"expr", Kind::Expression, &DL::expr, D | Required},
    {"data_line_style", Kind::Text, &DL::data_line_style, D | Required},
};

using B = T::_BAR;
const Attr<B> kBar[] = {
    {"expr", Kind::Expression, &B::expr, D | Required},
    {"start_time", Kind::Text, &B::start_time, D | Required},
    {"end_time", Kind::Text, &B::end_time, D},
    {"duration", Kind::Text, &B::duration, D},
    {"bar_style", Kind::Text, &B::bar_style, D | Required},
    {"bar_title_format", Kind::Text, &B::bar_title_format, D},
};

using A = Bar::_AREA;
const Attr<A> kArea[] = {
    {"gridline", Kind::Int, &A::gridline, D, 0, 1},
    {"gridline_lntype", Kind::Keyword, &A::gridline_lntype, D, 0, 0, kLineStyle},
    {"gridline_color", Kind::Colour, &A::gridline_color, D},
    {"bgcolor", Kind::Colour, &A::bgcolor, D},
    {"bgcolor_ruler_top", Kind::Colour, &A::bgcolor_ruler_top, D},
    {"bgcolor_ruler_bottom", Kind::Colour, &A::bgcolor_ruler_bottom, D},
    {"txcolor_ruler_top", Kind::Colour, &A::txcolor_ruler_top, D},
    {"txcolor_ruler_bottom", Kind::Colour, &A::txcolor_ruler_bottom, D},
    {"lncolor", Kind::Colour, &A::lncolor, D},
    {"sel_color", Kind::Colour, &A::sel_color, D},
    {"font_ruler_top", Kind::Font, &A::font_ruler_top, D},
    {"font_ruler_bottom", Kind::Font, &A::font_ruler_bottom, D},
    {"sort", Kind::Text, &A::sort, D},
};

using BS = A::_BAR_STYLE;
const Attr<BS> kBarStyle[] = {
    {"bgcolor", Kind::ColourOrNone, &BS::bgcolor, D},
    {"txcolor", Kind::Colour, &BS::txcolor, D},
    {"lncolor", Kind::ColourOrNone, &BS::lncolor, D},
    {"lntype", Kind::Keyword, &BS::lntype, D, 0, 0, kLineStyle},
    {"align", Kind::Keyword, &BS::align, D, 0, 0, kAlignment},
    {"percent_height", Kind::Int, &BS::percent_height, D, 0, 100},
    {"font", Kind::Font, &BS::font, D},
    {"legend_pos", Kind::Int, &BS::legend_pos, D},
    {"legend", Kind::Text, &BS::legend, D},
};

using H = Bar::_HISTOGRAM;
const Attr<H> kHistogram[] = {
    {"bgcolor", Kind::ColourOrNone, &H::bgcolor, D},
    {"sel_color", Kind::ColourOrNone, &H::sel_color, D},
    {"height", Kind::Int, &H::height, D, 0, 10000},
    {"scale_width", Kind::Int, &H::scale_width, D, 0, 10000},
};

using CS = H::_CURVE_STYLE;
const Attr<CS> kCurveStyle[] = {
    {"lncolor", Kind::Colour, &CS::lncolor, D},
    {"bgcolor", Kind::ColourOrNone, &CS::bgcolor, D},
    {"legend_text", Kind::Text, &CS::legend_text, D | Required},
};

using GR = H::_GRAPH_STYLE;
const Attr<GR> kGraphStyle[] = {
    {"lncolor", Kind::Colour, &GR::lncolor, D},
    {"bgcolor", Kind::ColourOrNone, &GR::bgcolor, D},
    {"txcolor", Kind::Colour, &GR::txcolor, D},
    {"legend_color", Kind::Colour, &GR::legend_color, D},
    {"bgcolor_box", Kind::Colour, &GR::bgcolor_box, D},
    {"txcolor_box", Kind::Colour, &GR::txcolor_box, D},
    {"shade_color_box", Kind::Colour, &GR::shade_color_box, D},
    {"font_graph", Kind::Font, &GR::font_graph, D},
    {"font_legend", Kind::Font, &GR::font_legend, D},
};

}  // namespace

std::span<const Attr<T>> T::Attributes() { return kTable; }
std::span<const Attr<HF>> HF::Attributes() { return kHeaderField; }
std::span<const Attr<GS>> GS::Attributes() { return kGroupStyle; }
std::span<const Attr<DS>> DS::Attributes() { return kDataLineStyle; }
std::span<const Attr<G>> G::Attributes() { return kGroup; }
std::span<const Attr<DL>> DL::Attributes() { return kDataLine; }
std::span<const Attr<B>> B::Attributes() { return kBar; }
std::span<const Attr<A>> A::Attributes() { return kArea; }
std::span<const Attr<BS>> BS::Attributes() { return kBarStyle; }
std::span<const Attr<H>> H::Attributes() { return kHistogram; }
std::span<const Attr<CS>> CS::Attributes() { return kCurveStyle; }
std::span<const Attr<GR>> GR::Attributes() { return kGraphStyle; }

std::set<QString> Bar::ColumnSet() const
{
    std::set<QString> columns;
    for (const auto& [pos, column] : column_names)
        columns.insert(column.db_name);
    return columns;
}
