#pragma once
// A line chart of a result: X and Y from two columns, one curve over all rows or one per group value,
// constant lines, fills between curves, vertical lines and bands. Dates, times of day and numbers get axes of
// their own whose units follow a table of 23 time steps.

#include "charts/chart_base.h"
#include "config/chart_records.h"

class CLineChart : public charts::ChartBase {
public:
    CLineChart(const ResultSource* source, const ChartLineDefinition* definition)
        : ChartBase(source), m_definition(definition)
    {
    }
    const ChartLineDefinition* Definition() const { return m_definition; }
    bool BuildChart() override;

    // The build's X axis range (axis units), for zooming back to everything.
    std::pair<double, double> FullXRange() const { return {m_chart.x.min, m_chart.x.max}; }
    double CurrentXSpan() const { return m_currentSpan; }
    double FullXSpan() const { return m_fullSpan; }

    // Time axes.
    static bool IsTimeOrNumberColumn(const ColumnDescriptor& column, int numFormat);
    static bool IsTimeOfDayColumn(const ColumnDescriptor& column, int numFormat);
    static double ToAxisSeconds(double days, int format, int numFormat);
    static double PaddedSpan(double minimum, double maximum);
    static int GetTimeStepIndex(double spanDays);
    static int GetTimeStepSeconds(int step);
    static int GetTimeStepMinorUnits(int step);
    static double AlignAxisStart(double value, int step);
    static QString XAxisPattern(const ColumnDescriptor& column, int numFormat);
    static QString YAxisPattern(const ColumnDescriptor& column, int numFormat);
    // Fills %y %m %d %H %M %S.
    static QString FillPattern(QString pattern, int year, int month, int day, qint64 hour, int minute, int second);
    // Axis label texts: seconds since midnight (hours not wrapped), since a day start, since an origin date.
    static QString TimeAxisXLabel(const QString& pattern, double seconds);
    static QString TimeAxisYLabel(const QString& pattern, double offsetDays, double seconds);
    static QString TimestampAxisXLabel(const QString& pattern, double origin, double seconds);

private:
    struct Curve;
    void AdjustPoints(std::vector<std::pair<double, double>>& points, int startSeconds) const;
    static void SetXAxisRange(
        plotkit::Axis& axis, double minimum, double maximum, bool timeOfDay, bool date, double origin, int step);
    void SetYAxisRange(plotkit::Axis& axis, double minimum, double maximum, bool timeOfDay) const;

    const ChartLineDefinition* m_definition;
    int m_startOfDay = 0;  // HHMMSS, 0 none
    double m_currentSpan = 0;
    double m_fullSpan = 0;
};
