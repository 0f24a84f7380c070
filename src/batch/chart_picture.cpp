// Business charts as script pictures: the definition of that name for the snapshot's display, built over the
// snapshot and written as an image. A line chart's virtual columns join the snapshot first.
#include "batch/bif_parser.h"
#include "batch/run_state.h"
#include "batch/script_pictures.h"

#include "charts/bar_chart.h"
#include "charts/chart_image.h"
#include "charts/line_chart.h"
#include "charts/pie_chart.h"
#include "charts/virtual_columns.h"
#include "config/cfg.h"
#include "foundation/log.h"

namespace {

// A line chart's virtual columns live in the snapshot only while its picture is made.
class VirtualColumnsOf {
public:
    explicit VirtualColumnsOf(CBifData* snapshot) : m_snapshot(snapshot) { }
    ~VirtualColumnsOf() { Remove(m_snapshot); }
    VirtualColumnsOf(const VirtualColumnsOf&) = delete;
    VirtualColumnsOf& operator=(const VirtualColumnsOf&) = delete;
    static void Remove(CBifData* snapshot)
    {
        if (!snapshot)
            return;
        if (snapshot->m_pTcpHPSayLegend)
            for (int column : snapshot->m_setVirtualColumns)
                snapshot->m_pTcpHPSayLegend->m_mapLegend.erase(column);
        snapshot->RemoveVirtualColumns();
        snapshot->m_setVirtualColumns.clear();
        snapshot->m_nBaseRowLength = 0;
    }

private:
    CBifData* m_snapshot;
};

class ChartPicture : public ScriptPicture {
public:
    ChartPicture(std::unique_ptr<charts::ChartBase> chart, bool batch, CBifData* virtualColumns = nullptr)
        : m_columns(virtualColumns), m_chart(std::move(chart)), m_batch(batch)
    {
    }
    ScriptImage Export(
        const QString& extension, const QString& target, bool targetIsFile, const ScriptImageSize& size) override
    {
        LoggedBoxes boxes(m_batch);
        ScriptImage image;
        const charts::ChartImageResult written =
            charts::ExportChart(m_chart->Chart(), size.chart, extension, target, targetIsFile, image.message);
        image.path = written.path;
        image.width = written.width;
        image.height = written.height;
        return image;
    }

private:
    VirtualColumnsOf m_columns;  // removed after the chart that reads them
    std::unique_ptr<charts::ChartBase> m_chart;
    bool m_batch;
};

template <class R> const R* FindDefinition(const PictureRequest& request, const ChartMap<R>& map)
{
    const CTcpHPTPnl* table = request.snapshot.GetTPnl();
    const R* found = table ? FindChart(map, table->DSPL_NAME, request.chartName) : nullptr;
    if (!found) {
        request.statement.Error(QStringLiteral("requested chart was not found: "), request.chartName);
        request.reported = true;
    }
    return found;
}

std::unique_ptr<ScriptPicture> Built(
    std::unique_ptr<charts::ChartBase> chart, const PictureRequest& request, CBifData* virtualColumns = nullptr)
{
    const bool batch = request.statement.m_pParser->m_nBatch != 0;
    LoggedBoxes boxes(batch);
    if (!chart->BuildChart()) {
        VirtualColumnsOf::Remove(virtualColumns);
        return nullptr;
    }
    return std::make_unique<ChartPicture>(std::move(chart), batch, virtualColumns);
}

}  // namespace

void RegisterChartPictures(const CCfg& cfg)
{
    const ChartLibrary& library = cfg.m_usr.charts;
    RegisterScriptPicture(
        PictureKind::LineChart, [&library](const PictureRequest& request) -> std::unique_ptr<ScriptPicture> {
            const ChartLineDefinition* definition = FindDefinition(request, library.line);
            if (!definition)
                return nullptr;
            auto chart = std::make_unique<CLineChart>(&request.snapshot, definition);
            CBifData& snapshot = request.snapshot;
            VirtualColumnsOf::Remove(&snapshot);
            if (definition->data && !definition->data->virtual_columns.empty() && snapshot.m_pTcpHPTPnl &&
                snapshot.m_rows) {
                std::list<VirtualColumnRecord> columns = definition->data->virtual_columns;
                if (!charts::AddVirtualColumns(*snapshot.m_pTcpHPTPnl, snapshot.m_pTcpHPSayLegend.get(),
                        *snapshot.m_rows, columns, &snapshot.m_setVirtualColumns, &snapshot.m_nBaseRowLength))
                    return nullptr;
            }
            return Built(std::move(chart), request, &snapshot);
        });
    RegisterScriptPicture(
        PictureKind::PieChart, [&library](const PictureRequest& request) -> std::unique_ptr<ScriptPicture> {
            const ChartPieDefinition* definition = FindDefinition(request, library.pie);
            return definition ? Built(std::make_unique<CPieChart>(&request.snapshot, definition), request) : nullptr;
        });
    for (const auto& [kind, map] :
        {std::pair(PictureKind::VBarChart, &library.vbar), std::pair(PictureKind::HBarChart, &library.hbar)})
        RegisterScriptPicture(kind, [map](const PictureRequest& request) -> std::unique_ptr<ScriptPicture> {
            const ChartBarDefinition* definition = FindDefinition(request, *map);
            return definition ? Built(std::make_unique<CBarChart>(&request.snapshot, definition), request) : nullptr;
        });
}
