// The control object: construction, the build's template, the definition and the result's accessors.

#include "netplan/net_ctrl.h"
#include "netplan/wait_cursor.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

#include <QCursor>
#include <QGuiApplication>

const QString CNetCtrl::kFailedToCreate = QStringLiteral("Failed to create the netplan control.");
const QString CNetCtrl::kDefinitionNotFound = QStringLiteral(
    "The setting of this graphical display was not found. Please make sure that you are using the latest version "
    "of the application.");
const QString CNetCtrl::kUnknownClass = QStringLiteral("Unknown class requested");
const QString CNetCtrl::kRankDisabled = QStringLiteral("Failed to create the rank. Ranking is disabled.");
const QString CNetCtrl::kComputingLayout = QStringLiteral("Computing the layout (%d %%)");
const QString CNetCtrl::kCreatingNodes = QStringLiteral("Creating nodes (%d %%)");
const QString CNetCtrl::kCreatingLinks = QStringLiteral("Creating links (%d %%)");
const QString CNetCtrl::kCreatingClusters = QStringLiteral("Creating clusters (%d %%)");
const QString CNetCtrl::kCreatingRanks = QStringLiteral("Creating ranks");

namespace {

const SharedRows& NoRows()
{
    static const SharedRows none;
    return none;
}

}  // namespace

CNetCtrl::CNetCtrl(NetCtrlHost* host, const ResultSource* source)
    : m_host(host),
      m_source(source),
      m_instance(host ? host->TakeObjectNumber() : 0),
      m_measurer(std::make_unique<TextMeasurer>())
{
    if (m_host) {
        const auto& general = m_host->Config().m_usr.net_general;
        m_markStyle = general.mark_style;
        m_markBackground = general.bgcolor;
        m_markLine = general.lncolor;
    }
}

CNetCtrl::~CNetCtrl()
{
    WaitCursor wait(m_host && m_host->HasWindow());
    m_params.clear();
    DestroyVC();
}

void CNetCtrl::InitAll()
{
    WaitCursor wait(m_host && m_host->HasWindow());
    if (m_host)
        m_host->BeginBusy();
    auto done = [this](const char* step) {
        if (step)
            TraceInitStep(step);
        if (m_host)
            m_host->EndBusy();
    };
    if (!LoadDefinition())
        return done("CNetCtrl::LoadDefinition");
    for (const auto& [position, column] : m_def.column_names)
        m_columns.emplace(position, column.db_name);
    if (!InitVC())
        return done("CNetCtrl::InitVC");
    if (!InitClusterInfo())
        return done("CNetCtrl::InitClusterInfo");
    if (!CreateNodeLayouter())
        return done("CNetCtrl::CreateNodeLayouter");
    if (!CreateNodesAndLinks(*m_measurer))
        return done("CNetCtrl::CreateNodesAndLinks");
    if (!CreateClusters(*m_measurer))
        return done("CNetCtrl::CreateClusters");
    if (!CreateRankBox(*m_measurer))
        return done("CNetCtrl::CreateRankBox");
    PositionNodes();
    BuildNodeLegend();
    BuildLinkLegend();
    m_initialized = true;
    done(nullptr);
    LogRenderingCompleted();
}

void CNetCtrl::ResetAll()
{
    m_params.clear();
    m_print.reset();
    DestroyVC();
    m_clusteringOn = false;
}

void CNetCtrl::DestroyVC()
{
    // A new chart starts with empty caches: their handles belong to the old one.
    m_chart = netplan::NetChart();
    m_colorCache.clear();
    m_formatCache.clear();
    m_highlightCache.clear();
    m_openClusters.clear();
    m_clusterColumns.clear();
    m_titleLayouts.clear();
    m_clusterStructure = false;
    m_scene = netkit::NetScene();
    m_sceneNodeHandle.clear();
    m_sceneNodeCluster.clear();
    m_sceneClusters.clear();
    m_ranked = false;
    m_initialized = false;
    m_markedNodes.clear();
    m_markedLinks.clear();
    m_graph.reset();
    m_nodeOfRow.clear();
    m_nodeScene.clear();
    m_linkScene.clear();
}

bool CNetCtrl::Fail(const char* method, const QString& text, bool box, int line)
{
    CLog::Process().Trace(text, "NetCtrl", method, line);
    if (box)
        CQoTools::MessageBoxError(kFailedToCreate);
    return false;
}

void CNetCtrl::Pump()
{
    if (m_host)
        m_host->Pump();
}

