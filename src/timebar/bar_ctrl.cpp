#include "timebar/bar_ctrl.h"
#include "timebar/bar_hist_info.h"
#include "timebar/bar_smf.h"

#include "timebar/bar_renderer.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"

#include <algorithm>
#include <set>

using namespace timebar;

const QString CBarCtrl::kFailedToCreate = QStringLiteral("Failed to create the netplan control.");
const QString CBarCtrl::kDefinitionNotFound =
    QStringLiteral("The setting of this graphical display was not found. Please make sure that you are using the "
                   "latest version of the application.");
const QString CBarCtrl::kUnknownClass = QStringLiteral("Unknown class requested");
const QString CBarCtrl::kFailedToAllocate = QStringLiteral("Failed to allocate resources.");

namespace {

const char* const kFile = "BarCtrl";

std::map<QString, CBarCtrl::Factory>& Kinds()
{
    static std::map<QString, CBarCtrl::Factory> kinds {{CBarCtrl::kSmfClass, &CBarCtrlGraphSmfJobruntimes::Create}};
    return kinds;
}

}  // namespace

std::unique_ptr<CBarCtrl> CBarCtrl::CreateInstance(
    BarCtrlHost* host, const ResultSource* source, const QString& barClass)
{
    if (barClass.isEmpty())
        return std::make_unique<CBarCtrl>(host, source);
    if (const auto kind = Kinds().find(barClass); kind != Kinds().end())
        return kind->second(host, source);
    CQoTools::MessageBoxError(kUnknownClass + QStringLiteral(": ") + barClass);
    CLog::Process().Trace(QStringLiteral("failed to create the barctrl"), kFile, "CBarCtrl::CreateInstance", __LINE__);
    return nullptr;
}

void CBarCtrl::RegisterKind(const QString& barClass, Factory factory) { Kinds()[barClass] = factory; }

CBarCtrl::CBarCtrl(BarCtrlHost* host, const ResultSource* source) : m_host(host), m_source(source)
{
    m_instance = m_host ? m_host->TakeObjectNumber() : 0;
}

CBarCtrl::~CBarCtrl() = default;

const SharedRows& CBarCtrl::GetResultLines() const
{
    static const SharedRows none;
    return m_sorted ? *m_sorted : m_source ? m_source->GetLines() : none;
}

int CBarCtrl::GetDisplayVersion() const { return m_source ? m_source->GetDisplayVersion() : 0; }
const CTcpHPTPnl* CBarCtrl::GetTablePanel() const { return m_source ? m_source->GetTPnl() : nullptr; }
const CTcpHPSayLegend* CBarCtrl::GetLegend() const { return m_source ? m_source->GetLegend() : nullptr; }
const CTcpHPLnCmd* CBarCtrl::GetLineCommands() const { return m_source ? m_source->GetLnCmd() : nullptr; }

bool CBarCtrl::Fail(const char* method, const QString& trace, bool box) const
{
    CLog::Process().Trace(trace, kFile, method, __LINE__);
    if (box)
        CQoTools::MessageBoxError(kFailedToAllocate);
    return false;
}

void CBarCtrl::Clear()
{
    m_tab.Layout(nullptr, 0, {});
    m_createInfo.reset();
    m_selection.reset();
    m_timeLineOn = false;
    m_zoom = 0;
}

