// The request dialogs over the stand-in: OK, Cancel of a long answer, and the no-connection case.
#include "conversation/ui/lncmd_menu.h"
#include "conversation/ui/working.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "support/scripted_prompter.h"
#include "support/standin_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <thread>

namespace {

using WorkingDialogs = StandinFixture;

using qorin::test::ScriptedPrompter;

// A prompter that also notes whether a progress window was still on the screen under its box.
struct WatchingPrompter : ScriptedPrompter {
    using ScriptedPrompter::ScriptedPrompter;
    int Ask(const MessageBoxRequest& request) override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<CWorking*>(widget) && widget->isVisible())
                ++coveredWindows;
        return ScriptedPrompter::Ask(request);
    }
    int coveredWindows = 0;
};

TEST_F(WorkingDialogs, ConnectThenFetchWithOk)
{
    ConversationConfig().batch = true;
    CWorkingConnect connect("STANDIN", "OPERATOR", "secret", {}, {}, nullptr);
    ASSERT_EQ(connect.exec(), QDialog::Accepted);
    std::unique_ptr<CTcp> tcp = std::move(connect.m_connection.tcp);
    ASSERT_TRUE(tcp);
    ASSERT_TRUE(connect.m_connection.answers.displays);

    CSearchRequest request;
    request.m_mapRows[1] = {Row("EQ", "AMLN0010")};
    CWorkingGetResult result(tcp.get(), 100, request, 0, nullptr);
    ASSERT_EQ(result.exec(), QDialog::Accepted);
    EXPECT_EQ(result.m_answers.rows.size(), 1u);
    EXPECT_EQ(CurrentStatus(), StatusOk);
}

TEST_F(WorkingDialogs, CancelStopsTheLongAnswerAndKeepsTheRows)
{
    ConversationConfig().batch = true;
    ASSERT_EQ(Connect(), StatusOk);
    CWorkingGetResult result(connection_.tcp.get(), 300, CSearchRequest(), -1, nullptr);
    QTimer::singleShot(300, &result, [&] {
        for (QPushButton* button : result.findChildren<QPushButton*>())
            button->click();
    });
    EXPECT_EQ(result.exec(), QDialog::Accepted);
    EXPECT_EQ(CurrentStatus(), StatusStoppedPartial);
    EXPECT_GT(result.m_answers.rows.size(), 0u);
    EXPECT_LT(result.m_answers.rows.size(), 999999u);
}

// The progress dialog steps aside for the z/OS logon and its request goes on to the answer.
TEST_F(WorkingDialogs, ZosLogonKeepsTheRequestRunning)
{
    ConversationConfig().batch = true;
    ASSERT_EQ(Connect(), StatusOk);
    CSearchRequest request;
    request.m_mapRows[1] = {Row("EQ", "DEPN0010")};
    CWorkingGetResult jobs(connection_.tcp.get(), 100, request, 0, nullptr);
    ASSERT_EQ(jobs.exec(), QDialog::Accepted);
    ASSERT_EQ(jobs.m_answers.rows.size(), 1u);
    const std::string_view row = jobs.m_answers.rows[0]->View();
    CWorkingGetLnCmdResult hold(
        connection_.tcp.get(), 100, 5, true, {QByteArray(row.data(), qsizetype(row.size()))}, nullptr);
    bool hiddenMeanwhile = false;
    hold.m_zosLogon = [&](QWidget*, QString& user, QByteArray& password) {
        hiddenMeanwhile = !hold.isVisible();
        user = "OPERATOR";
        password = "secret";
        return true;
    };
    EXPECT_EQ(hold.exec(), QDialog::Accepted);
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_EQ(CurrentStatus(), StatusOk);
    EXPECT_EQ(hold.m_answers.rows.size(), 1u);
}

