#include "fixture.h"

#include "foundation/settings.h"
#include "selection/normalize.h"
#include "toolkit/small_controls.h"

#include <QFile>
#include <QPushButton>

void SearchStandin::SetUpTestSuite()
{
    dir_ = new qorin::test::TempDir;
    sitePath_ = QString::fromStdString(dir_->file("site.db"));
    ASSERT_TRUE(QFile::copy(STANDIN_SAMPLE_SITE, sitePath_));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(sitePath_.toUtf8().constData(), &db), SQLITE_OK);
    QString view = "CREATE VIEW v_formats AS SELECT jobname AS JOBNAME";
    QString columns = "INSERT INTO display_columns VALUES (900, 1, 'JOBNAME', 4, 8, 0, 1, 1)";
    int position = 1;
    for (const FormatColumn& column : FormatColumns()) {
        view += QString(", %1 AS %2").arg(column.source, column.name);
        columns += QString(", (900, %1, '%2', %3, %4, 0, %5, 1)")
                       .arg(++position)
                       .arg(column.name)
                       .arg(column.type)
                       .arg(column.length)
                       .arg(column.format);
    }
    const QString script = view + " FROM v_jobs;" + columns +
        ";INSERT INTO displays VALUES (900, 'GRAPHFMT', 'Tests - Every date layout', 1, 'v_formats');";
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_close(db);
    QString message;
    site_ = standin::Site::Open(sitePath_, message).release();
    ASSERT_NE(site_, nullptr) << message.toStdString();
}

void SearchStandin::TearDownTestSuite()
{
    delete site_;
    site_ = nullptr;
    delete dir_;
    dir_ = nullptr;
}

void SearchStandin::SetUp()
{
    ConversationConfig() = ConversationSettings();
    ConversationConfig().configDirectory = QString::fromStdString(m_files.path());
    ConversationConfig().batch = true;
    m_files.write("STANDIN.tcp", "IP_ADDR=127.0.0.1\nHOST_PORT=4711\nTCPCRYPT=1\n");
    CTcp::SetConnector(
        [this](const CTcp::_TCP_FILE_INFO&, const CTcp::LogonData&, std::unique_ptr<channel::Channel>& made, QString&) {
            auto pair = channel::MakeMemoryPair(0);
            made = std::make_unique<RecordingChannel>(std::move(pair.client), m_sent);
            std::shared_ptr<channel::Channel> server(std::move(pair.server));
            m_servers.push_back(server);
            m_threads.emplace_back([server] {
                standin::Session session(*site_, *server, {"OPERATOR", "secret"});
                session.Run();
            });
            return 0;
        });
    requests::Connection connection;
    RequestContext context;
    ASSERT_EQ(requests::Connect("standin", {"OPERATOR", "secret", {}, {}}, connection, context), StatusOk);
    m_tcp = std::move(connection.tcp);
    m_displays = std::move(connection.answers.displays);
    m_version = std::move(connection.answers.version);
    SelStores() = SelectionStores();
    SelSettings() = SelectionSettings();
    SelSession() = SelectionSession();
    SelSession().tcp = m_tcp.get();
    SelSession().displays = m_displays.get();
    SelSession().version = m_version.get();
    Settings().locale = {1, ".", ":"};
    m_sent.clear();
}

void SearchStandin::TearDown()
{
    SelSession() = SelectionSession();
    m_tcp.reset();
    for (auto& server : m_servers)
        server->Shutdown();
    for (auto& thread : m_threads)
        thread.join();
    CTcp::SetConnector({});
}

const CTcpHPDpnl& SearchStandin::Panel(int display)
{
    auto& panel = m_panels[display];
    if (!panel) {
        protocol::Answers answers;
        RequestContext context;
        EXPECT_EQ(requests::SelectDisplay(*m_tcp, display, answers, context), StatusOk);
        panel = std::move(answers.panel);
        if (!panel)
            panel = std::make_unique<CTcpHPDpnl>();
    }
    return *panel;
}

std::unique_ptr<CSearch> SearchStandin::Open(int display, const ActiveTable* table)
{
    auto dialog = std::make_unique<CSearch>(Panel(display), Entry(display), table, nullptr);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Without a window manager nothing activates a new window; focus checks need it active.
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return dialog;
}

int SearchStandin::RowId(CSearch& dialog, int field, size_t at)
{
    return dialog.FilterPage()->RowsModel().at(field).at(at).Id();
}

const CSearchFilterContainer::RowWidgets& SearchStandin::Widgets(CSearch& dialog, int field, size_t at)
{
    return *dialog.FilterPage()->Widgets(RowId(dialog, field, at));
}

void SearchStandin::Choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // A key press moves to the entry as a user's choice does, with its signals.
    combo->setFocus();
    if (index == 0) {
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Up);
    } else {
        combo->setCurrentIndex(index - 1);
        QTest::keyClick(combo, Qt::Key_Down);
    }
    ASSERT_EQ(combo->currentText(), text);
}

void SearchStandin::Fill(
    CSearch& dialog, int field, size_t at, const QString& op, const QString& value, const QString& link)
{
    if (!op.isEmpty())
        Choose(Widgets(dialog, field, at).oper, op);
    QLineEdit* edit = Widgets(dialog, field, at).value;
    if (edit->isVisible() && edit->isEnabled()) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, value);
    }
    if (!link.isEmpty())
        Choose(Widgets(dialog, field, at).link, link);
}

void SearchStandin::AddRow(CSearch& dialog, int field)
{
    QTest::mouseClick(Widgets(dialog, field).label, Qt::LeftButton);
}

void SearchStandin::ClickOk(CSearch& dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
}

std::set<QString> SearchStandin::Fetch(CSearch& dialog, const ActiveTable* table)
{
    CSearchRequest sent;
    EXPECT_TRUE(SelectionRequest::NormalizeRequest(dialog.m_request, table, sent));
    protocol::Answers answers;
    RequestContext context;
    EXPECT_EQ(requests::GetResult(*m_tcp, dialog.m_nDisplayId, sent, -1, answers, context), StatusOk);
    EXPECT_FALSE(answers.messages.HasErrors()) << answers.messages.Joined().toStdString();
    std::set<QString> keys;
    for (const CTcpHPResultLine* row : answers.rows)
        keys.insert(QString::fromLatin1(row->Text().left(8)).trimmed());
    return keys;
}

std::set<QString> SearchStandin::Sql(const QString& sql)
{
    std::set<QString> keys;
    sqlite3* db = nullptr;
    sqlite3_open_v2(sitePath_.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << " in " << sql.toStdString();
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        keys.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return keys;
}

bool SearchStandin::SentAny(const char* request) const
{
    for (const QByteArray& record : m_sent)
        if (record.startsWith(request))
            return true;
    return false;
}
