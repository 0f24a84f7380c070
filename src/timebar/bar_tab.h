#pragma once
// The table of a time-bar chart: what the bar definition made of the rows (the create-info: header fields,
// styles, groups with their data lines and bars) and the table pane's layout of it. The layout keeps the top
// of every shown row in one ascending list, so finding the row under a point or the rows of a window is a
// binary search, and a collapse or expand is one pass. Cells are cut from the rows when they are drawn.

#include "timebar/bar_time.h"

#include "foundation/keywords.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// User data that ties a group, data line and bar to result rows. A row number indexes the control's rows.
// The style ids of data lines and bars are their styles' ids: a million rows keep no text each.
struct CBarCtrlGroupLParam {
    std::vector<int> rows;  // every row assigned to the group, also rows whose data line was skipped
    QString style;  // the <group>'s group_style; empty for the default group
};
struct CBarCtrlDataLineLParam {
    int row = -1;
};
// A bar's times as BarTime's milliseconds and flags side by side: 24 bytes where two BarTimes and a double
// took 40, for a million bars.
struct CBarCtrlBarLParam {
    int64_t startMs = 0, endMs = 0;
    float weight = 1.0f;
    bool startValid = false, endValid = false;

    CBarCtrlBarLParam() = default;
    CBarCtrlBarLParam(timebar::BarTime start, timebar::BarTime end, float weight = 1.0f)
        : startMs(start.ms), endMs(end.ms), weight(weight), startValid(start.valid), endValid(end.valid)
    {
    }
    timebar::BarTime Start() const { return {startMs, startValid}; }
    timebar::BarTime End() const { return {endMs, endValid}; }
    void SetStart(timebar::BarTime time)
    {
        startMs = time.ms;
        startValid = time.valid;
    }
    void SetEnd(timebar::BarTime time)
    {
        endMs = time.ms;
        endValid = time.valid;
    }
};

class CBarTab {
public:
    // A font as the styles name it; sizes in points.
    struct FontSpec {
        QString face = QStringLiteral("Arial");
        int points = 10;
        bool bold = false, italic = false, underline = false, strikeOut = false;
        static FontSpec From(const LogFont& font);
        bool operator==(const FontSpec&) const = default;
    };

    struct CTabCreateInfo {
        // DrawText formats: 36 left, 37 centred, 38 right; all vertically centred on one line.
        static int FormatOfAlign(int align) { return align == 2 ? 37 : align == 3 ? 38 : 36; }

        struct CCIHeaderField {
            FontSpec font;
            int width = 0;
            int txcolor = 0;
            int bgcolor = 0xFFFFFF;
            int format = 37;
            QString label;
        };
        struct CCIGroupStyle {
            QString id;
            int txcolor = 0;
            int bgcolor = 0xFFFFFF;
            FontSpec font;
            int format = 36;
            bool expandable = true;
        };
        struct CCIDataLineStyle {
            QString id;
            int txcolor = 0;
            int bgcolor = 0xFFFFFF;
            FontSpec font;
        };
        struct CCIBarStyle {
            QString id;
            int txcolor = 0;
            int bgcolor = 0xFFFFFF;  // -1: no fill
            int penStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot
            int penWidth = 1;
            int lncolor = 0;  // -1: no frame
            FontSpec font;
            int percentHeight = 100;
            int format = 37;
        };
        struct CCIBar {
            const CCIBarStyle* style = nullptr;  // its id is the <bar>'s bar_style
            CBarCtrlBarLParam user;
        };
        struct CCIDataLine {
            const CCIDataLineStyle* style = nullptr;  // its id is the <data_line>'s data_line_style
            CBarCtrlDataLineLParam user;
            uint32_t firstBar = 0;  // into the group's bars; a line's bars run to the next line's first
        };
        struct CCIGroup {
            QString title;
            QString barTitle;
            bool expanded = true;
            bool summaryBar = false;
            bool histogram = false;
            const CCIGroupStyle* groupStyle = nullptr;
            const CCIBarStyle* barStyle = nullptr;
            CBarCtrlGroupLParam user;
            std::vector<CCIDataLine> lines;
            std::vector<CCIBar> bars;
            std::map<uint32_t, QString> barTitles;  // by index into bars; most bars have none
            // The span of its bars; NoStartYet and NoEndYet while none has times.
            timebar::BarTime summaryStart = timebar::NoStartYet(), summaryEnd = timebar::NoEndYet();
            const CCIBar* BarsOf(const CCIDataLine& line) const { return bars.data() + line.firstBar; }
            // The number of bars of one of the group's lines.
            uint32_t BarCount(const CCIDataLine& line) const
            {
                const size_t at = size_t(&line - lines.data());
                return (at + 1 < lines.size() ? lines[at + 1].firstBar : uint32_t(bars.size())) - line.firstBar;
            }
            QString BarTitle(uint32_t bar) const
            {
                const auto found = barTitles.find(bar);
                return found == barTitles.end() ? QString() : found->second;
            }
        };

