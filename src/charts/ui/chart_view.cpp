#include "charts/ui/chart_view.h"

#include "charts/bar_chart.h"
#include "charts/chart_image.h"
#include "charts/chart_texts.h"
#include "charts/chart_values.h"
#include "charts/line_chart.h"
#include "charts/pie_chart.h"
#include "charts/ui/chart_widget.h"
#include "foundation/image_file.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "plotkit/chart_renderer.h"
#include "tables/program_services.h"
#include "tables/ui/result_table_view.h"
#include "tables/ui/tab_view.h"
#include "tables/ui/view_printing.h"
#include "toolkit/icons.h"
#include "toolkit/printing.h"
#include "toolkit/result_data.h"

#include <QPrinter>
#include <QVBoxLayout>

namespace {

const QStringList kCommands = {QStringLiteral("ID_CHART_TABLE"), QStringLiteral("ID_CHART_FIT_ALL"),
    QStringLiteral("ID_CHART_SMALLER"), QStringLiteral("ID_CHART_BIGGER"), QStringLiteral("ID_CHART_ROTATE_LEFT"),
    QStringLiteral("ID_CHART_ROTATE_UP"), QStringLiteral("ID_CHART_ROTATE_RIGHT"),
    QStringLiteral("ID_CHART_ROTATE_DOWN"), QStringLiteral("ID_CHART_ROTATE_CENTRE"), QStringLiteral("ID_EXPORT"),
    QStringLiteral("ID_PRINT"), QStringLiteral("ID_FILE_PRINT_PREVIEW")};

const QString kImageFailed = QStringLiteral(
    "The bitmap couldn't been created. Please check the file name or make the image smaller and try again.");

// The chart on one page, on white, filling the printable area.
class ChartPrintSource : public PrintSource {
public:
    ChartPrintSource(const plotkit::Chart& chart, QString title) : m_chart(chart), m_title(std::move(title))
    {
        m_chart.background = Qt::white;
        m_chart.text = Qt::black;
        m_chart.grid = QColor(0xD0, 0xD0, 0xD0);
    }
    QString Title() const override { return m_title; }
    int Paginate(QPainter&, const QRect&) override { return 1; }
    void PaintPage(QPainter& painter, int, const QRect& area) override { plotkit::paint(painter, area, m_chart); }

private:
    plotkit::Chart m_chart;
    QString m_title;
};

template <class R> const R* DefinitionIn(const std::any& any) { return std::any_cast<R>(&any); }

}  // namespace

std::unique_ptr<ChartView> ChartView::Create(
    int kind, const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program)
{
    if (!payload.document)
        return nullptr;
    std::optional<Definition> definition;
    if (kind == KindLineChart) {
        if (const auto* line = DefinitionIn<ChartLineDefinition>(payload.chartDefinition))
            definition.emplace(*line);
    } else if (kind == KindPieChart) {
        if (const auto* pie = DefinitionIn<ChartPieDefinition>(payload.chartDefinition))
            definition.emplace(*pie);
    } else if (kind == KindBarChart) {
        if (const auto* bar = DefinitionIn<ChartBarDefinition>(payload.chartDefinition))
            definition.emplace(*bar);
    }
    if (!definition)
        return nullptr;
    return std::unique_ptr<ChartView>(new ChartView(kind, payload, std::move(*definition), host, program));
}

QIcon ChartView::Icon() const
{
    // The ribbon's picture of the chart kind, bars by the way they stand.
    if (m_kind == KindLineChart)
        return Icons::Get(QStringLiteral("chart_line"));
    if (m_kind == KindPieChart)
        return Icons::Get(QStringLiteral("chart_pie"));
    const auto* bars = std::get_if<ChartBarDefinition>(&m_definition);
    const bool lying = bars && bars->options && !bars->options->vertical;
    return Icons::Get(lying ? QStringLiteral("chart_bar_horizontal") : QStringLiteral("chart_bar_vertical"));
}

