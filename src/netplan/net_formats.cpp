// Formats: choosing a node or link definition for a row, resolving it into a CNetFormat, and making each
// distinct format, highlight and colour once per chart.

#include "netplan/net_ctrl.h"

#include "foundation/log.h"

#include <cmath>

using netplan::ChartField;
using netplan::ChartFormat;
using netplan::ChartHighlight;

namespace {

// How much wider than its text a measured field is, in 1/100 mm per pixel.
constexpr int kMeasuredWidth = 45;
// Room above and below a field's lines, as a share of one line.
constexpr double kFieldPadding = 0.2;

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

LogFont InPoints(LogFont font)
{
    font.height = PixelsToPoints(font.height);
    return font;
}

Qt::Alignment AlignmentOf(int code)
{
    return code == 2 ? Qt::AlignHCenter : code == 3 ? Qt::AlignRight : Qt::AlignLeft;
}

// The height of `lines` lines of a font as the scene draws it (its point size in 1/100 mm).
double LinesHeight(TextMeasurer& measurer, const LogFont& points, int lines)
{
    QFont reference = FontFromPixels(points);
    reference.setPixelSize(100);
    const double perPoint = measurer.LineSpacing(reference) / 100.0;
    return std::max(1, lines) * perPoint * std::max(1, points.height) * netkit::kUnitsPerPoint;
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
    format = CNetFormat();
    format.id = node.id;
    format.kind = 1;
    format.shadow = node.shadow;
    format.visible = node.visible;
    format.textColor = node.txcolor;
    format.alignment = node.halign;
    format.font = InPoints(node.font);
    format.lines = node.lines;
    format.shape = node.shape;
    format.width = node.width;
    format.layout = node.layout.GetText();
    format.highlight.lineColor = node.lncolor;
    format.highlight.backColor = node.bgcolor;
    format.highlight.thickness = node.thickness;
    format.highlight.strikeThrough = node.strike_through;
    format.highlight.lineType = GetRowNumber(record) != 0 ? 2 : node.lntype;
    if (!format.visible)
        return true;
    // Every field of the layout has a format; one the definition lacks is made from the node's own values.
    std::map<QString, Netplan::_FIELD> fields = node.fields;
    for (const QString& name : node.layout.GetFieldNames())
        if (!fields.count(name))
            fields[name] = node.FieldFromNode(name);
    for (const auto& [name, field] : fields) {
        CNetFieldFormat entry;
        entry.font = InPoints(field.font);
        entry.backColor = field.bgcolor == node.bgcolor ? -1 : field.bgcolor;
        entry.textColor = field.txcolor;
        entry.lines = field.lines;
        entry.alignment = field.halign;
        if (field.width > 0) {
            entry.width = field.width * 100;
        } else {
            const CRecordData::CField* value = record.GetField(name);
            if (!value)
                return Fail("CNetCtrl::GetNodeFormat", QStringLiteral("Failed to find data field: ") + name);
            const double pixels = measurer.Width(FontFromPixels(field.font), value->GetText() + QLatin1Char('X'));
            entry.width = static_cast<int>(std::lround(kMeasuredWidth * pixels));
        }
        format.fields[name] = entry;
    }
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
    const Netplan::_LINK& link = m_def.links[chosen];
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
    for (const QStringList& row : link.layout.m_rows)
        for (const QString& name : row) {
            if (format.fields.count(name))
                continue;
            const CRecordData::CField* value = record.GetField(name);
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
    TextMeasurer measurer;
    ChartFormat chart;
    chart.shape = netkit::shapeFromId(format.shape);
    chart.shadow = format.shadow != 0;
    // Rows top to bottom, fields side by side; each row is stretched to the widest.
    struct Cell {
        QString name;
        const CNetFieldFormat* field;
        double height;
    };
    std::vector<std::vector<Cell>> rows;
    double width = 0;
    for (const QStringList& names : layout.m_rows) {
        std::vector<Cell> row;
        double rowWidth = 0;
        for (const QString& name : names) {
            auto field = format.fields.find(name);
            if (field == format.fields.end())
                continue;
            const double height =
                LinesHeight(measurer, field->second.font, field->second.lines) * (1 + 2 * kFieldPadding);
            row.push_back({name, &field->second, height});
            rowWidth += field->second.width;
        }
        if (!row.empty()) {
            width = std::max(width, rowWidth);
            rows.push_back(std::move(row));
        }
    }
    double top = 0;
    for (const auto& row : rows) {
        double rowWidth = 0, rowHeight = 0;
        for (const Cell& cell : row) {
            rowWidth += cell.field->width;
            rowHeight = std::max(rowHeight, cell.height);
        }
        const double stretch = rowWidth > 0 ? width / rowWidth : 1;
        double left = 0;
        for (const Cell& cell : row) {
            ChartField field;
            field.name = cell.name;
            field.entry = 2 + static_cast<int>(std::distance(format.fields.begin(), format.fields.find(cell.name)));
            field.rect = QRectF(left, top, cell.field->width * stretch, rowHeight);
            field.font = FontFromPoints(cell.field->font);
            field.textColor = GetColorIndex(cell.field->textColor);
            field.backColor = cell.field->backColor >= 0 && cell.field->backColor != format.highlight.backColor
                ? GetColorIndex(cell.field->backColor)
                : 0;
            field.alignment = AlignmentOf(cell.field->alignment);
            left += field.rect.width();
            chart.fields.push_back(field);
        }
        top += rowHeight;
    }
    if (rows.empty()) {
        // A node without fields still needs a body to be seen and clicked.
        const double line = LinesHeight(measurer, format.font, 1);
        width = line * 3;
        top = line * (1 + 2 * kFieldPadding);
    }
    chart.box = QSizeF(width, top);
    chart.bounds = netkit::shapeBounds(chart.shape, QRectF(QPointF(0, 0), chart.box)).size();
    handle = m_chart.AddFormat(std::move(chart));
    m_formatCache.emplace(format, handle);
    return true;
}

bool CNetCtrl::GetHighlightHandle(const CNetHighlight& highlight, int& handle)
{
    if (auto cached = m_highlightCache.find(highlight); cached != m_highlightCache.end()) {
        handle = cached->second;
        return true;
    }
    ChartHighlight chart;
    chart.lineColor = GetColorIndex(highlight.lineColor);
    chart.backColor = GetColorIndex(highlight.backColor);
    chart.thickness = highlight.thickness;
    chart.strikeThrough = highlight.strikeThrough != 0;
    chart.lineType = highlight.lineType >= 1 && highlight.lineType <= 4 ? highlight.lineType : 1;
    handle = m_chart.AddHighlight(chart);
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