        CTabCreateInfo() = default;
        CTabCreateInfo(const CTabCreateInfo&) = delete;  // groups point into the style maps
        CTabCreateInfo& operator=(const CTabCreateInfo&) = delete;

        int bgcolor = 0xFFFFFF;
        int selColor = 0xFFFFC8;  // RGB(200, 255, 255)
        int emptyTimeMode = 2;  // 1 error, 2 show, 4 skip
        int headerLncolor = 0;
        std::vector<CCIHeaderField> headerFields;
        std::vector<CCIGroup> groups;
        std::map<QString, CCIDataLineStyle> dataLineStyles;
        std::map<QString, CCIBarStyle> barStyles;
        std::map<QString, CCIGroupStyle> groupStyles;
        // The result columns (numbers) of the data-line columns, in header order; 0 where a row lacks it.
        std::vector<int> cellColumns;

        size_t DataLineCount() const;
    };

    // One shown row of the layout: a group row or a data line of an expanded group.
    struct Row {
        int top = 0;
        int height = 0;  // the data line's, without the line under it
        int group = 0;
        int line = -1;  // -1: the group row
    };

    // The height of a font's line: 1.5 times its text height at the screen's resolution.
    using LineHeight = std::function<int(const FontSpec&)>;

    // Lays the rows out under a header of `headerHeight` (the ruler's height).
    void Layout(CTabCreateInfo* info, int headerHeight, const LineHeight& lineHeight);
    // One pass over the groups after their expanded flags changed.
    void Relayout();
    void SetExpanded(int group, bool expanded);
    void SetAllExpanded(bool expanded);

    const std::vector<Row>& Rows() const { return m_rows; }
    // The row whose extent holds content y (a data line's extent includes its line), or -1.
    int RowAt(int y) const;
    // The rows that meet content ys top to bottom: [first, last).
    std::pair<int, int> RowsIn(int top, int bottom) const;
    // The shown row of a result row's data line, or -1 (its group collapsed, or skipped).
    int RowOfResultRow(int row) const;

    int HeaderHeight() const { return m_headerHeight; }
    int ContentWidth() const;
    int ContentHeight() const { return m_contentHeight; }
    int ColumnLeft(int column) const;
    // The column border band under content x, or -1: from a column's right - 1 to the next one's left + 1.
    int ColumnBorderAt(int x) const;
    // A column's new width; 0 at least.
    void SetColumnWidth(int column, int width);
    // After the splitter changed the table pane's width by `change` to `paneWidth`: a wider pane scrolls back by
    // the change and its last column takes the free room; a narrower one narrows the last column (never below 0)
    // unless the columns already scroll. Returns the new scroll x.
    int FitLastColumn(int paneWidth, int change, bool scrolls, int scrollX);
    // A line height of the lowest data-line style: the unit of line scrolling.
    int LineStep() const { return m_lineStep; }
    CTabCreateInfo* Info() const { return m_info; }

private:
    CTabCreateInfo* m_info = nullptr;
    LineHeight m_lineHeight;
    int m_headerHeight = 0;
    int m_contentHeight = 0;
    int m_lineStep = 15;
    std::map<const void*, int> m_heights;  // by style
    std::vector<Row> m_rows;
    int HeightOf(const FontSpec& font, const void* style);
};
