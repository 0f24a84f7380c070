#include "wizard_fixture.h"

#include "wizards/line_data_model.h"
#include "wizards/line_options_model.h"
#include "wizards/line_sheet_model.h"
#include "wizards/line_wizard_texts.h"
#include "wizards/virtual_column_check.h"

#include <gtest/gtest.h>

namespace linewizard {
namespace {

using test::TwelveColumns;

VirtualColumnRecord Day(const CTcpHPTPnl& table)
{
    VirtualColumnRecord made;
    const std::list<VirtualColumnRecord> none;
    EXPECT_FALSE(
        CheckVirtualColumn({QStringLiteral("Day"), QStringLiteral("left( 8 )"), 6, 102}, table, none, nullptr, made));
    return made;
}

TEST(LineDataPage, VirtualColumnIsNumberedAfterTheDisplaysOwnAcrossBackAndNext)
{
    const CTcpHPTPnl table = TwelveColumns();
    LineSheetModel sheet(table, nullptr, nullptr);
    DataPageModel page;
    page.Init(sheet.Display(), nullptr);
    page.AddVirtual(Day(table));
    page.x = FindEntry(page.xList, QStringLiteral("day"));
    page.OnXChanged();
    page.y = FindEntry(page.yList, QStringLiteral("SECONDS"));
    page.OnYChanged();
    for (int pass = 0; pass < 2; ++pass) {  // Next, Back, Next
        DataRecord record;
        ASSERT_FALSE(page.Apply(record));
        sheet.ApplyVirtualColumns(record.virtual_columns);
        EXPECT_EQ(record.x, 13);
        EXPECT_EQ(sheet.Working().m_mapColumns.size(), 13u);
        const ColumnDescriptor& day = sheet.Working().m_mapColumns.at(13);
        EXPECT_EQ(day.HEADER, QStringLiteral("Day"));
        EXPECT_EQ(day.START, 106);  // right behind CLASS
        EXPECT_EQ(day.LEN, 8);
        EXPECT_EQ(day.FORMAT, 102);
        EXPECT_EQ(day.FORMAT_RECEIVED, 31);
        EXPECT_EQ(sheet.WorkingLegend().m_mapLegend.at(13), QStringLiteral("Day"));
        LinePath path {&record};
        OptionsRecord options;
        const ChartLineDefinition chart = BuildLineChart(path, options, sheet.Working());
        ASSERT_EQ(chart.data->virtual_columns.size(), 1u);
        EXPECT_EQ(chart.data->virtual_columns.front().fnc.Format(), QStringLiteral("LEFT(8)"));
        EXPECT_EQ(chart.data->virtual_columns.front().start, 106);
        EXPECT_EQ(chart.data->x, QStringLiteral("Day"));
    }
}

TEST(LineDataPage, FormatsAndStartTimeFollowTheColumns)
{
    const CTcpHPTPnl table = TwelveColumns();
    DataPageModel page;
    page.Init(table, nullptr);
    // X offers integers, dates, times and timestamps; Y integers and times.
    EXPECT_EQ(FindEntry(page.xList, QStringLiteral("JOBNAME")), -1);
    EXPECT_GE(FindEntry(page.xList, QStringLiteral("RDATE")), 0);
    EXPECT_EQ(FindEntry(page.yList, QStringLiteral("RDATE")), -1);
    EXPECT_EQ(page.groupList.size(), 12u);

    page.x = FindEntry(page.xList, QStringLiteral("COUNT"));
    page.OnXChanged();
    EXPECT_TRUE(page.xFormatEnabled);
    EXPECT_EQ(page.xFormat, 0);  // "Integer" preselected
    page.x = FindEntry(page.xList, QStringLiteral("RDATE"));
    page.OnXChanged();
    EXPECT_FALSE(page.xFormatEnabled);
    EXPECT_EQ(page.xFormat, -1);

    page.y = FindEntry(page.yList, QStringLiteral("SECONDS"));
    page.OnYChanged();
    EXPECT_FALSE(page.startTimeEnabled);
    page.yFormat = 1;  // HHMM
    page.OnYFormatChanged();
    EXPECT_TRUE(page.startTimeEnabled);
    page.startTime = QStringLiteral("7:5");
    DataRecord record;
    ASSERT_FALSE(page.Apply(record));
    EXPECT_EQ(record.start_time, QStringLiteral("070500"));
    EXPECT_EQ(record.num_format_x, 0);
    EXPECT_EQ(record.num_format_y, 4);

    ChartLineDefinition chart;
    chart.data = std::make_unique<ChartLineDefinition::_PAGE_DATA>();
    chart.data->x = QStringLiteral("rdate");
    chart.data->y = QStringLiteral("SECONDS");
    chart.data->start_time = record.start_time;
    chart.data->num_format_y = 4;
    DataPageModel again;
    again.Init(table, &chart);
    EXPECT_EQ(again.startTime, QStringLiteral("07:05"));
    EXPECT_EQ(again.yFormat, 1);
    EXPECT_EQ(again.curves, 0);
}

TEST(LineDataPage, FaultsInTheirOrder)
{
    const CTcpHPTPnl table = TwelveColumns();
    struct Case {
        const char* x;
        const char* y;
        int xFormat, yFormat, curves;
        const char* group;
        const char* start;
        int message, focus;
    };
    const Case cases[] = {
        {"", "SECONDS", -1, 0, 0, "", "", 524, DataPageModel::kXList},
        {"RDATE", "", -1, -1, 0, "", "", 525, DataPageModel::kYList},
        {"COUNT", "SECONDS", -1, 0, 0, "", "", 652, DataPageModel::kXFormat},
        {"COUNT", "SECONDS", 0, -1, 0, "", "", 653, DataPageModel::kYFormat},
        {"RDATE", "HHMM", -1, -1, 0, "", "25:00", 670, DataPageModel::kStartTime},
        {"RDATE", "HHMM", -1, -1, 0, "", "7a", 670, DataPageModel::kStartTime},
        {"COUNT", "COUNT", 0, 0, 0, "", "", 526, 0},
        {"RDATE", "SECONDS", -1, 0, 1, "", "", 527, DataPageModel::kGroupList},
        {"RDATE", "SECONDS", -1, 0, 1, "RDATE", "", 528, 0},
    };
    for (const Case& c : cases) {
        DataPageModel page;
        page.Init(table, nullptr);
        page.x = FindEntry(page.xList, QLatin1String(c.x));
        page.y = FindEntry(page.yList, QLatin1String(c.y));
        page.curves = c.curves;
        page.UpdateControls();
        page.xFormat = c.xFormat;
        page.yFormat = c.yFormat;
        page.group = FindEntry(page.groupList, QLatin1String(c.group));
        page.startTime = QLatin1String(c.start);
        DataRecord record;
        const auto fault = page.Apply(record);
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->text, Text(c.message));
        EXPECT_EQ(fault->control, c.focus) << c.message;
    }
}

TEST(LineDataPage, DeletingTheVirtualYColumnClearsItsChoices)
{
    const CTcpHPTPnl table = TwelveColumns();
    DataPageModel page;
    page.Init(table, nullptr);
    VirtualColumnRecord minutes;
    ASSERT_FALSE(CheckVirtualColumn(
        {QStringLiteral("Mins"), QStringLiteral("RIGHT(4)"), 6, 7}, table, page.VirtualColumns(), nullptr, minutes));
    page.AddVirtual(minutes);
    page.AddVirtual(Day(table));
    page.y = FindEntry(page.yList, QStringLiteral("Mins"));
    page.OnYChanged();
    EXPECT_TRUE(page.startTimeEnabled);
    page.startTime = QStringLiteral("06:00");
    page.x = FindEntry(page.xList, QStringLiteral("STAMP"));
    const int dayInGroup = FindEntry(page.groupList, QStringLiteral("Day"));
    EXPECT_EQ(dayInGroup, 13);
    page.DeleteVirtual(QStringLiteral("Mins"));
    EXPECT_EQ(page.y, -1);
    EXPECT_EQ(page.yFormat, -1);
    EXPECT_TRUE(page.startTime.isEmpty());
    EXPECT_EQ(FindEntry(page.groupList, QStringLiteral("Mins")), -1);
    EXPECT_EQ(FindEntry(page.groupList, QStringLiteral("Day")), 12);
    EXPECT_EQ(page.xList[size_t(page.x)].header, QStringLiteral("STAMP"));
}

TEST(LineDataPage, EditedChartLosesVirtualColumnsWhoseBaseIsGone)
{
    const CTcpHPTPnl table = TwelveColumns();
    ChartLineDefinition chart;
    chart.data = std::make_unique<ChartLineDefinition::_PAGE_DATA>();
    chart.data->x = QStringLiteral("Day");
    chart.data->group = QStringLiteral("CLASS");
    VirtualColumnRecord day = Day(table);
    chart.data->virtual_columns.push_back(day);
    day.name = QStringLiteral("Gone");
    day.baseName = QStringLiteral("start_stamp");  // base columns compare with case
    chart.data->virtual_columns.push_back(day);
    DataPageModel page;
    page.Init(table, &chart);
    EXPECT_TRUE(page.VirtualColumns().empty());
    EXPECT_EQ(page.x, -1);
    EXPECT_EQ(page.curves, 1);
}

TEST(VirtualColumnDialog, ChecksInTheirOrder)
{
    const CTcpHPTPnl table = TwelveColumns();
    std::list<VirtualColumnRecord> list;
    VirtualColumnRecord day;
    ASSERT_FALSE(
        CheckVirtualColumn({QStringLiteral("Day"), QStringLiteral("LEFT(8)"), 6, 102}, table, list, nullptr, day));
    EXPECT_EQ(day.baseName, QStringLiteral("START_STAMP"));
    EXPECT_EQ(day.type, 4);
    EXPECT_EQ(day.serverFormat, 31);
    list.push_back(day);
    VirtualColumnRecord week = day;
    week.name = QStringLiteral("Week");
    list.push_back(week);
    struct Case {
        const char* name;
        const char* function;
        int base, format;
        bool editing;
        int message;  // 0: accepted
    };
    const Case cases[] = {
        {"  ", "LEFT(8)", 6, 102, false, 388},
        {"DAY", "LEFT(8)", 6, 102, false, 695},
        {"DAY", "LEFT(8)", 6, 102, true, 0},  // only the case changed: no other column has the name
        {"week", "LEFT(8)", 6, 102, true, 695},
        {"Day", "LEFT(8)", 6, 102, true, 0},
        {"jobname", "LEFT(8)", 6, 102, false, 699},
        {"Month", "LEFT(8)", 0, 102, false, 696},
        {"Month", "LEFT(8)", 6, 0, false, 697},
        {"Month", "LEFT(8", 6, 102, false, 698},
        {"Month", "LEFT(40000)", 6, 102, false, 698},
    };
    for (const Case& c : cases) {
        VirtualColumnRecord result;
        const auto fault = CheckVirtualColumn({QLatin1String(c.name), QLatin1String(c.function), c.base, c.format},
            table, list, c.editing ? &list.front() : nullptr, result);
        EXPECT_EQ(fault ? fault->text : QString(), c.message ? Text(c.message) : QString()) << c.name << c.message;
    }
}

}  // namespace
}  // namespace linewizard
