// Formats: choosing a node or link definition for a row, resolving it into a CNetFormat, and making each
// distinct format, highlight and colour once per chart.

#include "netplan/net_ctrl.h"
#include "netplan/net_sample.h"

#include "foundation/log.h"

#include <cmath>

using netplan::kMeasuredWidth;

namespace {

// The condition's look-up: a column's export text, an empty text for a column the row lacks.
int ValueOf(const QString& name, void* context, QString& value)
{
    const auto* record = static_cast<const CRecordData*>(context);
    const CRecordData::CField* field = record->GetField(name);
    value = field ? field->GetExportText() : QStringLiteral("''");
    return 1;
}

// The first definition of that id, or with an empty id the first whose condition holds; -1 when none,
// `failed` when a condition could not be evaluated.
template <class Def>
int Choose(std::vector<Def>& definitions, const CRecordData& record, const QString& typeId, bool& failed)
{
    failed = false;
    for (size_t i = 0; i < definitions.size(); ++i) {
        Def& definition = definitions[i];
        if (definition.id == typeId)
            return static_cast<int>(i);
        if (!typeId.isEmpty())
            continue;
        CLogExpr& expr = definition.expr;
        expr.m_valueFunction = ValueOf;
        expr.m_context = const_cast<CRecordData*>(&record);
        const bool evaluated = expr.Evaluate();
        expr.m_context = nullptr;
        if (!evaluated) {
            failed = true;
            return -1;
        }
        if (expr.m_result)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool CNetCtrl::GetNodeFormat(
    TextMeasurer& measurer, const CRecordData& record, CNetFormat& format, const QString& typeId)
{
    bool failed = false;
    const int chosen = Choose(m_def.nodes, record, typeId, failed);
    if (failed)
        return Fail("CNetCtrl::GetNodeFormat", QStringLiteral("Failed to evaluate the expression"));
    if (chosen < 0)
        return Fail("CNetCtrl::GetNodeFormat", QStringLiteral("No matching node format found"));
    return FormatOfNode(measurer, m_def.nodes[chosen], record, format);
}

bool CNetCtrl::FormatOfNode(
    TextMeasurer& measurer, const Netplan::_NODE& node, const CRecordData& record, CNetFormat& format)
{
    QString missing;
    if (!netplan::ResolveNodeFormat(measurer, node, record, GetRowNumber(record) != 0, true, format, missing))
        return Fail("CNetCtrl::GetNodeFormat", QStringLiteral("Failed to find data field: ") + missing);
    return true;
}

bool CNetCtrl::GetLinkFormat(
    TextMeasurer& measurer, const CRecordData& record, CNetFormat& format, CLinkAttr& attr, const QString& typeId)
{
    bool failed = false;
    const int chosen = Choose(m_def.links, record, typeId, failed);
    if (failed)
        return Fail("CNetCtrl::GetLinkFormat", QStringLiteral("Failed to evaluate the expression"));
    if (chosen < 0)
        return Fail("CNetCtrl::GetLinkFormat", QStringLiteral("No matching link format found"));
    return FormatOfLink(measurer, m_def.links[chosen], &record, format, attr);
}

bool CNetCtrl::GetLinkLineFormat(TextMeasurer& measurer, CNetFormat& format, CLinkAttr& attr, const QString& typeId)
{
    bool failed = false;
    const int chosen = Choose(m_def.links, CRecordData(), typeId, failed);
    if (chosen < 0)
        return Fail("CNetCtrl::GetLinkFormat", QStringLiteral("No matching link format found"));
    return FormatOfLink(measurer, m_def.links[chosen], nullptr, format, attr);
}

bool CNetCtrl::FormatOfLink(
    TextMeasurer& measurer, const Netplan::_LINK& link, const CRecordData* record, CNetFormat& format, CLinkAttr& attr)
{
    format = CNetFormat();
    format.id = link.id;
    format.kind = 2;
    format.visible = link.visible;
    format.textColor = link.txcolor;
    format.alignment = 2;
    format.font = link.font;
    format.lines = 1;
    format.shape = 1;
    format.layout = link.layout.GetText();
    format.highlight.lineColor = link.lncolor;
    format.highlight.backColor = link.bgcolor;
    format.highlight.lineType = link.lntype;
    format.highlight.thickness = link.thickness;
    attr.routing = link.routing == 1 ? 2 : 4;
    attr.arrow = link.show_arrow ? 40 : 0;
    if (!record)
        return true;
    for (const QStringList& row : link.layout.m_rows)
        for (const QString& name : row) {
            if (format.fields.count(name))
                continue;
            const CRecordData::CField* value = record->GetField(name);
            if (!value)
                return Fail("CNetCtrl::GetLinkFormat", QStringLiteral("Failed to find data field: ") + name);
            CNetFieldFormat entry;
            entry.font = link.font;
            entry.backColor = format.fieldBackground;
            entry.textColor = link.txcolor;
            entry.lines = 1;
            entry.alignment = 2;
            const double pixels = measurer.Width(FontFromPixels(link.font), value->GetText() + QLatin1Char('X'));
            entry.width = static_cast<int>(std::lround(kMeasuredWidth * pixels));
            format.fields[name] = entry;
        }
    return true;
}

bool CNetCtrl::GetFormatHandle(const CNetFormat& format, int& handle)
{
    if (auto cached = m_formatCache.find(format); cached != m_formatCache.end()) {
        handle = cached->second;
        return true;
    }
    CNodeLayout layout;
    if (!format.layout.isEmpty() && !layout.Parse(format.layout)) {
        handle = 0;
        return Fail("CNetCtrl::GetFormatHandle", QStringLiteral("Failed to set the format layout"));
    }
    handle =
        m_chart.AddFormat(netplan::PlaceFields(format, layout, [this](int colour) { return GetColorIndex(colour); }));
    m_formatCache.emplace(format, handle);
    return true;
}

bool CNetCtrl::GetHighlightHandle(const CNetHighlight& highlight, int& handle)
{
    if (auto cached = m_highlightCache.find(highlight); cached != m_highlightCache.end()) {
        handle = cached->second;
        return true;
    }
    handle =
        m_chart.AddHighlight(netplan::PlaceHighlight(highlight, [this](int colour) { return GetColorIndex(colour); }));
    m_highlightCache.emplace(highlight, handle);
    return true;
}

int CNetCtrl::GetColorIndex(int colour)
{
    // The sixteen named colours (0xBBGGRR) at their fixed places.
    static const std::map<int, int> named = {{0xFFFFFF, 1}, {0xFF0000, 2}, {0x0000FF, 3}, {0xFF00FF, 4}, {0x00FF00, 5},
        {0xFFFF00, 6}, {0x00FFFF, 7}, {0x000000, 8}, {0x808080, 9}, {0x800000, 10}, {0x000080, 11}, {0x800080, 12},
        {0x008000, 13}, {0x808000, 14}, {0x008080, 15}, {0xC0C0C0, 16}};
    if (colour < 0)
        return 0;
    if (auto fixed = named.find(colour); fixed != named.end())
        return fixed->second;
    if (auto cached = m_colorCache.find(colour); cached != m_colorCache.end())
        return cached->second;
    const int index = 17 + static_cast<int>(m_colorCache.size());
    m_chart.SetColor(index, ColorFromRef(colour));
    m_colorCache.emplace(colour, index);
    return index;
}
