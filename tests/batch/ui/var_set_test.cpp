// The variable manager and its name dialog: the name checks, the grid's storing rules, sets larger than
// the grid, and OK that stores only a change.
#include "batch/ui/bif_var_set.h"
#include "support/scripted_prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

struct Manager {
    explicit Manager(BifVarSets sets, const QString& preselected = {})
        : saved(std::move(sets)), dialog(preselected, saved, saved, [this](const BifVarSets& result) {
              stored = result;
              ++stores;
          })
    {
    }
    // The name dialog gets this text and OK.
    void Name(const QString& text)
    {
        dialog.runNameDialog = [text](CBifVarSetName& name) {
            name.findChild<QLineEdit*>("set_name")->setText(text);
            name.accept();
            return name.result() == QDialog::Accepted;
        };
    }
    void Cell(int row, int column, const QString& text) { dialog.Grid()->item(row, column)->setText(text); }
    BifVarSets saved;
    BifVarSets stored;
    int stores = 0;
    CBifVarSet dialog;
};

}  // namespace

TEST(VariableSets, NameChecks)
{
    const BifVarSets sets {{"PROD", {{"A", "1"}}}};
    struct Case {
        const char* old;
        const char* typed;
        const char* error;  // null: accepted
    } cases[] = {{"", "   ", "The name is empty."},
        {"", " <NOT selected> ", "You have entered a name that is not allowed."},
        {"", "Prod", "The set with entered name already exists."}, {"PROD", "PROD", nullptr},
        {"PROD", "prod", "The set with entered name already exists."}, {"", " Test ", nullptr}};
    for (const Case& c : cases) {
        ScriptedPrompter prompter {MessageButton::Ok};
        CBifVarSetName dialog(c.old, sets);
        dialog.findChild<QLineEdit*>("set_name")->setText(c.typed);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.error == nullptr) << c.typed;
        if (c.error) {
            ASSERT_EQ(prompter.boxes.size(), 1u) << c.typed;
            EXPECT_EQ(prompter.boxes[0].text, c.error);
        } else {
            EXPECT_EQ(dialog.m_strName, QString(c.typed).trimmed());
            prompter.Add(MessageButton::Ok);  // nothing asked
        }
    }
}

TEST(VariableSets, GridStoresFirstOfEachNameAndDropsBlankNames)
{
    Manager m({{"X", {{"A", "1"}}}}, "x");
    EXPECT_EQ(m.dialog.CurrentName(), "X");
    EXPECT_EQ(m.dialog.Grid()->item(0, 0)->text(), "A");
    m.Cell(1, 0, "A");
    m.Cell(1, 1, "second");
    m.Cell(2, 0, "   ");
    m.Cell(2, 1, "dropped");
    m.Cell(3, 0, " B ");
    m.Cell(3, 1, " keeps blanks ");
    m.dialog.accept();
    EXPECT_EQ(m.stores, 1);
    EXPECT_EQ(m.stored, (BifVarSets {{"X", {{"A", "1"}, {"B", " keeps blanks "}}}}));
}

TEST(VariableSets, ALogonsPasswordShowsMaskedAndIsKeptAsTyped)
{
    Manager m({{"X", {{"PASS", "pw-secret"}, {"USER", "alice"}}}}, "X");
    m.dialog.SetSecretNames({"pass"});
    QTableWidget& grid = *m.dialog.Grid();
    auto* values = dynamic_cast<CBifVarValueDelegate*>(grid.itemDelegateForColumn(1));
    ASSERT_TRUE(values);
    auto shown = [&](int row) { return values->ShownText(grid.model()->index(row, 1), grid.item(row, 1)->text()); };
    EXPECT_EQ(grid.item(0, 0)->text(), "PASS");
    EXPECT_FALSE(shown(0).contains("pw-secret"));
    EXPECT_EQ(shown(0).size(), 9);
    EXPECT_EQ(shown(1), "alice");
    auto* editor = qobject_cast<QLineEdit*>(
        grid.itemDelegateForColumn(1)->createEditor(grid.viewport(), {}, grid.model()->index(0, 1)));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    delete editor;
    m.Cell(0, 1, "changed");
    // A variable typed in now whose name says password shows masked at once.
    m.Cell(2, 0, "Db_Pwd");
    m.Cell(2, 1, "typed-now");
    EXPECT_FALSE(shown(2).contains("typed-now"));
    m.dialog.accept();
    EXPECT_EQ(m.stored.at("X").at("PASS"), "changed");
    EXPECT_EQ(m.stored.at("X").at("Db_Pwd"), "typed-now");
}

TEST(VariableSets, ASetOfSixtyKeepsSixty)
{
    std::map<QString, QString> big;
    for (int i = 0; i < 60; ++i)
        big[QString("V%1").arg(i, 2, 10, QChar('0'))] = QString::number(i);
    Manager m({{"CMD", big}}, "CMD");
    EXPECT_GE(m.dialog.Grid()->rowCount(), 60);
    m.Cell(0, 1, "changed");
    m.dialog.accept();
    ASSERT_EQ(m.stores, 1);
    EXPECT_EQ(m.stored["CMD"].size(), 60u);
}

TEST(VariableSets, NewEmptySetIsDroppedAndNothingStored)
{
    Manager m({{"PROD", {{"A", "1"}}}});
    EXPECT_FALSE(m.dialog.Grid()->isEnabled());
    m.Name("test");
    m.dialog.OnNew();
    EXPECT_EQ(m.dialog.CurrentName(), "test");
    EXPECT_TRUE(m.dialog.Grid()->isEnabled());
    m.dialog.accept();
    EXPECT_EQ(m.stores, 0);
}

TEST(VariableSets, SwitchRenameAndDelete)
{
    Manager m({{"X", {{"A", "1"}}}, {"Y", {{"B", "2"}}}}, "X");
    m.Cell(0, 1, "edited");
    m.dialog.SetList()->setCurrentIndex(m.dialog.SetList()->findText("Y"));
    m.dialog.OnSelChangeSet();
    EXPECT_EQ(m.dialog.WorkingCopy().at("X").at("A"), "edited");
    EXPECT_EQ(m.dialog.Grid()->item(0, 0)->text(), "B");
    m.Name("Z");
    m.dialog.OnRename();
    EXPECT_EQ(m.dialog.CurrentName(), "Z");
    EXPECT_FALSE(m.dialog.WorkingCopy().count("Y"));
    m.dialog.OnDelete();
    EXPECT_FALSE(m.dialog.WorkingCopy().count("Z"));
    EXPECT_EQ(m.dialog.SetList()->currentIndex(), -1);
    EXPECT_EQ(m.dialog.CurrentName(), "");
    EXPECT_EQ(m.dialog.Grid()->item(0, 0)->text(), "");
    EXPECT_FALSE(m.dialog.Grid()->isEnabled());
    m.Name("a");  // a new name goes where the list's case-blind order puts it
    m.dialog.OnNew();
    EXPECT_EQ(m.dialog.SetList()->itemText(0), "a");
    m.dialog.accept();
    EXPECT_EQ(m.stored, (BifVarSets {{"X", {{"A", "edited"}}}}));
}

TEST(VariableSets, TheReservedNameIsNotOffered)
{
    Manager m({{CBifVarSet::NotSelected(), {{"A", "1"}}}, {"P", {{"B", "2"}}}});
    EXPECT_EQ(m.dialog.SetList()->count(), 1);
    EXPECT_EQ(m.dialog.SetList()->itemText(0), "P");
}