void CBarCtrl::InitAll()
{
    static const char* const kMethod = "CBarCtrl::InitAll";
    if (m_host)
        m_host->BeginBusy();
    m_initialized = false;
    Clear();
    m_sorted.reset();
    auto fail = [&]() {
        Fail(kMethod, QString());
        if (m_host)
            m_host->EndBusy();
    };
    if (!LoadDefinition())
        return fail();
    for (const auto& [pos, column] : m_definition.column_names)
        m_columns.emplace(pos, column.db_name);
    // A chart needs its table and its time scale; a definition without either cannot be built.
    if (!m_definition.table || !m_definition.area) {
        Fail(kMethod, QStringLiteral("The bar definition has no table or no area part"), true);
        return fail();
    }
    auto info = AllocEmptyCreateInfo();
    if (!info)
        return fail();
    int64_t span = 0;
    info->tab = AllocTabCreateInfo(span);
    if (!info->tab)
        return fail();
    info->area = AllocAreaCreateInfo(span);
    if (!info->area)
        return fail();
    if (m_definition.histogram && !(info->hist = AllocHistCreateInfo()))
        return fail();
    CBarArea::CAreaCreateInfo& area = *info->area;
    area.InitTimeRange(info->tab.get());
    area.scale.dataStart = area.scale.start;
    area.scale.dataEnd = area.scale.end;
    area.scale.FitScale(area.scale.unit, 800);
    info->percentWidth = std::clamp(info->percentWidth, 0, 100);
    info->percentHeight = info->hist ? std::clamp(info->percentHeight, 0, 100) : 100;
    m_createInfo = std::move(info);
    m_zoom = area.scale.GetZoom();
    LayOut(96);
    m_legend.styles = m_definition.area->bar_styles;
    m_legend.columns = m_definition.column_names;
    m_initialized = true;
    if (m_host)
        m_host->EndBusy();
    LogRenderingCompleted();
}

std::unique_ptr<CBarHistCreateInfo> CBarCtrl::AllocHistCreateInfo() { return timebar::MakeHistInfo(m_definition); }

bool CBarCtrl::LoadDefinition()
{
    const CTcpHPTPnl* table = GetTablePanel();
    const QString graphId = table ? table->DSPL_NAME : QString();
    if (!m_host || !m_host->Config().HasDefinition(graphId, GetDisplayVersion())) {
        CQoTools::MessageBoxError(kDefinitionNotFound);
        return false;
    }
    m_definition = m_host->Config().GetBarchartDef(graphId, GetDisplayVersion());
    return true;
}

std::unique_ptr<CBarCtrl::CBarCtrlCreateInfo> CBarCtrl::AllocEmptyCreateInfo()
{
    auto info = std::make_unique<CBarCtrlCreateInfo>();
    if (m_definition.table) {
        info->percentHeight = m_definition.table->percent_height;
        info->percentWidth = m_definition.table->percent_width;
    }
    info->noTable = !m_definition.table;
    info->valid = true;
    return info;
}

std::unique_ptr<CBarArea::CAreaCreateInfo> CBarCtrl::AllocAreaCreateInfo(int64_t spanMs)
{
    const auto& area = *m_definition.area;
    auto info = std::make_unique<CBarArea::CAreaCreateInfo>();
    info->bgcolor = area.bgcolor;
    info->selColor = area.sel_color;
    info->topBgcolor = area.bgcolor_ruler_top;
    info->topTxcolor = area.txcolor_ruler_top;
    info->topFont = CBarTab::FontSpec::From(area.font_ruler_top);
    info->bottomBgcolor = area.bgcolor_ruler_bottom;
    info->bottomTxcolor = area.txcolor_ruler_bottom;
    info->bottomFont = CBarTab::FontSpec::From(area.font_ruler_bottom);
    info->rulerLncolor = area.lncolor;
    info->gridLncolor = area.gridline_color;
    const int lntype = area.gridline_lntype;
    info->gridPenStyle = !area.gridline ? -1 : lntype == 2 ? 1 : lntype == 3 ? 2 : lntype == 4 ? 3 : 0;
    info->sort = area.sort;
    info->scale.unit = TimeScale::UnitForSpan(spanMs);
    return info;
}

void CBarArea::CAreaCreateInfo::InitTimeRange(const CBarTab::CTabCreateInfo* table)
{
    BarTime start = NoStartYet(), end = NoEndYet();
    // Read in place: a conditional between the groups and an empty list would copy every group.
    if (table)
        for (const auto& group : table->groups)
            for (const auto& bar : group.bars)
                if (bar.user.startValid && bar.user.endValid) {
                    start.ms = std::min(start.ms, bar.user.startMs);
                    end.ms = std::max(end.ms, bar.user.endMs);
                }
    if (start.ms > end.ms) {
        start = Now();
        end = start + kMsPerDay;
    }
    scale.start = start;
    scale.end = end;
}

bool CBarCtrl::GetRecordData(QByteArrayView row, const std::map<int, QString>& columns, CRecordData& record)
{
    if (ReadRecordData(row, columns, record))
        return true;
    ReportRecordFailure();
    return false;
}

