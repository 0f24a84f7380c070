// The batch window: start lines, the run from its timer, coloured lines, the exit code, and when it closes
// by itself.
#include "batch/ui/bif_log_list.h"
#include "batch/ui/bif_window.h"
#include "support/temp_dir.h"

#include "conversation/settings.h"
#include "foundation/log.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

struct Window {
    Window(const QString& text, CBifParser::Variables variables = {}, bool write = true)
    {
        // As the program publishes it for a start with a script: server messages go to the log.
        ConversationConfig().batch = true;
        ConversationConfig().configDirectory = QString::fromStdString(dir.path());
        path = QString::fromStdString(dir.file("x.bif"));
        if (write) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.toLatin1());
        }
        BatchWindowSetup setup;
        setup.script = path;
        setup.variables = std::move(variables);
        window = std::make_unique<CBif>(std::move(setup));
        window->show();
    }
    // Lets the zero timer start the run and waits for its end.
    int Finish()
    {
        QSignalSpy finished(window.get(), &CBif::runFinished);
        EXPECT_TRUE(finished.wait(10000));
        return window->ExitCode();
    }
    QStringList Lines() const
    {
        QStringList lines;
        BifLogModel& model = window->LogList().Model();
        for (int row = 0; row < model.rowCount(); ++row)
            lines << model.At(row).text;
        return lines;
    }
    TempDir dir;
    QString path;
    std::unique_ptr<CBif> window;
};

bool Holds(const QStringList& lines, const QString& part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(part); });
}

}  // namespace

TEST(BatchWindow, MissingScriptIsExitCodeEightAndSilentCloses)
{
    Window w("", {{"#BIF_SILENT#", ""}, {"PASS", "pw"}}, false);
    EXPECT_EQ(w.Finish(), 8);
    EXPECT_TRUE(Holds(w.Lines(), "Failed to open the file: " + w.path));
    // Its name says password: masked though no logon of the script could be read.
    EXPECT_TRUE(Holds(w.Lines(), "Using variable: PASS = ***"));
    EXPECT_FALSE(Holds(w.Lines(), "PASS = pw"));
    EXPECT_FALSE(Holds(w.Lines(), "#BIF_SILENT#"));
    EXPECT_FALSE(w.window->isVisible());
}

TEST(BatchWindow, ExitStatementClosesWithZero)
{
    Window w("set_title = 'A'\nexit\n");
    EXPECT_EQ(w.Finish(), 0);
    EXPECT_FALSE(w.window->isVisible());
}

TEST(BatchWindow, RunToItsEndStaysOpenWithTheResultLine)
{
    Window w("logon = 'TEST;^U^;^PASS^'\n", {{"PASS", "secret"}, {"U", "me"}});
    EXPECT_EQ(w.Finish(), 8);
    const QStringList lines = w.Lines();
    EXPECT_TRUE(w.window->isVisible());
    EXPECT_TRUE(Holds(lines, "Using variable: PASS = ***"));
    EXPECT_FALSE(Holds(lines, "secret"));
    EXPECT_TRUE(lines.last().contains("script finished, result: FALSE")) << lines.join('\n').toStdString();
    EXPECT_TRUE(w.window->findChild<QPushButton*>("batch_ok")->isEnabled());
    w.window->accept();
    EXPECT_EQ(CLog::Process().OutputWindow(), nullptr);
}

TEST(BatchWindow, ColoursAndLineFeeds)
{
    Window w("exit\n");
    w.Finish();
    const int before = w.window->LogList().Model().rowCount();
    w.window->LogList().OutputLine('R', 'L', "one\ntwo");
    w.window->LogList().OutputLine('B', 'T', "trace is not shown");
    w.window->LogList().Flush();
    BifLogModel& model = w.window->LogList().Model();
    ASSERT_EQ(model.rowCount(), before + 2);
    EXPECT_EQ(model.At(before + 1).text, "two");
    EXPECT_EQ(model.data(model.index(before + 1), Qt::ForegroundRole).value<QColor>(), QColor(192, 0, 0));
}

TEST(BatchWindow, PackedLinesComeBackWholeAcrossBlocks)
{
    // Lines are packed into blocks of a mebibyte: many lines cross from one block to the next, a longer line
    // gets a block of its own, and text beyond Latin-1 survives the packing.
    BifLogModel model;
    std::vector<BifLogModel::Line> lines;
    for (int i = 0; i < 40000; ++i)
        lines.push_back({QStringLiteral("scan started at line: %1 \u00e9\u20ac").arg(i), i % 2 ? 'R' : 'K'});
    lines.push_back({QString(1536 * 1024, QLatin1Char('x')), 'B'});
    lines.push_back({QString(), 'G'});
    lines.push_back({QStringLiteral("after"), 'K'});
    const std::vector<BifLogModel::Line> expected = lines;
    model.Append(lines);
    model.Append({{QStringLiteral("second batch"), 'R'}});
    ASSERT_EQ(model.rowCount(), int(expected.size()) + 1);
    for (int row = 0; row < int(expected.size()); ++row) {
        ASSERT_EQ(model.At(row).text, expected[size_t(row)].text) << row;
        ASSERT_EQ(model.At(row).colour, expected[size_t(row)].colour) << row;
    }
    EXPECT_EQ(model.data(model.index(int(expected.size())), Qt::DisplayRole).toString(), "second batch");
}

TEST(BatchWindow, ListAndButtonFollowTheSize)
{
    Window w("set_title = 'A'\n");
    w.Finish();
    w.window->resize(600, 400);
    const QSize size = w.window->size();
    (void)QTest::qWaitFor([&] { return w.window->LogList().width() == size.width() - 20; });
    EXPECT_EQ(w.window->LogList().geometry(), QRect(10, 10, size.width() - 20, size.height() - 45));
    QPushButton* ok = w.window->findChild<QPushButton*>("batch_ok");
    EXPECT_EQ(ok->y(), size.height() - 28);
    EXPECT_EQ(ok->x(), (size.width() - ok->width()) / 2);
}
