// explorers-bench [JOBS]: a JCL library of JOBS jobs (default 3,000) of three steps with four data sets each,
// and a COBOL library of as many programs. It times the explorer's road from the document's rows to the first
// paint of its tree with the library open against the table grid's over the same rows, and the expansion of a
// DB2 category of 10,000 elements against one of 100, per element, and prints the ratios.

#include "bench_support.h"
#include "explorers/explorer_jcl.h"
#include "explorers/explorer_source.h"
#include "explorers/ui/explorer_tree.h"
#include "foundation/prompter.h"
#include "support/result_fixture.h"
#include "tables/ui/tab_grid_ctrl.h"

#include <QApplication>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using Rows = qorin::test::FixtureSource;

class Quiet : public Prompter {
public:
    int Ask(const MessageBoxRequest& request) override { return request.defaultButton; }
    QStringList ChooseOpenFiles(const FileChoice&) override { return {}; }
    QString ChooseSaveFile(const FileChoice&) override { return {}; }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
};

// Answers a category's line command with `count` DB2 rows; draws nothing.
class Host : public ExplorerHost {
public:
    Host() { loaded = config.LoadDef(); }
    const CCfg& Config() const override { return config; }
    bool RunLineCommand(const requests::LineCommand&, protocol::Answers& answers) override
    {
        Rows db2("GRAPHSRCCOBDB2", 1);
        for (const char* name : {"C", "E", "OBJ", "ACT", "PGM", "Q2", "OT", "Q1", "LIB", "MEM", "LINE"})
            db2.Column(QLatin1String(name), 8);
        for (int i = 0; i < count; ++i)
            db2.Row({"C01", "PROD", QStringLiteral("T%1").arg(i % 97), "SELECT", "P", "", "", "", "", "",
                QString::number((i * 7919) % 100000)});
        answers.table = std::make_unique<CTcpHPTPnl>(db2.header);
        answers.legend = std::make_unique<CTcpHPSayLegend>(db2.legend);
        for (size_t i = 0; i < db2.rows.size(); ++i)
            answers.rows.push_back(db2.rows[i]->Clone());
        return true;
    }
    bool GetData(int, const QString&, protocol::Answers&) override { return false; }
    bool ShowNet(const CExplorerResult&, const QString&) override { return true; }
    bool ShowGrid(const CExplorerResult&) override { return true; }
    void ClearControls() override { }
    void MarkNetRow(int) override { }
    void RefreshPanes() override { }
    void RunDocumentLineCommand(int, const std::vector<int>&) override { }
    void RunSourceLineCommand(int, const std::vector<int>&, const ResultSource&) override { }
    void ShowDetails(const std::vector<std::pair<QString, QString>>&) override { }
    void ChildrenAdded(ExplorerItem& parent) override
    {
        if (tree)
            tree->ChildrenAdded(parent);
    }

    CCfg config;
    bool loaded = false;
    int count = 0;
    CExplorerTree* tree = nullptr;
};

double Seconds(const std::function<void()>& work, int runs = 3)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void Paint(QWidget& widget)
{
    widget.resize(1200, 900);
    widget.show();
    QPixmap pixmap(widget.size());
    widget.render(&pixmap);
}

// Tree with its library open, against the grid, over the same rows.
void TreeAgainstGrid(
    const char* what, Host& host, const ResultSource& rows, const std::function<std::unique_ptr<CExplorer>()>& make)
{
    const double tree = Seconds([&] {
        std::unique_ptr<CExplorer> explorer = make();
        explorer->InitAll();
        CExplorerTree widget;
        host.tree = &widget;
        widget.SetExplorer(explorer.get());
        widget.topLevelItem(0)->setExpanded(true);
        Paint(widget);
        host.tree = nullptr;
    });
    bench::SourceOwner owner(rows);
    const double grid = Seconds([&] {
        CTabGridCtrlVirt widget(&owner);
        widget.InitAll();
        Paint(widget);
    });
    std::printf("%s: %zu rows, tree %.1f ms, grid %.1f ms, ratio %.2f\n", what, rows.GetLines().size(), tree * 1e3,
        grid * 1e3, tree / grid);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Quiet quiet;
    Prompter::SetProcess(&quiet);
    const int jobs = argc > 1 ? std::atoi(argv[1]) : 3000;
    Host host;
    if (!host.loaded) {
        std::fprintf(stderr, "explorers-bench: the built-in definitions do not load\n");
        return 1;
    }

    Rows jcl("GRAPHJCL", 2);
    for (int i = 1; i <= 14; ++i)
        jcl.Column(QStringLiteral("C%1").arg(i), i == 6 ? 44 : 8);
    for (int j = 0; j < jobs; ++j) {
        const QString job = QStringLiteral("JOB%1").arg(j, 5, 10, QLatin1Char('0'));
        for (int step = 1; step <= 3; ++step)
            for (const char* dd : {"STEPLIB", "INPUT", "MASTER", "OUTPUT"})
                jcl.Row({"C01", "PROD", job, "PGM", QLatin1String(dd),
                    QStringLiteral("PROD.%1.%2.S%3").arg(job, QLatin1String(dd)).arg(step), "SHR", "1",
                    QString::number(step), "", "", "PROD.JCL", job, ""});
    }
    TreeAgainstGrid("JCL", host, jcl, [&] { return std::make_unique<CExplorerJcl>(host, jcl); });

    Rows cobol("GRAPHSRCCOB", 2);
    for (int i = 1; i <= 24; ++i)
        cobol.Column(QStringLiteral("C%1").arg(i), i >= 15 ? 1 : 8);
    cobol.commands.m_mapCommands[1] = {QStringLiteral("DB2"), QStringLiteral("DB2"), 0};
    for (int p = 0; p < jobs; ++p) {
        QStringList cells {"C01", "PROD", QStringLiteral("PGM%1").arg(p, 5, 10, QLatin1Char('0')), "PROD.COBOL"};
        while (cells.size() < 14)
            cells << QString();
        cells << "Y"
              << "Y"
              << "N"
              << "Y"
              << "N"
              << "Y"
              << "Y";
        cobol.Row(cells);
    }
    TreeAgainstGrid(
        "COBOL", host, cobol, [&] { return std::make_unique<CExplorerSource>(host, cobol, CobolLanguage()); });

    // A category's expansion: fetch, elements, their tree items; per element.
    double perElement[2] = {};
    int at = 0;
    for (const int count : {100, 10000}) {
        host.count = count;
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            CExplorerSource explorer(host, cobol, CobolLanguage());
            explorer.InitAll();
            CExplorerTree widget;
            host.tree = &widget;
            widget.SetExplorer(&explorer);
            QTreeWidgetItem* library = widget.topLevelItem(0);
            library->setExpanded(true);
            library->child(0)->setExpanded(true);
            ExplorerItem* db2 = nullptr;
            for (const auto& category : explorer.Root().children[0]->children[0]->children)
                if (category->text == QLatin1String("DB2"))
                    db2 = category.get();
            const auto start = std::chrono::steady_clock::now();
            widget.ItemOf(db2)->setExpanded(true);
            if (db2->children.size() != size_t(count))
                std::fprintf(stderr, "explorers-bench: the category lists %zu elements\n", db2->children.size());
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            host.tree = nullptr;
        }
        perElement[at++] = best / count;
    }
    std::printf("DB2 category: %.2f us per element of 100, %.2f us per element of 10,000, ratio %.2f\n",
        perElement[0] * 1e6, perElement[1] * 1e6, perElement[1] / perElement[0]);
    return 0;
}
