// The SMF job run-time kind: which server parameter scales the four durations, how they round, and that the
// plain control leaves them alone.

#include "bar_fixture.h"
#include "timebar/bar_smf.h"

#include <gtest/gtest.h>

namespace {

const char* const kFields[] = {"SMFDURATION", "SMFTWAIT", "SMFWAITENQ", "SMFWAITDEV"};

// A record of the four durations (11 characters each) and a job name, cut from one row.
CRecordData Record(std::initializer_list<const char*> values)
{
    CTcpHPTPnl table;
    int position = 1, column = 0;
    std::map<int, QString> columns;
    QByteArray row;
    for (const char* value : values) {
        table.AddColumn(kFields[column], position, 11, 0, 1, 11, 2);
        columns[column + 1] = QString::fromLatin1(kFields[column]);
        row += QByteArray(value).rightJustified(11, ' ');
        position += 11;
        ++column;
    }
    CRecordData record;
    EXPECT_TRUE(CRecordData::Create(record, row, table, columns, true));
    return record;
}

int32_t Value(const CRecordData& record, const char* name)
{
    return static_cast<CRecordData::CIntField*>(record.GetField(QString::fromLatin1(name)))->m_value;
}

}  // namespace

TEST(BarSmf, DurationsAreDividedBy100RoundedHalfUpOnlyForTheExactParameter)
{
    const struct {
        const char* value;
        int32_t scaled;
    } cases[] = {{"0", 0}, {"49", 0}, {"50", 1}, {"149", 1}, {"150", 2}, {"12345", 123}, {"-149", 0}, {"-151", -1},
        {"2147483647", 21474836}, {"-2147483648", -21474835}};
    for (const auto& c : cases) {
        CRecordData record = Record({c.value, c.value, c.value, c.value});
        timebar::ScaleSmfDurations(record, timebar::kSmfScaling);
        for (const char* field : kFields)
            EXPECT_EQ(Value(record, field), c.scaled) << c.value << " " << field;
    }
    for (const char* other : {"smfparm:outprecfull", "", "SMFPARM:OUTPREC"}) {
        CRecordData record = Record({"12345", "150", "50", "49"});
        timebar::ScaleSmfDurations(record, QString::fromLatin1(other));
        EXPECT_EQ(Value(record, "SMFDURATION"), 12345) << other;
    }
}

TEST(BarSmf, AMissingOrEmptyFieldStaysAndTheOthersAreScaled)
{
    CRecordData record = Record({"12345", ""});  // no SMFWAITENQ, SMFWAITDEV; SMFTWAIT empty
    timebar::ScaleSmfDurations(record, timebar::kSmfScaling);
    EXPECT_EQ(Value(record, "SMFDURATION"), 123);
    EXPECT_FALSE(record.GetField(QStringLiteral("SMFTWAIT"))->HasValue());
    EXPECT_FALSE(record.GetField(QStringLiteral("SMFWAITDEV")));
}

TEST(BarSmf, TheKindIsMadeByItsClassNameAndReadsTheCapabilityOfItsHost)
{
    struct Host : qorin::test::BarFixtureHost {
        const CTcpHPSayVersion* ServerVersion() const override { return version ? &*version : nullptr; }
        std::optional<CTcpHPSayVersion> version;
    } host;
    struct Probe : CBarCtrlGraphSmfJobruntimes {
        using CBarCtrlGraphSmfJobruntimes::CBarCtrlGraphSmfJobruntimes;
        using CBarCtrlGraphSmfJobruntimes::PrepareRecord;
    };
    auto made = CBarCtrl::CreateInstance(&host, nullptr, CBarCtrl::kSmfClass);
    EXPECT_TRUE(dynamic_cast<CBarCtrlGraphSmfJobruntimes*>(made.get()));

    Probe control(&host, nullptr);
    CRecordData record = Record({"12345"});
    control.PrepareRecord(record);  // no connection yet
    EXPECT_EQ(Value(record, "SMFDURATION"), 12345);
    host.version.emplace();
    host.version->m_mapValues[QStringLiteral("CUSTPARM")] = timebar::kSmfScaling;
    control.PrepareRecord(record);
    EXPECT_EQ(Value(record, "SMFDURATION"), 123);

    CBarCtrl plain(&host, nullptr);
    CRecordData unscaled = Record({"12345"});
    plain.PrepareRecord(unscaled);
    EXPECT_EQ(Value(unscaled, "SMFDURATION"), 12345);
}