// While the card signs the handshake ("TWCKE" until "SSLOK") its PIN window may be open: Cancel and Escape
// are refused then, and work again once the handshake is done.
TEST_F(WorkingDialogs, CardLogonHoldsCancelWhileTheCardSigns)
{
    ConversationConfig().batch = true;
    CTcp::Connector plain = CTcp::GetConnector();
    std::atomic<int> phase {0};  // 1 signing, 2 signed
    std::atomic<int> released {0};
    CTcp::SetConnector([&](const CTcp::_TCP_FILE_INFO& info, const CTcp::LogonData& logon,
                           std::unique_ptr<channel::Channel>& made, QString& error) {
        EXPECT_TRUE(logon.handshake);
        logon.handshake->Attach([&] { return QByteArray(phase == 1 ? "TWCKE" : "SSLOK"); });
        for (int step = 1; step <= 2; ++step) {
            phase = step;
            while (released < step)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        logon.handshake->Detach();
        return plain(info, logon, made, error);
    });
    CWorkingConnect connect("STANDIN", "OPERATOR", "secret", {}, "card key", nullptr);
    g_bScriptRequest = 1;  // a stop that is taken reads as status 3
    QPushButton* cancel = connect.findChild<QPushButton*>();
    bool heldWhileSigning = false;
    bool offeredWhenSigned = false;
    QTimer::singleShot(700, &connect, [&] {
        heldWhileSigning = !cancel->isEnabled();
        connect.reject();
        released = 1;
    });
    QTimer::singleShot(1400, &connect, [&] {
        offeredWhenSigned = cancel->isEnabled();
        connect.reject();
        released = 2;
    });
    EXPECT_EQ(connect.exec(), QDialog::Rejected);
    EXPECT_TRUE(heldWhileSigning);
    EXPECT_TRUE(offeredWhenSigned);
    EXPECT_EQ(CurrentStatus(), StatusStoppedByUser);
}

TEST_F(WorkingDialogs, NoConnectionGivesStatusSix)
{
    ScriptedPrompter prompter {MessageButton::Ok};
    CWorkingSelectDisplay select(nullptr, 100, nullptr);
    EXPECT_EQ(select.exec(), QDialog::Rejected);
    EXPECT_EQ(CurrentStatus(), StatusNoConnection);
    EXPECT_TRUE(select.m_bMessagesShown);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "No connection to the server is active.");
}

// Each failure is told once: the server's refusal by the dialog in a box of its own in place of the progress
// window; a refused logon and a lost line by the caller, so the dialog shows nothing for them.
TEST_F(WorkingDialogs, AFailureIsToldOnce)
{
    WatchingPrompter prompter {MessageButton::Ok};
    CWorkingConnect refused("STANDIN", "OPERATOR", "wrong", {}, {}, nullptr);
    EXPECT_EQ(refused.exec(), QDialog::Rejected);
    EXPECT_EQ(CurrentStatus(), StatusLogonRefused);
    EXPECT_TRUE(prompter.boxes.empty());

    ASSERT_EQ(Connect(), StatusOk);
    CWorkingGetDepByLevel uni(connection_.tcp.get(), nullptr, "GRAPHUNI", 1, 1, {"PAYN0010"});
    EXPECT_EQ(uni.exec(), QDialog::Rejected);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_TRUE(prompter.boxes[0].text.contains("No dependency display GRAPHUNI"))
        << prompter.boxes[0].text.toStdString();
    EXPECT_EQ(prompter.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(prompter.coveredWindows, 0);

    for (auto& server : servers_)
        server->Shutdown();
    CWorkingSelectDisplay lost(nullptr, 100, connection_.tcp.get());
    EXPECT_EQ(lost.exec(), QDialog::Rejected);
    EXPECT_EQ(CurrentStatus(), StatusTcpError);
    EXPECT_EQ(prompter.boxes.size(), 1u);
    EXPECT_FALSE(connection_.tcp->IsConnected());
}

TEST(LnCmdMenu, GroupsHidesAndPutsWebLinksOnTop)
{
    CTcpHPLnCmd commands;
    commands.m_mapCommands[1] = {"RUNS", "Run times", 0};
    commands.m_mapCommands[2] = {"PRED", "Dependencies - Predecessors", 0};
    commands.m_mapCommands[3] = {"SUCC", "Dependencies - Successors", 0};
    commands.m_mapCommands[4] = {"HIDE", "*", 0};
    commands.m_mapCommands[5] = {"NAMEONLY", "", 1};
    std::unique_ptr<QMenu> menu(CreateLnCmdMenu(commands, {{"First link", 1}, {"Second link", 2}}));
    ASSERT_TRUE(menu);
    QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0]->text(), "Second link");
    EXPECT_EQ(actions[0]->data().toInt(), kWebLinkIdBase + 1);
    EXPECT_EQ(actions[1]->text(), "First link");
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->data().toInt(), 60001);
    ASSERT_TRUE(actions[4]->menu());
    EXPECT_EQ(actions[4]->menu()->actions().size(), 2);
    EXPECT_EQ(actions[5]->text(), "NAMEONLY");
    EXPECT_EQ(CreateLnCmdMenu(CTcpHPLnCmd(), {}), nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
