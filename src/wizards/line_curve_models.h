#pragma once
// The two curve pages of the line chart wizard without their windows: one curve over all rows, or a list of
// curves, one per value of the grouping column.

#include "conversation/answers.h"
#include "wizards/curve_panel.h"

#include <QString>

#include <optional>

namespace linewizard {

class SingleCurveModel {
public:
    void Init(const ChartLineDefinition* chart);
    std::optional<Fault> Apply(SingleCurveRecord& record) const;

    QString legend;
    CurvePanel panel;
};

class MultiCurveModel {
public:
    // `grouping` is the grouping column of the data page in the working layout, when there is one.
    void Init(const ChartLineDefinition* chart, const ColumnDescriptor* grouping);
    // Curves typed for a grouping column of another format are dropped.
    void OnSetActive(const ColumnDescriptor* grouping);
    // The selection handler: the selected curve into the controls, or the marker preset without one.
    void Select(int id);
    std::optional<Fault> Add(const ColumnDescriptor* grouping);
    std::optional<Fault> Update(const ColumnDescriptor* grouping);
    void Delete();
    void MoveUp() { Move(-1); }
    void MoveDown() { Move(1); }
    std::optional<Fault> Apply() const;

    const MultiCurveRecord& Record() const { return m_record; }
    int Selected() const { return m_selected; }  // element id, 0 for none
    int SelectedRow() const;
    bool CanMoveUp() const { return SelectedRow() > 0; }
    bool CanMoveDown() const;

    std::optional<Fault> ReadCurve(const ColumnDescriptor* grouping, bool update, CurveEntry& curve) const;
    int Append(CurveEntry curve);
    void Replace(int id, CurveEntry curve);
    void Swap(int first, int second);

    QString value, legend;
    CurvePanel panel;

private:
    void Move(int step);

    MultiCurveRecord m_record;
    int m_format = 0;  // of the grouping column the curves were typed for
    int m_selected = 0;
};

}  // namespace linewizard