TEST(BarSmf, TheTableShowsTheScaledDurationsThatTheBarsLast)
{
    struct Host : qorin::test::BarFixtureHost {
        using BarFixtureHost::BarFixtureHost;
        const CTcpHPSayVersion* ServerVersion() const override { return &version; }
        CTcpHPSayVersion version;
    } host(R"(<qorin_init><barcharts><barchart id="SMF" ver="1" label="SMF" bar_class="CBarCtrlGraphSmfJobruntimes">
      <column_names><column pos="1" db_name="JOB"/><column pos="2" db_name="START"/>
      <column pos="3" db_name="SMFDURATION"/></column_names>
      <table empty_time_info="show"><header><field label="Job" width="60"/><field label="Run" width="40"/></header>
      <group_style id="G"/><data_line_style id="L"/>
      <groups group_by="" tab_title_format="" bar_title_format=""><group expr="1=1" group_style="G"/></groups>
      <data_lines columns="JOB;SMFDURATION"><data_line expr="1=1" data_line_style="L">
        <bar expr="1=1" start_time="START" duration="SMFDURATION" bar_style="B"/></data_line></data_lines></table>
      <area sort=""><bar_style id="B"/></area></barchart></barcharts></qorin_init>)");
    ASSERT_TRUE(host.loaded);
    qorin::test::FixtureSource source("SMF");
    source.Column("JOB", 8);
    source.Column("START", 14, 10, 10);
    source.Column("SMFDURATION", 11, 1, 2);
    source.Row({"JOB1", "20240305080000", "12345"});
    auto build = [&] {
        auto ctrl = CBarCtrl::CreateInstance(&host, &source, CBarCtrl::kSmfClass);
        ctrl->InitAll();
        EXPECT_TRUE(ctrl->IsInitialized());
        return ctrl;
    };
    const auto plain = build();  // no scaling asked for
    EXPECT_EQ(plain->CellText(0, 1), QStringLiteral("12345"));
    host.version.m_mapValues[QStringLiteral("CUSTPARM")] = timebar::kSmfScaling;
    const auto scaled = build();
    const CBarCtrlBarLParam& bar = scaled->Table()->groups[0].bars[0].user;
    EXPECT_EQ(bar.endMs - bar.startMs, 123 * timebar::kMsPerSecond);
    EXPECT_EQ(scaled->CellText(0, 1), QStringLiteral("123"));
    EXPECT_EQ(scaled->CellText(0, 0), QStringLiteral("JOB1"));
}

TEST(BarSmf, TheSampleDefinitionDrawsScaledRunsAndWaits)
{
    struct Host : qorin::test::BarFixtureHost {
        const CTcpHPSayVersion* ServerVersion() const override { return &version; }
        CTcpHPSayVersion version;
    } host;
    ASSERT_TRUE(host.loaded);
    host.version.m_mapValues[QStringLiteral("CUSTPARM")] = timebar::kSmfScaling;
    qorin::test::FixtureSource source("BARSMFRUN");
    source.Column("JOBNAME", 8);
    source.Column("APPLICATION", 3);
    source.Column("SUBMIT_STAMP", 14, 10, 10);
    source.Column("START_STAMP", 14, 10, 10);
    for (const char* name : kFields)
        source.Column(QString::fromLatin1(name), 9, 1, 2);
    source.Column("RC", 4, 1, 3);
    // In hundredths: a run of 123.45 s after a wait of 59.5 s, with an enqueue wait of 1.49 s.
    source.Row({"PAYN0010", "PAY", "20261214201759", "20261214201859", "12345", "5950", "149", "0", "0"});
    const QString barClass = host.config.GetBarchartDef(QStringLiteral("BARSMFRUN"), 1).bar_class;
    EXPECT_EQ(barClass, CBarCtrl::kSmfClass);
    auto ctrl = CBarCtrl::CreateInstance(&host, &source, barClass);
    ASSERT_TRUE(ctrl);
    ctrl->InitAll();
    ASSERT_TRUE(ctrl->IsInitialized());
    const auto& group = ctrl->Table()->groups.at(0);
    std::map<QString, int64_t> seconds;
    for (const auto& bar : group.bars)
        if (bar.style)
            seconds[bar.style->id] = (bar.user.End().ms - bar.user.Start().ms) / 1000;
    EXPECT_EQ(seconds, (std::map<QString, int64_t> {{"WAIT_INI", 60}, {"SUCC", 123}, {"WAIT_ENQ", 1}}));
}
