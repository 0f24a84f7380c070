#pragma once
// The search dialog against the stand-in: a copy of the sample site with one more display whose columns
// hold the same dates and times in every layout, a session over in-memory channels whose requests are
// recorded, and plain SQL on the site file to compare the rows with.

#include "conversation/requests.h"
#include "conversation/settings.h"
#include "selection/active_table.h"
#include "selection/selection_settings.h"
#include "selection/ui/filter_page.h"
#include "selection/ui/search_dialog.h"
#include "session.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <thread>

// A table over which the dialog was opened: columns and the values of the selected rows.
class TestTable : public ActiveTable {
public:
    std::vector<Column> columns;
    std::map<int, QStringList> selected;
    std::vector<Column> VisibleColumns() const override { return columns; }
    QStringList SelectedColumnValues(int index) const override
    {
        QStringList values = selected.count(index) ? selected.at(index) : QStringList();
        values.removeDuplicates();
        values.sort();
        return values;
    }
};

// The formats display: column name, DB2 type, length, FORMAT, source expression over v_jobs.
struct FormatColumn {
    const char* name;
    int type, length, format;
    const char* source;
};
inline const std::vector<FormatColumn>& FormatColumns()
{
    static const std::vector<FormatColumn> columns = {
        {"D4", 8, 6, 4, "substr(created, 3)"},
        {"D5", 8, 8, 5, "created"},
        {"D14", 8, 8, 14, "created"},
        {"D30", 8, 6, 30, "substr(created, 3)"},
        {"D31", 8, 8, 31, "created"},
        {"D101", 8, 6, 101, "substr(created, 3)"},
        {"D102", 8, 8, 102, "created"},
        {"T7", 9, 4, 7, "substr(plan_start, 1, 4)"},
        {"T8", 9, 6, 8, "plan_start"},
        {"T9", 9, 6, 9, "plan_start"},
        {"S6", 10, 14, 6, "created || plan_start"},
        {"S10", 10, 14, 10, "created || plan_start"},
        {"S12", 10, 14, 12, "created || plan_start"},
        {"S17", 10, 14, 17, "created || plan_start"},
        {"S18", 10, 14, 18, "created || plan_start"},
        {"S32", 10, 14, 32, "created || plan_start"},
        {"S34", 10, 14, 34, "created || plan_start"},
        {"S104", 10, 14, 104, "created || plan_start"},
        {"S105", 10, 14, 105, "created || plan_start"},
        {"M11", 10, 12, 11, "substr(created || plan_start, 1, 12)"},
        {"M13", 10, 12, 13, "substr(created || plan_start, 1, 12)"},
        {"M33", 10, 12, 33, "substr(created || plan_start, 1, 12)"},
        {"M35", 10, 12, 35, "substr(created || plan_start, 1, 12)"},
        {"M103", 10, 12, 103, "substr(created || plan_start, 1, 12)"},
    };
    return columns;
}
constexpr int kFormatsDisplay = 900;

// Records the first record of every request the client sends.
class RecordingChannel : public channel::Channel {
public:
    RecordingChannel(std::unique_ptr<channel::Channel> inner, std::vector<QByteArray>& sent)
        : m_inner(std::move(inner)), m_sent(sent)
    {
    }
    int Send(const QByteArray& record, bool endOfTurn) override
    {
        if (m_turnStart)
            m_sent.push_back(record);
        m_turnStart = endOfTurn;
        return m_inner->Send(record, endOfTurn);
    }
    int Receive(QByteArray& record, bool& turnEnded) override { return m_inner->Receive(record, turnEnded); }
    int Stop() override { return m_inner->Stop(); }
    void Shutdown() override { m_inner->Shutdown(); }

private:
    std::unique_ptr<channel::Channel> m_inner;
    std::vector<QByteArray>& m_sent;
    bool m_turnStart = true;
};

class SearchStandin : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The search panel of a display and its entry in the display list.
    const CTcpHPDpnl& Panel(int display);
    CTcpHPDsplNames::_DSPL Entry(int display) const { return m_displays->m_mapDisplays.at(display); }
    std::unique_ptr<CSearch> Open(int display, const ActiveTable* table = nullptr);

    // The row of a field (1-based search field number) and its widgets.
    static int RowId(CSearch& dialog, int field, size_t at = 0);
    static const CSearchFilterContainer::RowWidgets& Widgets(CSearch& dialog, int field, size_t at = 0);
    // Drives the widgets of a row as a user would: operator, value, link.
    static void Fill(
        CSearch& dialog, int field, size_t at, const QString& op, const QString& value, const QString& link = {});
    static void AddRow(CSearch& dialog, int field);
    static void Choose(QComboBox* combo, const QString& text);
    static void ClickOk(CSearch& dialog);

    // Normalises the dialog's request over the table and fetches it: the first column of every row.
    std::set<QString> Fetch(CSearch& dialog, const ActiveTable* table = nullptr);
    // The first column of the rows of plain SQL on the site file.
    static std::set<QString> Sql(const QString& sql);
    bool SentAny(const char* request) const;

    static inline qorin::test::TempDir* dir_ = nullptr;
    static inline QString sitePath_;
    static inline standin::Site* site_ = nullptr;
    std::unique_ptr<CTcp> m_tcp;
    std::unique_ptr<CTcpHPDsplNames> m_displays;
    std::unique_ptr<CTcpHPSayVersion> m_version;
    std::map<int, std::unique_ptr<CTcpHPDpnl>> m_panels;
    std::vector<QByteArray> m_sent;
    std::vector<std::shared_ptr<channel::Channel>> m_servers;
    std::vector<std::thread> m_threads;
    qorin::test::TempDir m_files;
};

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
