#pragma once
// The netplan control: it turns the result rows of one display into a net of nodes, links and clusters after
// the display's netplan definition, lays it out and keeps what the window shows (the scene, zoom and
// scrolling). It has no window itself: the control widget draws its scene and sends it the user's actions,
// and a script's net is the same object without a widget.
//
// The build is one template operation, InitAll, whose steps are virtual so that a graph kind replaces single
// steps (usually CreateNodesAndLinks). A failing step writes one trace line, the primitive that failed first
// shows "Failed to create the netplan control.", and the control stays uninitialised.

#include "config/cfg.h"
#include "conversation/record_data.h"
#include "netkit/net_renderer.h"
#include "netkit/net_scene.h"
#include "netkit/page_split.h"
#include "netplan/net_analysis.h"
#include "netplan/net_chart.h"
#include "netplan/net_format.h"
#include "netplan/net_owner.h"
#include "toolkit/legend_descriptors.h"

#include <QObject>
#include <QPagedPaintDevice>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CNetCtrl : public QObject {
    Q_OBJECT
public:
    using Netplan = CCfg::_DEF::_NETPLAN;

    // Attached to every data node: the result rows it stands for (the first made it), its node type id and
    // its handle, so that the tooltips, given this record alone, read the node's record (NodeRecord).
    struct _NODE_PARAM {
        std::vector<int> rows;
        QString type;
        int node = 0;
    };

    // Texts of the control, as the user sees them.
    static const QString kFailedToCreate;  // 196
    static const QString kDefinitionNotFound;  // 253
    static const QString kUnknownClass;  // 268
    static const QString kRankDisabled;  // 223
    static const QString kComputingLayout;  // 279
    static const QString kCreatingNodes;  // 280
    static const QString kCreatingLinks;  // 281
    static const QString kCreatingClusters;  // 282
    static const QString kCreatingRanks;  // 283
    static const QString kNoLoops;  // 364
    static const QString kNoRedundantLinks;  // 366
    static const QString kNoRouteEnds;  // 398
    static const QString kNoRouteStart;  // 399
    static const QString kNoRouteEnd;  // 400
    static const QString kNoRoute;  // 401
    static const QString kNoCriticalPath;  // 425
    static const QString kNotSelected;  // 403
    static const QString kNoSearchData;  // 292

    // Commands of the analysis menu; node search n is kSearchCommandBase + n.
    enum AnalysisCommand {
        kSearchCommandBase = 61000,
        kSearchLoopsCommand = 62000,
        kSearchRouteCommand = 396,
        kRedundantLinksCommand = 62001,
        kCriticalPathCommand = 220,
        kCriticalRouteCommand = 221,
    };

    // Zoom limits of the viewing commands, in per cent.
    static constexpr int kMaxZoomIn = 300;

    // A control of the class that a netplan definition names (its net_class); "" is the plain control. An
    // unknown name shows "Unknown class requested: " and the name, and gives none.
    static std::unique_ptr<CNetCtrl> CreateInstance(
        NetCtrlHost* host, const ResultSource* source, const QString& className);
    // The windowless control of a script's netplan statement over the script's snapshot.
    static std::unique_ptr<CNetCtrl> CreateBifInstance(
        NetCtrlHost* host, const ResultSource* snapshot, const QString& className);
    // The class names CreateInstance knows.
    static QStringList KnownClasses();

    CNetCtrl(NetCtrlHost* host, const ResultSource* source);
    ~CNetCtrl() override;

    // The build.
    virtual void InitAll();
    virtual bool IsInitialized() const { return m_initialized; }
    virtual void ResetAll();
    virtual void DestroyVC();

    // Result accessors; a control without a source has none of them.
    virtual const CTcpHPTPnl* GetResultHeader() const;
    virtual const CTcpHPSayLegend* GetResultColumns() const;
    virtual const CTcpHPLnCmd* GetResultInfo() const;
    virtual const CTcpHPResultSql* GetResultExtra() const;
    virtual const SharedRows& GetResultRows() const;
    virtual int GetResultVersion() const;

    // (text with one "%d", total, current): the percentage when total > 0 and current >= 0, the total when
    // current < 0, the text as it is when total <= 0. Goes to the host only when it changed.
    virtual void SetProgressText(const QString& text, int total, int current);
    virtual void LogRenderingCompleted();

    // Primitives of the build, which the graph kinds call.
    virtual bool GetRecordData(QByteArrayView row, const std::map<int, QString>& columns, CRecordData& record);
    // Fields a kind derives from a row's columns, added to every record the control reads.
    virtual void AddDerivedFields(CRecordData& /*record*/) const { }
    virtual int GetRowNumber(const CRecordData& record) const;
    virtual bool GetNodeFormat(
        TextMeasurer& measurer, const CRecordData& record, CNetFormat& format, const QString& typeId);
    // The format of a chosen node definition for a record.
    bool FormatOfNode(
        TextMeasurer& measurer, const Netplan::_NODE& node, const CRecordData& record, CNetFormat& format);
    virtual bool GetLinkFormat(
        TextMeasurer& measurer, const CRecordData& record, CNetFormat& format, CLinkAttr& attr, const QString& typeId);
    // The line of the link definition of that id, of no row: the fields its annotation names are not read.
    bool GetLinkLineFormat(TextMeasurer& measurer, CNetFormat& format, CLinkAttr& attr, const QString& typeId);
    // The format of a chosen link definition; without a record its line alone.
    bool FormatOfLink(TextMeasurer& measurer, const Netplan::_LINK& link, const CRecordData* record, CNetFormat& format,
        CLinkAttr& attr);
    virtual bool GetClusterFormats(TextMeasurer& measurer, const CRecordData& key, const CNodeLayout& layout, int level,
        CNetFormat& format, CNetHighlight& frame, CNetHighlight& node);
    virtual int InsertNode(const CNetFormat& format, const CRecordData& record, int row, bool cluster);
    virtual int InsertLink(const CNetFormat& format, const CLinkAttr& attr, const CRecordData& record, int pred,
        int succ, const std::map<QString, std::set<QString>>& layoutFields);
    bool CreateDataContainer(
        const CNetFormat& format, const CRecordData& record, netplan::DataContainer& out, bool rank);
    bool GetFormatHandle(const CNetFormat& format, int& handle);
    bool GetHighlightHandle(const CNetHighlight& highlight, int& handle);
    int GetColorIndex(int colour);
    bool AddRowToNode(int node, int row);

    // Universal netplans: labels and columns from qorin.ini, or none for other displays.
    const CCfg::_UNIVERSAL_NETPLAN* GetUniversalNetplanSettings() const;
    QString GetNodeFormatLabel(const QString& typeId) const;
    QString GetFieldLabel(const QString& column) const;

    // Clusters.
    virtual void CollapseCluster(int cluster);
    virtual void ExpandCluster(int cluster);
    virtual void CollapseAllClusters();
    virtual void ExpandAllClusters();
    virtual bool HasClusters() const { return m_clusterStructure; }
    virtual bool AreClustersShown() const { return m_clusterStructure && m_clustersShown; }
    virtual void ShowClusters(bool on);

    // Layout direction.
    virtual bool IsLeftToRight() const { return m_leftToRight; }
    virtual void SetLeftToRight(bool leftToRight);

    // Zoom and scrolling of the window that shows the net.
    virtual void ZoomIn();
    virtual void ZoomOut();
    virtual void ZoomOriginal();
    virtual void ZoomFitAll();
    virtual bool CanZoomIn() const { return GetZoom() < kMaxZoomIn; }
    virtual bool CanZoomOut() const;
    // In whole per cent.
    virtual int GetZoom() const;
    // Multiplies the zoom, keeping the scene point under `anchor` (window pixels) where it is.
    void ZoomBy(double factor, const QPointF& anchor);
    void SetZoom(double zoom, const QPointF& anchor);
    double Zoom() const { return m_zoom; }
    // The window's size in pixels and its resolution; the window calls it when it is resized.
    void SetWindowSize(const QSizeF& pixels, double dpi);
    QSizeF WindowSize() const { return m_window; }
    // The scene point at the window's top left; kept inside the net.
    void SetOrigin(const QPointF& origin);
    QPointF Origin() const { return m_origin; }
    // Scene units to window pixels.
    double PixelsPerUnit() const { return m_zoom * m_dpi / 2540.0; }
    QRectF VisibleRect() const;
    QPointF ToScene(const QPointF& window) const { return m_origin + window / PixelsPerUnit(); }
    QPointF ToWindow(const QPointF& scene) const { return (scene - m_origin) * PixelsPerUnit(); }
    // Keeps the origin inside the net and tells the window.
    // After a new layout: when the window shows none of the net, it moves to the node nearest the corner.
    void ShowTheNet();
    void UpdateScrollBars();

    // What the window draws.
    const netkit::NetScene& Scene() const { return m_scene; }
    netkit::RenderOptions RenderOptions() const;
    // Whether the definition names the net's background; without, the program chooses it.
    bool HasDefinedBackground() const { return m_def.bgcolor >= 0; }
    // The chart's node, cluster or link under a window point: kind and chart handle (cluster: its index).
    netkit::Hit HitAt(const QPointF& window) const;
    int SceneNodeHandle(int sceneNode) const;
    int ClusterOfSceneNode(int sceneNode) const;
    // The chart cluster of a scene cluster (frame or title), the chart link of a scene link; -1 / 0 when none.
    int ClusterOfSceneCluster(int sceneCluster) const
    {
        return sceneCluster >= 0 && sceneCluster < static_cast<int>(m_sceneClusters.size())
            ? m_sceneClusters[sceneCluster]
            : -1;
    }
    int LinkOfSceneLink(int sceneLink) const
    {
        return sceneLink >= 0 && sceneLink < static_cast<int>(m_sceneLinkHandle.size()) ? m_sceneLinkHandle[sceneLink]
                                                                                        : 0;
    }
    int NodeCount() const { return m_chart.NodeCount(); }
    int LinkCount() const { return m_chart.LinkCount(); }

    // Marking; the marked data nodes are the selection. Cluster nodes are never marked.
    virtual void MarkNode(int node);
    virtual void UnmarkNode(int node);
    virtual void ToggleNodeMark(int node);
    virtual void MarkLink(int link);
    virtual void UnmarkLink(int link);
    virtual void UnmarkAllNodes();
    virtual void UnmarkAllLinks();
    virtual void MarkAllNodes();
    virtual void ToggleAllMarks();
    virtual bool HasSelection() const { return !m_markedNodes.empty(); }
    virtual int GetSelectedCount() const { return static_cast<int>(m_markedNodes.size()); }
    // Row indices of the marked nodes, node by node; a row of two marked nodes comes twice.
    virtual std::vector<int> GetSelectedRows() const;
    bool IsNodeMarked(int node) const { return m_markedNodes.contains(node); }
    bool IsLinkMarked(int link) const { return m_markedLinks.contains(link); }
    // The marked data nodes in the chart's order.
    std::vector<int> GetMarkedNodes() const { return {m_markedNodes.begin(), m_markedNodes.end()}; }
    // Marks the data nodes inside a rectangle of window pixels.
    void MarkNodesIn(const QRectF& window);
    // The marked rows as an HTML table, which CopySelection puts on the clipboard as text.
    QString SelectionHtml() const;
    virtual void CopySelection() const;
    // 100 % and the node in the middle of the window; with `mark` it becomes the only mark.
    virtual void ShowNode(int node, bool mark);
    virtual void ZoomToSelection(bool unmark);
    // The first data node whose rows hold the row; 0 when none.
    int FindNodeByRow(int row) const;

    // Walks of the predecessor and successor commands and the route search (levels: 999999 not limited).
    void CollectPredecessors(const std::vector<int>& start, netplan::FoundNodes& found, int levels, bool mark);
    void CollectSuccessors(const std::vector<int>& start, netplan::FoundNodes& found, int levels, bool mark);
    void CollectPredAndSucc(const std::vector<int>& start, netplan::FoundNodes& found, int predLevels, int succLevels);
    // The data nodes and their links for the analyses, made once per chart.
    const netplan::NetGraph& Graph() const;

    // Tooltips; empty when they are off (or need Ctrl and it is not held).
    virtual QString GetNodeTooltip(const _NODE_PARAM& node) const;
    virtual QString GetLinkTooltip(const _NODE_PARAM& pred, const _NODE_PARAM& succ) const;
    int TooltipMode() const;

    // The analysis menu: command ids and texts in order, 0 for a separator; empty before the net is built.
    struct MenuEntry {
        int command = 0;
        QString text;
    };
    virtual std::vector<MenuEntry> ShowAnalysisMenu() const;
    // Runs a command of the analysis menu; false for a command that is none of its.
    bool OnAnalysisCommand(int command);
    // The node definition ids with search fields, by legend position; the first of equal positions only.
    std::vector<QString> SearchableNodeTypes() const;
    // The search fields of a node type: (column, caption), captions filled from the legend.
    std::vector<std::pair<QString, QString>> GetSearchFields(const QString& typeId) const;
    // A result column of a node search, with what its entry field needs.
    using SearchColumn = NetSearchColumn;
    std::vector<SearchColumn> SearchColumns(const QString& typeId) const;
    // Marks the matching nodes and returns their tab; none, after "No data have been found.", without one.
    std::unique_ptr<CResultData> AllocSearchResultData(
        const QString& typeId, const std::vector<std::pair<QString, QString>>& values);
    // The node search of the n-th searchable type (from 1): asks the host for the values, then SearchNodes.
    void SearchNodes(int type);
    // Marks and lists the nodes of a type whose fields match every given value (wildcards * and ?).
    void SearchNodes(const QString& typeId, const std::vector<std::pair<QString, QString>>& values);
    virtual void SearchLoops();
    virtual void SearchRoute();
    virtual void SearchRedundantLinks();
    virtual void SearchCriticalPath();
    virtual void SearchCriticalRoute();
    std::map<int, std::set<int>> FindCycles() const { return netplan::FindLoops(Graph()); }
    // Link handle -> (from, to).
    std::map<int, std::pair<int, int>> FindRedundantLinks() const;
    void FindResultToSearchResult(const QString& title, const netplan::FoundNodes& found);
    // The node's dep_by_level key texts joined by ";"; its layout's texts joined by " - ".
    QString GetValueOfVisibleNodeId(int node) const;
    QString NodeValueText(int node) const;
    // The weight of a node on the critical path, in seconds.
    double NodeDuration(int node) const;

    // The cluster popups of a right click: on a frame or title box, on a cluster node (`clusterNode`) or, with
    // no cluster, on the background. Only a cluster node's is offered while clusters are hidden.
    enum ClusterCommand {
        kCollapseCluster = 32907,
        kCollapseAllClusters = 32908,
        kExpandCluster = 32911,
        kExpandAllClusters = 32912,
    };
    std::vector<MenuEntry> ClusterMenu(int cluster, bool clusterNode) const;
    void OnClusterCommand(int command, int cluster);

    // Node commands of the node menu, acting on the clicked node.
    enum NodeCommand {
        kNodeDetails = 32932,
        kPredSuccNetplan = 33025,
        kFindPredecessors = 32929,
        kFindSuccessors = 32930,
        kFindPredAndSucc = 32933,
        kRouteStart = 33011,
        kRouteEnd = 33012,
    };
    enum LinkCommand { kShowPredecessor = 32980, kShowSuccessor = 32981 };
    // The texts of the node menu, route items naming the chosen nodes; no request item without key columns.
    std::vector<MenuEntry> NodeMenu() const;
    virtual void OnNodeCommand(int command, int node);
    // The rows that the line commands of a right click on `node` act on. `several`: more than one row was
    // marked, so the menu offers the line commands alone, on the marked rows and then the node's own unless
    // they hold its first row already; otherwise the node menu's line commands act on the node's rows.
    std::vector<int> ContextMenuRows(int node, bool& several) const;
    // The result lines a line command on the rows sends, in their order. A kind whose commands must see other
    // texts than the result's gives changed copies; the result itself never changes.
    virtual std::vector<QByteArray> LineCommandLines(const std::vector<int>& rows) const;
    virtual void OnLinkCommand(const std::vector<int>& entries, int command, int kind);
    virtual void ShowNodeDetails(int node);
    // The record of a node as it is drawn, from its first row. A kind that draws a node from other columns of
    // that row rewrites them here, so that search, analyses, tooltips, requests and details read what is drawn.
    virtual void AdjustNodeRecord(int /*node*/, CRecordData& /*record*/) const { }
    // Hooks of the details: the record shown for a node, and the caption of a listed column at its position
    // (by default the list's caption, else the legend's text).
    virtual void PrepareDetailRecord(int /*node*/, CRecordData& /*record*/) const { }
    virtual QString DetailCaption(
        int position, const QString& type, const QString& caption, const QString& legendText) const;
    void ShowNodeDetailsOf(int node) { ShowNodeDetails(node); }
    void FindPredecessors(int node);
    void FindSuccessors(int node);
    void FindPredAndSucc(int node);
    void RequestPredSuccNetplan(int node);
    // "DISPLAY=…;PLEVEL=…;SLEVEL=…;KEY1=…" for a node's first row.
    QString DepByLevelRequest(int node, int predLevel, int succLevel) const;
    int RouteStart() const { return m_routeStart; }
    int RouteEnd() const { return m_routeEnd; }

    // A search or analysis tab selected rows of kind 1 or 3 (nodes) or 2 (links): they become the marks.
    virtual void ShowSearchResult(const CResultData& tab, const std::vector<int>& handles);

    // Printing: the net split over pages across and down, the chosen pages (row, column; 1-based) each
    // with the title at its top. The split is the same for thumbnails, preview and print, so the margins
    // (5, 10 and 5 mm) never move a break.
    struct _PRINT_SETTINGS {
        int across = 1;
        int down = 1;
        int titleSize = 10;  // points; -1 when the chosen text was no number
        int noCut = 0;
        int pageNumbers = 1;
        QString title;
        std::vector<std::pair<int, int>> pages;
    };
    void SetPrintSettings(const _PRINT_SETTINGS& settings) { m_print = settings; }
    const std::optional<_PRINT_SETTINGS>& PrintSettings() const { return m_print; }
    // The title of one page: the settings' title, " - page ROW.COLUMN" with page numbers, leading dashes
    // and blanks removed.
    static QString PageTitle(const _PRINT_SETTINGS& settings, int row, int column);
    // The split of the net for pages of this proportion (printable width over height).
    netkit::PageSplit SplitPages(int across, int down, bool noCut, double proportion) const;
    // One page of a split drawn into width x height pixels; false, drawing nothing, for a page outside it.
    bool RenderPageThumbnail(
        QPainter& painter, int across, int down, int column, int row, bool noCut, int width, int height) const;
    // The same from a split made once for many thumbnails; `dpi` scales the margins to the miniature page.
    bool RenderPageThumbnail(QPainter& painter, const netkit::PageSplit& split, int column, int row, int width,
        int height, double dpi) const;
    // The n-th chosen page (from 1) filling the device's page, for print loops and previews. The split
    // follows the paper's proportion when the painter draws on a paged device, else the page's.
    void PrintPage(QPainter& painter, const QRectF& page, double dpi, int number) const;
    // Every chosen page onto a paged device (a printer or a PDF) as `copies` identical print jobs, or as
    // `copies` runs of the pages in one job for a device that is a file; false with the error box when the
    // device refuses.
    bool PrintChart(QPagedPaintDevice& device, int copies, bool oneJob = false) const;

    // Image export. Export asks for a file and writes the whole net, the larger side 6000 pixels, telling
    // the user of a failure. BifExport writes a script's image: the extension exactly "jpg", "png", "bmp",
    // "tif", "wmf" or "emf"; the target the file (`targetIsFile`) or the folder of a new one; the width in
    // pixels, below 1 for the net's own size. An empty path and the reason in `error` when nothing was written.
    struct BifExportResult {
        QString path;
        int width = 0;
        int height = 0;
    };
    virtual void Export();
    virtual BifExportResult BifExport(
        const QString& extension, const QString& target, int width, QString& error, bool targetIsFile);

    // The legend: copies of the node and link definitions with the columns and labels their samples show.
    // A universal net keeps only the ids it has labels for, under those labels. The control owns both for
    // its whole life; a failed build keeps the last contents.
    virtual void BuildNodeLegend();
    virtual void BuildLinkLegend();
    virtual const legend::CNetNodeLegendDescriptor* GetNodeLegend() const { return &m_nodeLegend; }
    virtual const legend::CNetLinkLegendDescriptor* GetLinkLegend() const { return &m_linkLegend; }
    // The node-shaped record a link's annotation box is drawn and edited as.
    static Netplan::_NODE AnnotationNode(const Netplan::_LINK& link);

    // What the layout is given for the chart as it stands (for measuring the layout on its own).
    netkit::LayoutInput CurrentLayoutInput() const
    {
        std::vector<int> handles;
        return MakeLayoutInput(handles);
    }

    const Netplan& Definition() const { return m_def; }
    const netplan::NetChart& Chart() const { return m_chart; }
    const _NODE_PARAM* NodeParam(int node) const;
    int InstanceNumber() const { return m_instance; }