bool CBarCtrl::ReadRecordData(QByteArrayView row, const std::map<int, QString>& columns, CRecordData& record) const
{
    const CTcpHPTPnl* table = m_recordTable ? &*m_recordTable : GetTablePanel();
    return table && CRecordData::Create(record, row, *table, columns, true);
}

void CBarCtrl::ReportRecordFailure()
{
    CLog::Process().Trace(QStringLiteral("Failed to get record data"), kFile, "CBarCtrl::GetRecordData", __LINE__);
    CQoTools::MessageBoxError(kFailedToCreate);
}

void CBarCtrl::LogRenderingCompleted() { CLog::Process().Info(QStringLiteral("Barchart Rendering completed"), 1020); }

QString CBarCtrl::CellText(int row, int cell) const { return CellFormatter(*this, cell).Text(row); }

CBarCtrl::CellFormatter::CellFormatter(const CBarCtrl& ctrl, int cell) : m_ctrl(ctrl)
{
    const TabInfo* info = ctrl.Table();
    const CTcpHPTPnl* table = ctrl.GetTablePanel();
    if (!info || !table || cell < 0 || cell >= int(info->cellColumns.size()))
        return;
    m_column = table->Column(info->cellColumns[cell]);
    if (!m_column)
        return;
    m_field = CRecordData::MakeField(*m_column);
    m_moment = dynamic_cast<const CRecordData::CTimestampField*>(m_field.get());
    if (const auto name = ctrl.m_columns.find(info->cellColumns[cell]); name != ctrl.m_columns.end())
        m_name = &name->second;
}

bool CBarCtrl::CellFormatter::Cut(int row, QByteArrayView& cut) const
{
    const auto& lines = m_ctrl.GetResultLines();
    if (!m_field || row < 0 || size_t(row) >= lines.size())
        return false;
    const std::string_view bytes = lines.Row(size_t(row));
    const qsizetype start = m_column->START - 1;
    cut = {};
    if (start >= 0 && m_column->LEN > 0 && start + m_column->LEN <= qsizetype(bytes.size()))
        cut = QByteArrayView(bytes.data() + start, m_column->LEN);
    while (!cut.isEmpty() && cut.back() == ' ')
        cut.chop(1);
    return true;
}

bool CBarCtrl::CellFormatter::Read(QByteArrayView cut)
{
    if (!m_field->CreateFromCell(cut))
        return false;
    if (m_name)
        m_ctrl.PrepareCell(*m_name, *m_field);
    return true;
}

QString CBarCtrl::CellFormatter::Text(int row)
{
    QByteArrayView cut;
    return Cut(row, cut) && Read(cut) ? m_field->GetText() : QString();
}

qsizetype CBarCtrl::CellFormatter::Length(int row)
{
    QByteArrayView cut;
    if (!Cut(row, cut))
        return 0;
    if (!m_moment) {
        // A cell's text follows from its bytes alone: a column's values repeat, and each is formatted once.
        const std::string_view bytes(cut.data(), size_t(cut.size()));
        if (const auto known = m_cells.find(bytes); known != m_cells.end())
            return known->second;
        const qsizetype length = Read(cut) ? m_field->GetText().trimmed().size() : 0;
        if (m_cells.size() < kMostCells)
            m_cells.emplace(std::string(bytes), length);
        return length;
    }
    if (!Read(cut))
        return 0;
    const int fraction = m_moment->m_fraction > 5999999 ? 2 : m_moment->m_fraction > 2999999 ? 1 : 0;
    const std::array<int, 6> shape {m_moment->m_nFormat, m_moment->HasValue() ? 1 : 0,
        m_moment->m_date.isValid() ? 1 : 0, m_moment->m_time.isValid() ? 1 : 0, fraction,
        int(m_moment->m_digits.size())};
    const auto [known, added] = m_lengths.try_emplace(shape, 0);
    if (added)
        known->second = m_field->GetText().trimmed().size();
    return known->second;
}

void CBarCtrl::SetZoom(int level)
{
    if (!m_createInfo || !m_createInfo->area || level == m_zoom)
        return;
    m_zoom = std::clamp(level, 1, 100);
    m_createInfo->area->scale.SetZoom(m_zoom);
}