ChartView::ChartView(int kind, const documents::DocumentPayload& payload, Definition definition, ViewHost& host,
    ProgramServices& program)
    : m_kind(kind),
      m_document(payload.document),
      m_title(payload.title),
      m_number(NextObjectNumber()),
      m_host(host),
      m_program(program),
      m_definition(std::move(definition)),
      m_widget(std::make_unique<QWidget>())
{
    if (auto* line = std::get_if<ChartLineDefinition>(&m_definition)) {
        m_chart = std::make_unique<CLineChart>(m_document.get(), line);
        const CTcpHPTPnl* table = m_document->GetTPnl();
        const ColumnDescriptor* x = table && line->data ? charts::FindColumn(*table, line->data->x, true) : nullptr;
        const int numFormat = line->data ? line->data->num_format_x : 0;
        m_zoom.timeAxis =
            x && (CLineChart::IsTimeOfDayColumn(*x, numFormat) || CLineChart::IsTimeOrNumberColumn(*x, numFormat));
    } else if (auto* pie = std::get_if<ChartPieDefinition>(&m_definition)) {
        m_chart = std::make_unique<CPieChart>(m_document.get(), pie);
    } else {
        m_chart = std::make_unique<CBarChart>(m_document.get(), &std::get<ChartBarDefinition>(m_definition));
    }
    m_built = m_chart->BuildChart();
    if (!m_built)
        CQoTools::MessageBoxError(ChartText::BuildFailed());
    auto* layout = new QVBoxLayout(m_widget.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new ChartWidget(m_chart->Chart(), m_zoom, m_widget.get());
    layout->addWidget(m_view);
    Activated();
}

ChartView::~ChartView() = default;

QWidget* ChartView::Widget() { return m_widget.get(); }

void ChartView::Activated() { ShowActivated(m_host, DocumentStatusPanes(*m_document)); }

bool ChartView::ThreeD() const { return m_chart && m_chart->Chart().threeD; }

bool ChartView::HandlesCommand(const QString& id) const { return kCommands.contains(id); }

CommandState ChartView::CommandStatus(const QString& id) const
{
    if (!m_chart)
        return {};
    const bool pie = m_kind == KindPieChart, bars = m_kind == KindBarChart;
    const plotkit::Chart& chart = m_chart->Chart();
    // Flat bars may always fit or shrink; only the line chart ties both to its zoom factor.
    if (id == QLatin1String("ID_CHART_FIT_ALL"))
        return {bars ? !ThreeD() : !pie && m_zoom.factor != 0, false};
    if (id == QLatin1String("ID_CHART_SMALLER"))
        return {bars ? !ThreeD() : !pie && m_zoom.CanSmaller(), false};
    if (id == QLatin1String("ID_CHART_BIGGER"))
        return {!pie && !(bars && ThreeD()) && m_zoom.CanBigger(chart), false};
    if (id == QLatin1String("ID_CHART_ROTATE_LEFT") || id == QLatin1String("ID_CHART_ROTATE_RIGHT") ||
        id == QLatin1String("ID_CHART_ROTATE_CENTRE"))
        return {pie || (bars && ThreeD()), false};
    if (id == QLatin1String("ID_CHART_ROTATE_UP") || id == QLatin1String("ID_CHART_ROTATE_DOWN"))
        return {(pie || bars) && ThreeD(), false};
    return {true, false};
}

void ChartView::RunCommand(const QString& id)
{
    if (!m_chart)
        return;
    plotkit::Chart& chart = m_chart->Chart();
    if (id == QLatin1String("ID_CHART_TABLE"))
        return ShowTableOf(m_host, m_document, m_title);
    if (id == QLatin1String("ID_CHART_FIT_ALL"))
        m_zoom.FitAll(chart);
    else if (id == QLatin1String("ID_CHART_SMALLER"))
        m_zoom.Smaller(chart);
    else if (id == QLatin1String("ID_CHART_BIGGER"))
        m_zoom.Bigger(chart);
    else if (id == QLatin1String("ID_CHART_ROTATE_LEFT"))
        Turn('L');
    else if (id == QLatin1String("ID_CHART_ROTATE_UP"))
        Turn('U');
    else if (id == QLatin1String("ID_CHART_ROTATE_RIGHT"))
        Turn('R');
    else if (id == QLatin1String("ID_CHART_ROTATE_DOWN"))
        Turn('D');
    else if (id == QLatin1String("ID_CHART_ROTATE_CENTRE"))
        Turn('C');
    else if (id == QLatin1String("ID_EXPORT"))
        Export();
    else if (id == QLatin1String("ID_PRINT") || id == QLatin1String("ID_FILE_PRINT_PREVIEW"))
        Print(id == QLatin1String("ID_FILE_PRINT_PREVIEW"));
    m_view->Changed();
    m_host.Commands().Refresh(RefreshReason::Selection);
    m_view->setFocus();
}

void ChartView::Turn(char letter)
{
    if (m_kind == KindPieChart)
        charts::TurnPie(m_chart->Chart(), letter);
    else
        charts::TurnBars(m_chart->Chart(), letter);
}

void ChartView::Export()
{
    if (!m_view->isVisible())
        return;
    FileChoice choice;
    choice.caption = ChartText::ChooseOutputFile();
    choice.path = QStringLiteral("chart.png");
    choice.filters = {QStringLiteral("BMP - Windows Bitmap (*.bmp)"), QStringLiteral("JPG - JPEG (*.jpg)"),
        QStringLiteral("PNG - Portable Network Graphics (*.png)"), QStringLiteral("TIF - TIFF (*.tif)")};
    choice.defaultSuffix = QStringLiteral("png");
    choice.confirmOverwrite = false;
    choice.initialFilter = choice.filters[2];  // as the proposed name's extension says
    const QString path = Prompter::Process().ChooseSaveFile(choice);
    if (path.isEmpty())
        return;
    if (!CQoTools::RasterPictureTypeOfPath(path))
        return CQoTools::MessageBoxError(CQoTools::kUnsupportedPictureFormat);
    const QImage image = charts::RenderChart(m_chart->Chart(), m_view->size());
    if (!CQoTools::ExportImage(image, path))
        CQoTools::MessageBoxError(kImageFailed);
}

void ChartView::Print(bool preview)
{
    ChartPrintSource source(m_chart->Chart(), m_title);
    PrintOrPreview(m_program, source, preview, m_widget.get());
}