signals:
    // The view moved or zoomed: repaint and set the scroll bars.
    void viewChanged();
    // The net was laid out again (direction, clusters): everything must be drawn anew.
    void sceneChanged();
    // Nodes or links were marked or unmarked: commands that act on the selection change state.
    void marksChanged();

protected:
    // Steps of the build, in the order InitAll calls them.
    virtual bool LoadDefinition();
    virtual bool InitVC();
    virtual bool InitClusterInfo();
    virtual bool CreateNodeLayouter();
    virtual bool CreateNodesAndLinks(TextMeasurer& measurer);
    virtual bool CreateClusters(TextMeasurer& measurer);
    virtual bool CreateRankBox(TextMeasurer& measurer);
    virtual void PositionNodes();

    // One trace line for a failed step, with the error box when `box`; returns false.
    bool Fail(const char* method, const QString& text, bool box = true, int line = 0);
    // The trace line of a build step that failed in InitAll.
    virtual void TraceInitStep(const char* step) { Fail(step, QString(), false); }
    // The key texts of a row's key columns; false with the message when a column is missing.
    bool KeyOf(const CRecordData& record, const QStringList& columns, std::vector<QString>& key, const char* method);
    // Lets the host paint, as the build does after each step of progress.
    void Pump();

    NetCtrlHost* m_host;
    const ResultSource* m_source;
    Netplan m_def;
    std::map<int, QString> m_columns;  // position -> column name
    bool m_initialized = false;
    bool m_clusteringOn = false;

    // Copies of the user's mark options, taken at construction (the tooltip option is read at each use).
    int m_markStyle = 1;
    int m_markBackground = 0xFFFFFF;
    int m_markLine = 0;

    // Cluster keys in the order of their records.
    struct KeyLess {
        bool operator()(const CRecordData& a, const CRecordData& b) const { return a.IsLess(b); }
    };

    // The record of a node's first row as AdjustNodeRecord shapes it; false when it has none or the row does
    // not read. Every road that shows a node's texts reads this one.
    bool NodeRecord(int node, CRecordData& record) const;
    bool RowRecord(int row, CRecordData& record) const;
    // A result tab of this control.
    std::unique_ptr<CResultData> NewTab(int kind, const QString& title) const;
    void AddTab(std::unique_ptr<CResultData> tab);
    // Puts the marks into the scene.
    void ApplyMarks();
    bool RouteEndsChosen() const;
    QString RouteTitle(const QString& title) const;
    void ShowLongestPath(const std::vector<int>& path, const QString& title);

    // Route search ends, for the analyses.
    int m_routeStart = -1;
    int m_routeEnd = -1;

