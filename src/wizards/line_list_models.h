#pragma once
// The constant-lines and interline-areas pages of the line chart wizard without their windows. Both are list
// pages: elements with ids, one selected at a time, edited through Add, Update and Delete.

#include "conversation/answers.h"
#include "wizards/line_wizard_records.h"

#include <QString>

#include <optional>
#include <vector>

namespace linewizard {

// The id of the first element of a list with that id, and where it is; -1 for none.
template <class E> int RowOf(const std::vector<E>& list, int id)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id)
            return int(i);
    return -1;
}

class ConstModel {
public:
    enum Control { kLineType = 1056, kColor = 1057, kThickness = 1059, kLegend = 1226, kValue = 1231 };
    // `y` is the data page's Y column in the working layout, numFormatY the data page's Y number format.
    void Init(const ChartLineDefinition* chart, const ColumnDescriptor* y);
    // The list is dropped when the Y column's FORMAT is another than when the list was last built or compared.
    void OnSetActive(const ColumnDescriptor* y);
    void Select(int id);
    std::optional<Fault> Add(const ColumnDescriptor* y, int numFormatY, const LinePath& path);
    std::optional<Fault> Update(const ColumnDescriptor* y, int numFormatY, const LinePath& path);
    void Delete();

    const ConstRecord& Record() const { return m_record; }
    int Selected() const { return m_selected; }
    // The input check of Add (update: of Update, the selected line left out of the duplicate checks), and
    // what Add and Update then do with the line read.
    std::optional<Fault> Read(
        const ColumnDescriptor* y, int numFormatY, const LinePath& path, bool update, ConstLine& line) const;
    int Append(ConstLine line);
    void Replace(int id, ConstLine line);

    QString value, legend;
    int lineType = 1;  // 0 for none
    std::optional<int> color = -2;
    int thickness = 0;  // position, -1 for none

private:
    ConstRecord m_record;
    int m_format = 0;
    int m_selected = 0;
};

class IntersectionModel {
public:
    enum Control { kCurveB = 1056, kCurveA = 1057, kRegion = 1058, kFillColor = 1059, kOpacity = 1060 };
    void Init(const ChartLineDefinition* chart);
    // Both curve lists anew from the earlier pages; areas whose lines are gone are dropped.
    void OnSetActive(const LinePath& path);
    void Select(int id);
    std::optional<Fault> Add();
    std::optional<Fault> Update();
    void Delete();

    const IntersectionRecord& Record() const { return m_record; }
    int Selected() const { return m_selected; }
    std::optional<Fault> Read(bool update, Area& area) const;
    int Append(Area area);
    void Replace(int id, Area area);

    std::vector<QString> curves;  // the entries of both curve lists
    int curveA = -1, curveB = -1, region = 0;  // positions
    std::optional<int> fillColor = 0x00FFFF;
    int opacity = 50;  // 10 to 100, 0 for none

private:
    IntersectionRecord m_record;
    int m_selected = 0;
};

}  // namespace linewizard
