// The dialogs as a user sees them: no text is cut, and the rows of a page line up. With
// QORIN_SCREENSHOT_DIR set, pictures of them are written there.
#include "fixture.h"
#include "selection/ui/criteria_dialogs.h"
#include "selection/ui/library_dialogs.h"
#include "selection/ui/sql_console.h"
#include "selection/ui/sql_page.h"
#include "toolkit/small_controls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

using SearchLooks = SearchStandin;

void Shoot(QWidget* widget, const char* name)
{
    const QByteArray folder = qgetenv("QORIN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// Every visible label and button is at least as wide as its text needs.
void ExpectNothingClipped(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->maximumWidth() < 1000)
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window))
            continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
}

// The level labels start where the rows' labels do.
void ExpectLevelsUnderTheRows(CSearch& dialog)
{
    QApplication::processEvents();
    const int rowsLeft = dialog.FilterPage()
                             ->Widgets(dialog.FilterPage()->RowsModel().begin()->second.front().Id())
                             ->label->mapTo(&dialog, QPoint())
                             .x();
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() != "Predecessor level")
            continue;
        EXPECT_EQ(label->mapTo(&dialog, QPoint()).x(), rowsLeft) << dialog.windowTitle().toStdString();
    }
}

TEST_F(SearchLooks, TheFilterPageLinesUpAndCutsNothing)
{
    SelSettings().depLevelDisplays = {"OPCJOBS", "OPCLEVELS"};
    // A page of two narrow fields centres its rows; the levels follow them.
    ExpectLevelsUnderTheRows(*Open(130));
    auto dialog = Open(100);
    dialog->OnActions(CSearch::Reset);
    AddRow(*dialog, 1);
    Fill(*dialog, 1, 0, "=", "PAY*", "OR");
    Fill(*dialog, 1, 1, "=", "LDG*");
    Fill(*dialog, 10, 0, ">=", "01.12.2025");
    QApplication::processEvents();
    ExpectNothingClipped(dialog.get());
    // Operator lists, value fields and AND/OR lists of all rows share their left edges.
    std::set<int> operatorEdges, valueEdges;
    for (const auto& [field, rows] : dialog->FilterPage()->RowsModel())
        for (const FilterRowState& row : rows) {
            const auto* widgets = dialog->FilterPage()->Widgets(row.Id());
            operatorEdges.insert(widgets->oper->mapTo(dialog.get(), QPoint()).x());
            valueEdges.insert(widgets->value->mapTo(dialog.get(), QPoint()).x());
        }
    // Every control of every row lies inside the page: nothing is pushed out of sight.
    QWidget* viewport = dialog->FilterPage()->viewport();
    for (const auto& [field, rows] : dialog->FilterPage()->RowsModel())
        for (const FilterRowState& row : rows) {
            const auto* widgets = dialog->FilterPage()->Widgets(row.Id());
            for (QWidget* widget : std::initializer_list<QWidget*> {
                     widgets->label, widgets->remove, widgets->oper, widgets->value, widgets->link, widgets->hint}) {
                if (!widget || !widget->isVisibleTo(dialog.get()))
                    continue;
                EXPECT_LE(widget->mapTo(viewport, QPoint(widget->width(), 0)).x(), viewport->width())
                    << widget->objectName().toStdString() << " of field " << field;
            }
        }
    EXPECT_EQ(operatorEdges.size(), 1u);
    EXPECT_EQ(valueEdges.size(), 1u);
    EXPECT_TRUE(dialog->PredLevel()->isVisible());
    ExpectLevelsUnderTheRows(*dialog);
    Shoot(dialog.get(), "search-filter");

    dialog->OnActions(CSearch::ShowSql);
    QApplication::processEvents();
    ExpectNothingClipped(dialog.get());
    Shoot(dialog.get(), "search-sql");
}

TEST_F(SearchLooks, TheSmallDialogsCutNothing)
{
    SelectionLibrary::StoreSql(SelectionLibrary::Kind::FreeSql, {}, "Weekly totals", "SELECT 1 FROM T");
    CSaveSqlAs save("OPCJOBS", true, {}, nullptr);
    CLoadFreeSql load(nullptr);
    CCreateShortcut shortcut(nullptr);
    CSearchRequest request;
    CSearchElement row;
    row.m_column.HEADER = "APPLICATION";
    row.m_strOperator = "EQ";
    row.m_strValue = "PAY";
    row.m_strLink = "O";
    request.m_mapRows[2] = {row, row};
    CShowCriteria criteria(request, nullptr);
    CSql console("SELECT JOBNAME, OWNER FROM v_jobs WHERE OWNER = 'SYSOPS' ORDER BY JOBNAME", 1);
    const std::pair<QWidget*, const char*> dialogs[] = {{&save, "save-sql-as"}, {&load, "load-free-sql"},
        {&shortcut, "create-shortcut"}, {&criteria, "criteria"}, {&console, "sql-console"}};
    for (const auto& [dialog, name] : dialogs) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        ExpectNothingClipped(dialog);
        Shoot(dialog, name);
        dialog->hide();
    }
}

}  // namespace
