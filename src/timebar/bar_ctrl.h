#pragma once
// The time-bar control: it turns the rows of one display into a chart of groups, data lines and bars after
// the display's bar definition, and keeps what the window shows (zoom, scroll offsets, the time selection and
// the time line). It has no window itself: the window draws it through the renderer and sends it the user's
// actions, and a script's chart is the same object without a window.
//
// The build is one template operation, InitAll, whose steps are virtual so that a kind of chart (the SMF job
// run times) or the windowless twin replaces single steps. A failing step writes its trace line and box and
// the control stays uninitialised.

#include "timebar/bar_area_info.h"
#include "timebar/bar_host.h"
#include "timebar/bar_tab.h"

#include "config/cfg.h"
#include "conversation/record_data.h"
#include "tables/result_source.h"
#include "toolkit/legend_descriptors.h"
#include "toolkit/result_data.h"

#include <QObject>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The histogram's create-info; the histogram pane derives its own.
struct CBarHistCreateInfo {
    virtual ~CBarHistCreateInfo() = default;
};

class CBarCtrl : public QObject {
    Q_OBJECT
public:
    using Barchart = CCfg::_DEF::_BARCHART;
    using TabInfo = CBarTab::CTabCreateInfo;

    static const QString kFailedToCreate;  // 196
    static const QString kDefinitionNotFound;  // 253
    static const QString kUnknownClass;  // 268
    static const QString kFailedToAllocate;  // 275
    static const QString kNoData;  // 292
    static inline const QString kSmfClass = QStringLiteral("CBarCtrlGraphSmfJobruntimes");

    struct CBarCtrlCreateInfo {
        std::unique_ptr<TabInfo> tab;
        std::unique_ptr<CBarArea::CAreaCreateInfo> area;
        std::unique_ptr<CBarHistCreateInfo> hist;
        int percentHeight = 0;
        int percentWidth = 0;
        bool noTable = false;
        bool valid = false;
    };

    // The span the user selected on the time scale.
    struct TimeSelection {
        timebar::BarTime start, end;
        bool dragging = false;
    };

    // A control of the kind a bar_class names: "" the plain control; another name that no kind has shows
    // box 268 and gives none. Kinds register themselves (the SMF job run times).
    using Factory = std::unique_ptr<CBarCtrl> (*)(BarCtrlHost* host, const ResultSource* source);
    static std::unique_ptr<CBarCtrl> CreateInstance(
        BarCtrlHost* host, const ResultSource* source, const QString& barClass);
    static void RegisterKind(const QString& barClass, Factory factory);

    CBarCtrl(BarCtrlHost* host, const ResultSource* source);
    ~CBarCtrl() override;

    // The build.
    virtual void InitAll();
    bool IsInitialized() const { return m_initialized; }
    void Clear();

    // The bound result. A row number indexes GetResultLines, which holds the rows in the sort's order.
    virtual int GetDisplayVersion() const;
    virtual const CTcpHPTPnl* GetTablePanel() const;
    virtual const CTcpHPSayLegend* GetLegend() const;
    virtual const CTcpHPLnCmd* GetLineCommands() const;
    const SharedRows& GetResultLines() const;

    // The steps of InitAll, each replaceable.
    virtual bool LoadDefinition();
    virtual std::unique_ptr<CBarCtrlCreateInfo> AllocEmptyCreateInfo();
    virtual std::unique_ptr<TabInfo> AllocTabCreateInfo(int64_t& spanMs);
    virtual std::unique_ptr<CBarArea::CAreaCreateInfo> AllocAreaCreateInfo(int64_t spanMs);
    // The histogram's styles, graphs and curves; none without a histogram part.
    virtual std::unique_ptr<CBarHistCreateInfo> AllocHistCreateInfo();
    virtual bool AllocTabHeaderFields(TabInfo& info);
    virtual bool AllocTabBarStyles(TabInfo& info);
    virtual bool AllocTabDataLineStyles(TabInfo& info);
    virtual bool AllocTabGroupStyles(TabInfo& info);
    virtual bool AllocTabGroups(TabInfo& info, int64_t& spanMs);
    virtual bool GetRecordData(QByteArrayView row, const std::map<int, QString>& columns, CRecordData& record);
    // GetRecordData in its two halves, for rows read on other threads and reported in row order afterwards.
    bool ReadRecordData(QByteArrayView row, const std::map<int, QString>& columns, CRecordData& record) const;
    static void ReportRecordFailure();
    // "$" + column + "." of the columns given, replaced by the record's display texts in that order.
    virtual QString FormatTitle(const QString& format, const CRecordData& record, const QStringList& columns) const;
    // Once per row after its record is built; the SMF kind scales its durations here.
    virtual void PrepareRecord(CRecordData& /*record*/) { }
    // The same for the field of one table cell, which is cut from its row when it is drawn.
    virtual void PrepareCell(const QString& /*column*/, CRecordData::CField& /*field*/) const { }
    virtual void LogRenderingCompleted();

