// The attribute tables of the netplan records: what each XML attribute of the definitions and of the user's
// settings fills, and which of them the user may override (they are written to and merged from the user's
// file). Ranges are those the option pages allow, so a value the user saved always reads back.

#include "config/definition_records.h"

using namespace cfg;
using Net = CCfgTypes::_DEF::_NETPLAN;

namespace {

constexpr unsigned DU = Definition | User;
constexpr unsigned D = Definition;
constexpr unsigned U = User;

constexpr Keywords kShape {CQoTools::Str2Shape, CQoTools::Shape2Str};
constexpr Keywords kLineStyle {CQoTools::Str2LineStyle, CQoTools::LineStyle2Str};
constexpr Keywords kAlignment {CQoTools::Str2Alignment, CQoTools::Alignment2Str};
constexpr Keywords kRouting {CQoTools::Str2LinkStyle, CQoTools::LinkStyle2Str};
constexpr Keywords kDirection {CQoTools::Str2Direction, CQoTools::Direction2Str};
constexpr Keywords kTimeUnit {CQoTools::Str2TimeUnit, CQoTools::TimeUnit2Str};

using F = Net::_FIELD;
const Attr<F> kField[] = {
    {"id", Kind::Text, &F::id, DU | Required},
    {"font", Kind::Font, &F::font, DU},
    {"bgcolor", Kind::Colour, &F::bgcolor, DU},
    {"txcolor", Kind::Colour, &F::txcolor, DU},
    {"width", Kind::Int, &F::width, DU, 0, 1000},
    {"halign", Kind::Keyword, &F::halign, DU, 0, 0, kAlignment},
    {"lines", Kind::Int, &F::lines, DU, 1, 255},
};

using N = Net::_NODE;
const Attr<N> kNode[] = {
    {"id", Kind::Text, &N::id, DU},
    {"expr", Kind::Expression, &N::expr, D},
    {"layout", Kind::Layout, &N::layout, DU},
    {"shadow", Kind::Int, &N::shadow, DU, 0, 1},
    {"strike_through", Kind::Int, &N::strike_through, DU, 0, 1},
    {"visible", Kind::Int, &N::visible, DU, 0, 1},
    {"shape", Kind::Keyword, &N::shape, DU, 0, 0, kShape},
    {"lntype", Kind::Keyword, &N::lntype, DU, 0, 0, kLineStyle},
    {"thickness", Kind::Int, &N::thickness, DU, 1, 20},
    {"halign", Kind::Keyword, &N::halign, DU, 0, 0, kAlignment},
    {"width", Kind::Int, &N::width, DU, 0, 1000},
    {"lines", Kind::Int, &N::lines, DU, 1, 255},
    {"legend_pos", Kind::Int, &N::legend_pos, D},
    {"font", Kind::Font, &N::font, DU},
    {"lncolor", Kind::Colour, &N::lncolor, DU},
    {"bgcolor", Kind::Colour, &N::bgcolor, DU},
    {"txcolor", Kind::Colour, &N::txcolor, DU},
    {"list_fields_include", Kind::Pairs, &N::list_fields_include, D},
    {"search_fields_include", Kind::Pairs, &N::search_fields_include, D},
    {"tooltip", Kind::Columns, &N::tooltip, D},
};

using L = Net::_LINK;
const Attr<L> kLink[] = {
    {"id", Kind::Text, &L::id, DU},
    {"expr", Kind::Expression, &L::expr, D},
    {"layout", Kind::Layout, &L::layout, DU},
    {"thickness", Kind::Int, &L::thickness, DU, 1, 20},
    {"lntype", Kind::Keyword, &L::lntype, DU, 0, 0, kLineStyle},
    {"routing", Kind::Keyword, &L::routing, DU, 0, 0, kRouting},
    {"lncolor", Kind::Colour, &L::lncolor, DU},
    {"bgcolor", Kind::Colour, &L::bgcolor, DU},
    {"txcolor", Kind::Colour, &L::txcolor, DU},
    {"font", Kind::Font, &L::font, DU},
    {"visible", Kind::Int, &L::visible, DU, 0, 1},
    {"disable_layout_changes", Kind::Int, &L::disable_layout_changes, D, 0, 1},
    {"show_arrow", Kind::Int, &L::show_arrow, DU, 0, 1},
    {"hide_empty_annotation", Kind::Int, &L::hide_empty_annotation, D, 0, 1},
    {"legend_pos", Kind::Int, &L::legend_pos, D},
    {"tooltip", Kind::Columns, &L::tooltip, D},
};

using CF = Net::_CLUSTER_FORMAT;
const Attr<CF> kClusterFormat[] = {
    {"level", Kind::Int, &CF::level, DU | Required, 1, 1000},
    {"frcolor", Kind::Colour, &CF::frcolor, DU},
    {"bgcolor", Kind::Colour, &CF::bgcolor, DU},
    {"txcolor", Kind::Colour, &CF::txcolor, DU},
    {"font", Kind::Font, &CF::font, DU},
};

using R = Net::_RANK;
const Attr<R> kRank[] = {
    {"id", Kind::Text, &R::id, D},
    {"font", Kind::Font, &R::font, DU},
    {"bgcolor", Kind::Colour, &R::bgcolor, DU},
    {"txcolor", Kind::Colour, &R::txcolor, DU},
    {"show_borders", Kind::Int, &R::show_borders, DU, 0, 1},
    {"time_unit", Kind::Keyword, &R::time_unit, DU, 0, 0, kTimeUnit},
};

const Attr<Net> kNetplan[] = {
    {"label", Kind::Text, &Net::label, D},
    {"net_class", Kind::Text, &Net::net_class, D},
    {"orientation", Kind::Keyword, &Net::orientation, D, 0, 0, kDirection},
    {"bgcolor", Kind::Colour, &Net::bgcolor, D},
};

// Bundling is 0 (off) or 4 to 255; the rows take 0 to 255 and the readers refuse 1 to 3.
using G = CCfgTypes::_DEF::_GRAPH_COMMON_OPTIONS;
const Attr<G> kCommon[] = {
    {"dep_level_search", Kind::Int, &G::dep_level_search, D, 0, 1},
    {"lncmd_pred", Kind::Int, &G::lncmd_pred, D, 0, 999},
    {"lncmd_succ", Kind::Int, &G::lncmd_succ, D, 0, 999},
    {"bundling", Kind::Int, &G::bundling, D, 0, 255},
};

using NG = CCfgTypes::_NET_GRAPH;
const Attr<NG> kGraph[] = {
    {"orientation", Kind::Keyword, &NG::orientation, U, 0, 0, kDirection},
    {"bgcolor", Kind::Colour, &NG::bgcolor, U},
    {"cluster", Kind::Text, &NG::cluster, U},
    {"dep_pred", Kind::Int, &NG::dep_pred, U, 0, 999},
    {"dep_succ", Kind::Int, &NG::dep_succ, U, 0, 999},
    {"bundling", Kind::Int, &NG::bundling, U, 0, 255},
};

}  // namespace