void CBarCtrl::SetScaleUnit(Unit unit, int width)
{
    if (!m_createInfo || !m_createInfo->area)
        return;
    TimeScale& scale = m_createInfo->area->scale;
    const int before = m_zoom;
    scale.FitScale(unit, width);
    m_zoom = scale.GetZoom();
    scale.SetZoom(m_zoom);
    if (m_zoom != before)
        emit ZoomChanged(m_zoom);
}

void CBarCtrl::LayOut(double dpi)
{
    if (!HasTableAndArea())
        return;
    m_layoutDpi = dpi;
    m_tab.Layout(Table(), CBarRenderer::RulerHeight(*Area(), dpi),
        [dpi](const CBarTab::FontSpec& font) { return CBarRenderer::LineHeight(font, dpi); });
    m_legend.bar_height = m_tab.LineStep();
}

int CBarCtrl::ShowRow(int row)
{
    TabInfo* info = Table();
    if (!info)
        return -1;
    for (size_t g = 0; g < info->groups.size(); ++g)
        for (const auto& line : info->groups[g].lines)
            if (line.user.row == row) {
                m_tab.SetExpanded(int(g), true);
                return m_tab.RowOfResultRow(row);
            }
    return -1;
}

std::vector<int> CBarCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    const TabInfo* info = Table();
    if (!info || !m_selection || m_selection->dragging)
        return rows;
    const int64_t from = std::min(m_selection->start.ms, m_selection->end.ms);
    const int64_t to = std::max(m_selection->start.ms, m_selection->end.ms);
    // Dates within half a second of each other are equal; so a bar ending just before the span meets it.
    auto le = [](int64_t a, int64_t b) { return a < b + 500; };
    auto ge = [](int64_t a, int64_t b) { return a > b - 500; };
    // The four forms kept apart: a bar that ends before it starts still meets a span lying within it.
    auto meets = [&](int64_t s, int64_t e) {
        return (le(s, from) && ge(e, to)) || (ge(s, from) && le(e, to)) || (ge(s, from) && le(s, to)) ||
            (ge(e, from) && le(e, to));
    };
    for (const auto& group : info->groups)
        for (const auto& line : group.lines) {
            const auto* bars = group.BarsOf(line);
            for (uint32_t i = 0, count = group.BarCount(line); i < count; ++i)
                if (bars[i].user.startValid && bars[i].user.endValid &&
                    meets(bars[i].user.startMs, bars[i].user.endMs)) {
                    rows.push_back(line.user.row);
                    break;
                }
        }
    return rows;
}

namespace {

// The field names of a compiled condition, walked without recursion.
void AddNames(const CLogExpr& expr, std::set<QString>& names)
{
    std::vector<const CLogExpr::CNode*> open {expr.m_tree.get()};
    while (!open.empty()) {
        const CLogExpr::CNode* node = open.back();
        open.pop_back();
        if (!node)
            continue;
        if (const auto* value = dynamic_cast<const CLogExpr::CNodeVal*>(node)) {
            if (value->m_leftKind == CLogExpr::TIdent)
                names.insert(value->m_left);
            if (value->m_rightKind == CLogExpr::TIdent)
                names.insert(value->m_right);
        } else if (const auto* junction = dynamic_cast<const CLogExpr::CNodeLog*>(node)) {
            for (const auto& child : junction->m_children)
                open.push_back(child.get());
        }
    }
}

}  // namespace

std::map<int, QString> CBarCtrl::BuildColumns() const
{
    std::set<QString> names;
    const auto& table = *m_definition.table;
    names.insert(table.group_by.begin(), table.group_by.end());
    for (const auto& group : table.groups)
        AddNames(group.expr, names);
    for (const auto& line : table.data_lines) {
        AddNames(line.expr, names);
        for (const auto& bar : line.bars) {
            AddNames(bar.expr, names);
            for (const QString* column : {&bar.start_time, &bar.end_time, &bar.duration})
                if (!column->isEmpty())
                    names.insert(*column);
        }
    }
    std::map<int, QString> columns;
    for (const auto& [pos, name] : m_columns)
        if (names.count(name))
            columns.emplace(pos, name);
    return columns;
}