private:
    // The rank value of a node's row into its data container; a value that is no date or time turns ranking
    // off for the whole net.
    bool TakeRankValue(const CRecordData::CField& field, netplan::DataContainer& data);
    void Relayout(int keepCluster = -1);
    netkit::LayoutInput MakeLayoutInput(std::vector<int>& layoutNodeHandles) const;
    void BuildScene(const netkit::LayoutResult& layout, const std::vector<int>& layoutNodeHandles,
        const netkit::CollapsedInput* collapsed);
    netkit::NodeLook LookOf(int format, int highlight, const netplan::DataContainer& data) const;
    void FitView(const QRectF& scene);
    int64_t RankOf(const netplan::RankValue& value) const;
    QString RankTitle(int64_t rank) const;

    int m_instance = 0;
    QString m_lastProgress;
    netplan::NetChart m_chart;
    std::map<int, int> m_colorCache;  // COLORREF -> palette index
    std::map<CNetFormat, int> m_formatCache;
    std::map<CNetHighlight, int> m_highlightCache;
    std::vector<_NODE_PARAM> m_params;
    std::set<int> m_markedNodes;
    std::optional<_PRINT_SETTINGS> m_print;
    legend::CNetNodeLegendDescriptor m_nodeLegend;
    legend::CNetLinkLegendDescriptor m_linkLegend;
    std::set<int> m_markedLinks;
    mutable std::unique_ptr<netplan::NetGraph> m_graph;
    mutable std::vector<int> m_nodeOfRow;  // result row -> first data node, made on first use
    std::vector<int> m_nodeScene;  // chart node -> scene node, -1 when hidden
    std::vector<int> m_linkScene;  // chart link -> scene link, -1 when hidden
    std::vector<int> m_sceneLinkHandle;  // scene link -> the first chart link it draws

    // Clusters.
    std::vector<std::set<QString>> m_clusterColumns;  // per level, cumulative
    std::map<CRecordData, std::set<int>, KeyLess> m_openClusters;
    std::map<int, CNodeLayout> m_titleLayouts;  // by level
    int m_clusterLevel = 0;
    bool m_clusterStructure = false;
    bool m_clustersShown = true;

    // Ranks.
    bool m_rankingEnabled = true;
    bool m_rankHasDate = false;
    QString m_rankDateFormat;
    bool m_ranked = false;  // the rank box exists

    // Layout and view.
    bool m_leftToRight = true;
    int m_bundling = 0;
    netkit::NetScene m_scene;
    std::vector<int> m_sceneNodeHandle;  // scene node -> chart node handle
    std::vector<int> m_sceneNodeCluster;  // scene node -> the cluster it stands for, -1 for a data node
    std::vector<int> m_sceneClusters;  // scene cluster -> chart cluster (parents before children)
    std::unique_ptr<TextMeasurer> m_measurer;
    double m_zoom = 1.0;
    double m_dpi = 96;
    QPointF m_origin;
    QSizeF m_window;
};
