// The HTML help as built beside the program: a page for every topic of the program's table, links that stay
// inside the help, and topic addresses that a real browser follows to the topic's page.

#include "shell/help_topics.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString kHelp = QStringLiteral(QORIN_HELP_DIR);

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString Heading(const QString& html)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("<h1>(.*?)</h1>")).match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

TEST(HelpPages, EveryTopicHasItsPageAndEveryLinkStaysInsideTheHelp)
{
    const QDir folder(kHelp);
    QSet<QString> expected {QStringLiteral("index.html")};
    for (const help::Topic& topic : help::AllTopics()) {
        const QString name = QString::fromLatin1(topic.name) + QStringLiteral(".html");
        expected.insert(name);
        const QString page = Read(folder.filePath(name));
        ASSERT_FALSE(page.isEmpty()) << "no page for " << topic.name;
        EXPECT_FALSE(Heading(page).isEmpty()) << name.toStdString();
        EXPECT_NE(Heading(page), QString::fromLatin1(topic.name)) << "the page has no title of its own";
    }
    const QStringList built = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    EXPECT_EQ(QSet<QString>(built.begin(), built.end()), expected) << "pages of no topic, or topics without one";

    const QRegularExpression link(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    const QString root = QFileInfo(kHelp).canonicalFilePath() + QLatin1Char('/');
    int links = 0;
    for (const QString& name : built) {
        const QString page = Read(folder.filePath(name));
        for (auto it = link.globalMatch(page); it.hasNext();) {
            const QUrl target(it.next().captured(1));
            ++links;
            EXPECT_TRUE(target.isRelative() && !target.path().isEmpty())
                << name.toStdString() << ": " << target.toString().toStdString();
            const QString file = QFileInfo(folder.filePath(target.path())).canonicalFilePath();
            EXPECT_TRUE(!file.isEmpty() && file.startsWith(root))
                << name.toStdString() << " links to a missing file: " << target.toString().toStdString();
        }
    }
    // The contents column alone gives each page a link to every topic.
    EXPECT_GT(links, int(built.size() * help::AllTopics().size()));
}

TEST(HelpPages, ABrowserOpensTheTopicThatTheAddressNames)
{
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (browser.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/install-packages installs it from packages.txt)";
    qorin::test::TempDir profile;
    const help::Files files = help::ChooseFiles(QStringLiteral("HTML"), QFileInfo(kHelp).absolutePath());
    const QString contents = Heading(Read(files.file));
    ASSERT_FALSE(contents.isEmpty());
    struct Case {
        const char* topic;  // empty: the contents
        const char* page;
    };
    for (const Case& c :
        {Case {"hlp_details", "hlp_details"}, Case {"hlp_displays_barcharts", "hlp_displays_barcharts"},
            Case {"hlp_ui_ribbon_table_chart", "hlp_ui_ribbon_table_chart"}, Case {"", "index"},
            Case {"no_such_topic", "index"}}) {
        const QString address = help::Address(files, QString::fromLatin1(c.topic)).toString();
        QProcess process;
        process.start(browser,
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                QStringLiteral("--user-data-dir=") + QString::fromStdString(profile.path()),
                QStringLiteral("--virtual-time-budget=5000"), QStringLiteral("--dump-dom"), address});
        ASSERT_TRUE(process.waitForFinished(90000)) << address.toStdString();
        const QString shown = Heading(QString::fromUtf8(process.readAllStandardOutput()));
        const QString wanted = Heading(Read(QDir(kHelp).filePath(QString::fromLatin1(c.page) + ".html")));
        EXPECT_EQ(shown, wanted) << address.toStdString();
        if (QString::fromLatin1(c.page) != QLatin1String("index")) {
            EXPECT_NE(shown, contents) << address.toStdString();
        }
    }
}
