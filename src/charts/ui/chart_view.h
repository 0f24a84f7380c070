#pragma once
// The windows of the three business chart documents (kinds 6, 7 and 8): the view keeps its own copy of the
// chosen definition, builds its chart over the document and answers the ribbon's Chart category: Table, the
// zoom of the X axis, turning a 3-D chart, printing and saving the picture.

#include "charts/chart_base.h"
#include "charts/chart_zoom.h"
#include "config/chart_records.h"
#include "tables/document_payload.h"
#include "toolkit/view_host.h"

#include <memory>
#include <variant>

class ChartWidget;
class ProgramServices;

class ChartView : public DocumentView {
public:
    using Definition = std::variant<ChartLineDefinition, ChartPieDefinition, ChartBarDefinition>;
    // None when the payload carries no definition of the kind: such a document opens as a table.
    static std::unique_ptr<ChartView> Create(
        int kind, const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program);
    ~ChartView() override;

    QWidget* Widget() override;
    int Kind() const override { return m_kind; }
    QString Title() const override { return m_title; }
    QIcon Icon() const override;
    int ObjectNumber() const override { return m_number; }
    QString HelpTopic() const override { return QStringLiteral("hlp_displays_chart"); }
    QString RibbonCategory() const override { return QStringLiteral("Chart"); }
    void Activated() override;

    bool HandlesCommand(const QString& id) const override;
    CommandState CommandStatus(const QString& id) const override;
    void RunCommand(const QString& id) override;

    const plotkit::Chart* Chart() const { return m_chart ? &m_chart->Chart() : nullptr; }
    const charts::ChartZoom& Zoom() const { return m_zoom; }
    bool Built() const { return m_built; }

private:
    ChartView(int kind, const documents::DocumentPayload& payload, Definition definition, ViewHost& host,
        ProgramServices& program);
    bool ThreeD() const;
    // The save dialog, then the chart at the window's size on white in the file's format.
    void Export();
    void Print(bool preview);
    void Turn(char letter);

    int m_kind;
    std::shared_ptr<CQorinDocTab> m_document;
    QString m_title;
    int m_number;
    ViewHost& m_host;
    ProgramServices& m_program;
    Definition m_definition;
    std::unique_ptr<charts::ChartBase> m_chart;
    bool m_built = false;
    charts::ChartZoom m_zoom;
    std::unique_ptr<QWidget> m_widget;
    ChartWidget* m_view = nullptr;
};