const CTcpHPTPnl* CNetCtrl::GetResultHeader() const { return m_source ? m_source->GetTPnl() : nullptr; }
const CTcpHPSayLegend* CNetCtrl::GetResultColumns() const { return m_source ? m_source->GetLegend() : nullptr; }
const CTcpHPLnCmd* CNetCtrl::GetResultInfo() const { return m_source ? m_source->GetLnCmd() : nullptr; }
const CTcpHPResultSql* CNetCtrl::GetResultExtra() const { return m_source ? m_source->GetResultSql() : nullptr; }
const SharedRows& CNetCtrl::GetResultRows() const { return m_source ? m_source->GetLines() : NoRows(); }
int CNetCtrl::GetResultVersion() const { return m_source ? m_source->GetDisplayVersion() : 0; }

void CNetCtrl::SetProgressText(const QString& text, int total, int current)
{
    QString shown = text;
    if (total > 0) {
        const int value = current >= 0 ? static_cast<int>(std::min(current, total) * 100LL / total) : total;
        shown = text;
        shown.replace(QLatin1String("%%"), QLatin1String("\x01"));
        shown.replace(QLatin1String("%d"), QString::number(value));
        shown.replace(QLatin1Char('\x01'), QLatin1Char('%'));
    }
    if (shown == m_lastProgress)
        return;
    m_lastProgress = shown;
    if (m_host)
        m_host->ShowProgress(shown);
}

void CNetCtrl::LogRenderingCompleted() { LogMessage(1019); }

bool CNetCtrl::LoadDefinition()
{
    const CTcpHPTPnl* header = GetResultHeader();
    if (!m_host || !header)
        return Fail("CNetCtrl::LoadDefinition", QStringLiteral("the control has no result"));
    const CCfg& cfg = m_host->Config();
    const QString& graphId = header->DSPL_NAME;
    const int version = GetResultVersion();
    const auto graph = cfg.m_def.netplans.find(graphId);
    if (!cfg.HasDefinition(graphId, version) || graph == cfg.m_def.netplans.end() || !graph->second.count(version)) {
        CQoTools::MessageBoxError(kDefinitionNotFound);
        return false;
    }
    m_def = cfg.GetNetplanDef(graphId, version, true);
    m_clusteringOn = !m_def.selected.isEmpty();
    return true;
}

bool CNetCtrl::GetRecordData(QByteArrayView row, const std::map<int, QString>& columns, CRecordData& record)
{
    const CTcpHPTPnl* header = GetResultHeader();
    if (!header || !CRecordData::Create(record, row, *header, columns, true))
        return Fail("CNetCtrl::GetRecordData", QStringLiteral("Failed to get record data"));
    AddDerivedFields(record);
    return true;
}

int CNetCtrl::GetRowNumber(const CRecordData& record) const
{
    const CRecordData::CField* last = record.GetFieldByIndex(record.FieldCount());
    if (!last)
        return 0;
    bool ok = false;
    const int value = last->GetText().trimmed().toInt(&ok);
    return ok ? value : 0;
}

const CNetCtrl::_NODE_PARAM* CNetCtrl::NodeParam(int node) const
{
    if (node < 1 || node > m_chart.NodeCount())
        return nullptr;
    const int param = m_chart.Node(node).param;
    return param >= 0 ? &m_params[param] : nullptr;
}

bool CNetCtrl::AddRowToNode(int node, int row)
{
    m_nodeOfRow.clear();
    if (node < 1 || node > m_chart.NodeCount() || m_chart.Node(node).param < 0)
        return false;
    m_params[m_chart.Node(node).param].rows.push_back(row);
    return true;
}

const CCfg::_UNIVERSAL_NETPLAN* CNetCtrl::GetUniversalNetplanSettings() const
{
    const CTcpHPTPnl* header = GetResultHeader();
    if (!m_host || !header)
        return nullptr;
    const auto& all = m_host->Config().m_ini.universal_netplans;
    auto display = all.find(header->DSPL_NAME.toUpper());
    if (display == all.end())
        return nullptr;
    auto version = display->second.find(GetResultVersion());
    return version == display->second.end() ? nullptr : &version->second;
}

QString CNetCtrl::GetNodeFormatLabel(const QString& typeId) const
{
    const auto* universal = GetUniversalNetplanSettings();
    if (!universal)
        return typeId;
    auto label = universal->nodes.find(typeId);
    return label == universal->nodes.end() ? QString() : label->second;
}

QString CNetCtrl::GetFieldLabel(const QString& column) const
{
    const auto* universal = GetUniversalNetplanSettings();
    if (!universal)
        return {};
    auto label = universal->fields.find(column);
    return label == universal->fields.end() || label->second == column ? QString() : label->second;
}
