#include "netplan/net_sample.h"

#include "netkit/net_renderer.h"

#include <cmath>

namespace netplan {

namespace {

// Room above and below a field's lines, as a share of one line.
constexpr double kFieldPadding = 0.2;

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

bool ResolveNodeFormat(TextMeasurer& measurer, const CCfg::_DEF::_NETPLAN::_NODE& node, const CRecordData& record,
    bool dashed, bool pixelFonts, CNetFormat& format, QString& missing)
{
    const auto size = [pixelFonts](const LogFont& font) { return pixelFonts ? InPoints(font) : font; };
    format = CNetFormat();
    format.id = node.id;
    format.kind = 1;
    format.shadow = node.shadow;
    format.visible = node.visible;
    format.textColor = node.txcolor;
    format.alignment = node.halign;
    format.font = size(node.font);
    format.lines = node.lines;
    format.shape = node.shape;
    format.width = node.width;
    format.layout = node.layout.GetText();
    format.highlight.lineColor = node.lncolor;
    format.highlight.backColor = node.bgcolor;
    format.highlight.thickness = node.thickness;
    format.highlight.strikeThrough = node.strike_through;
    format.highlight.lineType = dashed ? 2 : node.lntype;
    if (!format.visible)
        return true;
    // Every field of the layout has a format; one the definition lacks is made from the node's own values.
    std::map<QString, CCfg::_DEF::_NETPLAN::_FIELD> fields = node.fields;
    for (const QString& name : node.layout.GetFieldNames())
        if (!fields.count(name))
            fields[name] = node.FieldFromNode(name);
    for (const auto& [name, field] : fields) {
        CNetFieldFormat entry;
        entry.font = size(field.font);
        entry.backColor = field.bgcolor == node.bgcolor ? -1 : field.bgcolor;
        entry.textColor = field.txcolor;
        entry.lines = field.lines;
        entry.alignment = field.halign;
        if (field.width > 0) {
            entry.width = field.width * 100;
        } else {
            const CRecordData::CField* value = record.GetField(name);
            if (!value) {
                missing = name;
                return false;
            }
            // Widths are measured at 96 dpi, where a size in points is a third larger in pixels.
            LogFont measured = field.font;
            if (!pixelFonts)
                measured.height = static_cast<int>(std::lround(measured.height * 96.0 / 72.0));
            const double pixels = measurer.Width(FontFromPixels(measured), value->GetText() + QLatin1Char('X'));
            entry.width = static_cast<int>(std::lround(kMeasuredWidth * pixels));
        }
        format.fields[name] = entry;
    }
    return true;
}

ChartFormat PlaceFields(const CNetFormat& format, const CNodeLayout& layout, const ColourIndex& colour)
{
    TextMeasurer measurer;
    ChartFormat chart;
    chart.shape = netkit::shapeFromId(format.shape);
    chart.shadow = format.shadow != 0;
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
        double rowHeight = 0;
        for (const Cell& cell : row)
            rowHeight = std::max(rowHeight, cell.height);
        double left = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            const Cell& cell = row[i];
            ChartField field;
            field.name = cell.name;
            field.entry = 2 + static_cast<int>(std::distance(format.fields.begin(), format.fields.find(cell.name)));
            // Every row ends at the box's right edge: its last field takes what is left.
            const double fieldWidth = i + 1 == row.size() ? width - left : cell.field->width;
            field.rect = QRectF(left, top, fieldWidth, rowHeight);
            field.font = FontFromPoints(cell.field->font);
            field.textColor = colour(cell.field->textColor);
            field.backColor = cell.field->backColor >= 0 && cell.field->backColor != format.highlight.backColor
                ? colour(cell.field->backColor)
                : 0;
            field.alignment = AlignmentOf(cell.field->alignment);
            left += fieldWidth;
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
    return chart;
}

ChartHighlight PlaceHighlight(const CNetHighlight& highlight, const ColourIndex& colour)
{
    ChartHighlight chart;
    chart.lineColor = colour(highlight.lineColor);
    chart.backColor = colour(highlight.backColor);
    chart.thickness = highlight.thickness;
    chart.strikeThrough = highlight.strikeThrough != 0;
    chart.lineType = highlight.lineType >= 1 && highlight.lineType <= 4 ? highlight.lineType : 1;
    return chart;
}

// The chart draws 0.2 mm per unit of thickness.
double LinePoints(int thickness) { return std::max(1, thickness) * 20 / netkit::kUnitsPerPoint; }

netkit::LineType LineTypeOf(int code)
{
    switch (code) {
    case 2:
        return netkit::LineType::Dashed;
    case 3:
        return netkit::LineType::Dotted;
    case 4:
        return netkit::LineType::DashDotted;
    default:
        return netkit::LineType::Solid;
    }
}

netkit::NodeLook LookOf(const NetChart& chart, int format, int highlight, const DataContainer& data)
{
    netkit::NodeLook look;
    if (highlight) {
        const ChartHighlight& h = chart.Highlight(highlight);
        look.fill = chart.Color(h.backColor);
        look.line = chart.Color(h.lineColor);
        look.lineType = LineTypeOf(h.lineType);
        look.lineWidth = LinePoints(h.thickness);
        look.strikeThrough = h.strikeThrough;
    }
    if (!format)
        return look;
    const ChartFormat& f = chart.Format(format);
    look.shadow = f.shadow;
    look.box = f.box;
    look.fields.reserve(f.fields.size());
    for (const ChartField& field : f.fields) {
        netkit::TextField text;
        text.rect = field.rect;
        text.text = data.Entry(field.entry);
        text.font = field.font;
        text.color = chart.Color(field.textColor);
        text.background = field.backColor ? chart.Color(field.backColor) : QColor(Qt::transparent);
        text.alignment = field.alignment;
        look.fields.push_back(std::move(text));
    }
    return look;
}

QString SampleFieldText(
    const QString& field, const std::map<QString, QString>& labels, const CCfg::_DEF::_COLUMNS& columns)
{
    if (const auto label = labels.find(field); label != labels.end() && !label->second.isEmpty())
        return label->second;
    for (const auto& [position, column] : columns)
        if (column.db_name == field)
            return column.dspl_name.isEmpty() ? field : column.dspl_name;
    return field;
}

std::optional<NodeSample> MakeNodeSample(const CCfg::_DEF::_NETPLAN::_NODE& node, const std::vector<QStringList>& rows,
    const std::function<QString(const QString&)>& text, TextMeasurer& measurer)
{
    CCfg::_DEF::_NETPLAN::_NODE shown = node;
    shown.visible = 1;
    shown.layout.m_rows.clear();
    for (const QStringList& row : rows)
        if (!row.isEmpty())
            shown.layout.m_rows.push_back(row);
    shown.layout.BuildText();
    // Every field the node knows shows its text, so that any of them can be measured.
    CRecordData record;
    std::set<QString> names = shown.layout.GetFieldNames();
    for (const auto& [name, field] : node.fields)
        names.insert(name);
    for (const QString& name : names) {
        CRecordData::CStringField field;
        field.Create(text(name));
        record.AddField(name, field);
    }
    CNetFormat format;
    QString missing;
    if (!ResolveNodeFormat(measurer, shown, record, false, false, format, missing))
        return std::nullopt;
    NetChart chart;
    std::map<int, int> palette;
    const ColourIndex colour = [&chart, &palette](int value) {
        if (value < 0)
            return 0;
        auto [at, added] = palette.emplace(value, chart.PaletteSize());
        if (added)
            chart.SetColor(at->second, ColorFromRef(value));
        return at->second;
    };
    const int formatHandle = chart.AddFormat(PlaceFields(format, shown.layout, colour));
    const int highlightHandle = chart.AddHighlight(PlaceHighlight(format.highlight, colour));
    DataContainer data;
    int entry = 2;
    for (const auto& [name, field] : format.fields)
        data.Set(entry++, text(name));

    NodeSample sample;
    sample.shape = chart.Format(formatHandle).shape;
    sample.bounds = chart.Format(formatHandle).bounds;
    sample.look = LookOf(chart, formatHandle, highlightHandle, data);
    // Fields are placed row by row in layout order.
    const std::vector<ChartField>& placed = chart.Format(formatHandle).fields;
    size_t at = 0;
    for (int r = 0; r < static_cast<int>(shown.layout.m_rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(shown.layout.m_rows[r].size()) && at < placed.size(); ++c, ++at)
            sample.cells.push_back({placed[at].name, r, c, placed[at].rect, chart.Color(placed[at].textColor)});
    return sample;
}

}  // namespace netplan