    // The columns a build reads of each row: the grouping, the names in conditions and the bars' times.
    std::map<int, QString> BuildColumns() const;
    // Sorts the rows by the area's sort column: keys read once, a stable order, unreadable values last.
    void SortRows(const QString& column);

    // The content once built.
    const Barchart& Definition() const { return m_definition; }
    const CBarCtrlCreateInfo* CreateInfo() const { return m_createInfo.get(); }
    TabInfo* Table() const { return m_createInfo ? m_createInfo->tab.get() : nullptr; }
    CBarArea::CAreaCreateInfo* Area() const { return m_createInfo ? m_createInfo->area.get() : nullptr; }
    bool HasTableAndArea() const { return m_createInfo && m_createInfo->tab && m_createInfo->area; }
    bool HasHistogram() const { return m_createInfo && m_createInfo->hist; }
    // The histogram's graphs and curves, which its pane changes (group histograms, curve order).
    CBarHistCreateInfo* HistInfo() const { return m_createInfo ? m_createInfo->hist.get() : nullptr; }
    const std::map<int, QString>& ColumnMap() const { return m_columns; }
    int InstanceNumber() const { return m_instance; }
    // What the legend's Bars tab shows: the area's bar styles, once built.
    const legend::CBarAreaLegendDescriptor* GetLegendDescriptor() const { return &m_legend; }
    BarCtrlHost* Host() const { return m_host; }

    // The table's layout at a screen resolution; InitAll lays it out at 96 dpi.
    CBarTab& TableLayout() { return m_tab; }
    const CBarTab& TableLayout() const { return m_tab; }
    void LayOut(double dpi);
    // The resolution of the last layout, which the renderers of its content take.
    double LayoutDpi() const { return m_layoutDpi; }
    // The shown row of a result row's data line after expanding its group, or -1 when it has none.
    int ShowRow(int row);
    // Result rows of the data lines whose bars meet the time selection, in table order; none while dragging.
    std::vector<int> GetSelectedRows() const;

    // The search over the shown rows, in table order, for the search-result pane (kind 4); none and the box
    // "No data have been found." when nothing matches. Criteria: column -> wildcard text.
    std::unique_ptr<CResultData> AllocSearchResultData(const std::map<QString, QString>& criteria);
    // Case-sensitive; "*" any run of characters, "?" one, every other character itself; the whole text.
    static bool MatchSearchText(const QString& pattern, const QString& text);
    // The details of a result row's data line: its style's list_fields_include, or every column.
    std::vector<std::pair<QString, QString>> RowDetails(int row) const;

    // The display text of a data line's cell (the i-th data-line column), cut from its row.
    QString CellText(int row, int cell) const;
    // The same for many rows of one column: the column and its field are looked up and made once, as a
    // picture of a million rows formats every cell.
    class CellFormatter {
    public:
        CellFormatter(const CBarCtrl& ctrl, int cell);
        QString Text(int row);
        // The length of the trimmed text, as a picture too small to read draws it. A date or time's text
        // has one length for each shape of its value (which parts it has, how many digits came), so it is
        // formatted once a shape, not once a row.
        qsizetype Length(int row);

    private:
        // The row's cell without its trailing blanks; false without a field or for a row not there.
        bool Cut(int row, QByteArrayView& cut) const;
        bool Read(QByteArrayView cut);

        struct Hash {
            using is_transparent = void;
            size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
        };
        // Cells whose lengths are kept, at the most: a column of a million different texts keeps no million.
        static constexpr size_t kMostCells = 1 << 16;

        const CBarCtrl& m_ctrl;
        const ColumnDescriptor* m_column = nullptr;
        std::unique_ptr<CRecordData::CField> m_field;
        const CRecordData::CTimestampField* m_moment = nullptr;
        std::map<std::array<int, 6>, qsizetype> m_lengths;  // of dates and times, by shape
        std::unordered_map<std::string, qsizetype, Hash, std::equal_to<>> m_cells;  // of other cells, by bytes
        const QString* m_name = nullptr;
    };

    // Zoom: 1 to 100 once there is content; the window keeps the time at its left edge.
    int Zoom() const { return m_zoom; }
    void SetZoom(int level);
    void SetScaleUnit(timebar::Unit unit, int width);

    std::optional<TimeSelection> m_selection;
    bool m_timeLineOn = false;

signals:
    void ZoomChanged(int level);

protected:
    BarCtrlHost* m_host;
    const ResultSource* m_source;
    Barchart m_definition;
    std::map<int, QString> m_columns;  // column number -> db_name

private:
    bool Fail(const char* method, const QString& trace, bool box = false) const;
    // The rows in the sort's order when the area sorts them; else the source's own list is read.
    std::optional<SharedRows> m_sorted;
    // While the groups are built: the table description of the columns they read, so that a row's record
    // holds those fields only.
    std::optional<CTcpHPTPnl> m_recordTable;
    std::unique_ptr<CBarCtrlCreateInfo> m_createInfo;
    CBarTab m_tab;
    legend::CBarAreaLegendDescriptor m_legend;
    bool m_initialized = false;
    int m_zoom = 0;
    int m_instance = 0;
    double m_layoutDpi = 96;
};