std::span<const Attr<F>> F::Attributes() { return kField; }
std::span<const Attr<N>> N::Attributes() { return kNode; }
std::span<const Attr<L>> L::Attributes() { return kLink; }
std::span<const Attr<CF>> CF::Attributes() { return kClusterFormat; }
std::span<const Attr<R>> R::Attributes() { return kRank; }
std::span<const Attr<Net>> Net::Attributes() { return kNetplan; }
std::span<const Attr<G>> G::Attributes() { return kCommon; }
std::span<const Attr<NG>> NG::Attributes() { return kGraph; }

bool F::operator==(const F& other) const { return EqualAttrs<F>(*this, other, kField); }
bool CF::operator==(const CF& other) const { return EqualAttrs<CF>(*this, other, kClusterFormat); }
bool R::operator==(const R& other) const { return EqualAttrs<R>(*this, other, kRank); }
bool L::operator==(const L& other) const { return EqualAttrs<L>(*this, other, kLink); }
bool N::operator==(const N& other) const { return EqualAttrs<N>(*this, other, kNode) && fields == other.fields; }

F N::FieldFromNode(const QString& field) const
{
    F format;
    format.id = field;
    format.font = font;
    format.bgcolor = bgcolor;
    format.txcolor = txcolor;
    format.halign = halign;
    format.width = width;
    format.lines = lines;
    return format;
}

Net::_CLUSTER::_CLUSTER(const _CLUSTER& other)
    : id(other.id),
      match(other.match),
      layout(other.layout),
      child(other.child ? std::make_unique<_CLUSTER>(*other.child) : nullptr)
{
}

Net::_CLUSTER& Net::_CLUSTER::operator=(const _CLUSTER& other)
{
    if (this != &other)
        *this = _CLUSTER(other);
    return *this;
}

bool Net::HasCluster(const QString& id) const
{
    return std::any_of(clusters.begin(), clusters.end(), [&id](const _CLUSTER& cluster) { return cluster.id == id; });
}
