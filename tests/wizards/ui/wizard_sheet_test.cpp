#include "wizards/element_list.h"
#include "wizards/ui/list_page.h"
#include "wizards/ui/wizard_sheet.h"

#include "toolkit/dialog_help.h"

#include "support/scripted_prompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

// A first page that refuses an empty text and skips the list page for "skip".
class TextPage : public CWizzChartPageBase {
public:
    struct Rec : WizzRecord<Rec> {
        Rec() : WizzRecord(10) { }
        QString text;
    };
    int GetPageId() const override { return 10; }
    QString GetPageTitle() const override { return "Text page"; }
    WizardButtons Buttons() const override { return WizardButtons::First; }
    QString HelpTopic() const override { return "hlp_text"; }
    int HelpContext() const override { return 7; }
    WizzData& Data() override { return m_data; }
    void OnInitDialog() override
    {
        ++inits;
        edit = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(edit);
    }
    bool ApplyPage() override
    {
        if (edit->text().isEmpty())
            return Fault("No text.", edit);
        m_data.text = edit->text();
        return true;
    }
    int NextPageId() const override { return m_data.text == "skip" ? 30 : 20; }
    QLineEdit* edit = nullptr;
    int inits = 0;
    Rec m_data;
};

// A list of texts with Up and Down; a text may be in the list once.
class ListPage : public WizardListPage {
public:
    struct Element {
        QString value;
        int id = 0;
    };
    struct Rec : WizzRecord<Rec> {
        Rec() : WizzRecord(20) { }
        std::vector<Element> elements;
    };
    int GetPageId() const override { return 20; }
    WizzData& Data() override { return m_data; }
    void OnInitDialog() override
    {
        edit = new QLineEdit(this);
        CreateList({{"Value", 100}}, true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addWidget(Grid());
        for (ControlId id : {IDC_ADD, IDC_UPDATE, IDC_DELETE, IDC_UP, IDC_DOWN})
            layout->addWidget(ListButton(id));
    }
    bool ApplyPage() override { return true; }
    int NextPageId() const override { return 30; }
    bool CheckInput(int skipId) override
    {
        const QString value = edit->text();
        if (wizard_list::AnyOther(m_data.elements, skipId, [&](const Element& e) { return e.value == value; }))
            return Fault("Twice.", edit);
        return true;
    }
    int AddElement() override { return wizard_list::Append(m_data.elements, {edit->text()}); }
    void UpdateElement(int id) override { wizard_list::Replace(m_data.elements, id, {edit->text()}); }
    void DeleteElement(int id) override { wizard_list::Erase(m_data.elements, id); }
    void SwapElements(int a, int b) override { wizard_list::SwapAt(m_data.elements, a, b); }
    void FillRow(QTreeWidgetItem& row, int id) override
    {
        row.setText(0, wizard_list::Find(m_data.elements, id)->value);
    }
    void LoadElement(int id) override { edit->setText(wizard_list::Find(m_data.elements, id)->value); }
    void Type(const QString& text) { edit->setText(text); }
    QStringList Rows() const
    {
        QStringList rows;
        for (int at = 0; at < Grid()->topLevelItemCount(); ++at)
            rows << Grid()->topLevelItem(at)->text(0);
        return rows;
    }
    QLineEdit* edit = nullptr;
    Rec m_data;
};

class FinalPage : public CWizzChartPageBase {
public:
    struct Rec : WizzRecord<Rec> {
        Rec() : WizzRecord(30) { }
    };
    int GetPageId() const override { return 30; }
    WizardButtons Buttons() const override { return WizardButtons::Final; }
    WizzData& Data() override { return m_data; }
    bool ApplyPage() override { return ok || Fault("Not yet.", nullptr); }
    bool ok = false;
    Rec m_data;
};

struct Sheet {
    Sheet()
    {
        sheet.AddPage(text);
        sheet.AddPage(list);
        sheet.AddPage(final);
        sheet.Start();
        sheet.show();
    }
    QPushButton* Button(CWizzChartSheetBase::ButtonId id) const { return sheet.Button(id); }
    void Click(CWizzChartSheetBase::ButtonId id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
    CWizzChartSheetBase sheet;
    TextPage* text = new TextPage;
    ListPage* list = new ListPage;
    FinalPage* final = new FinalPage;
};

}  // namespace

TEST(WizardSheet, AFaultKeepsThePageAndTheHistory)
{
    Sheet s;
    EXPECT_FALSE(s.Button(CWizzChartSheetBase::ID_WIZBACK)->isVisible());
    EXPECT_TRUE(s.Button(CWizzChartSheetBase::ID_WIZNEXT)->isVisible());
    EXPECT_FALSE(s.Button(CWizzChartSheetBase::ID_WIZFINISH)->isVisible());
    EXPECT_EQ(s.Button(CWizzChartSheetBase::ID_WIZNEXT)->text(), "Next");
    ScriptedPrompter prompter {MessageButton::Ok};
    s.Click(CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "No text.");
    EXPECT_EQ(prompter.boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(s.sheet.ActiveIndex(), 0);
    EXPECT_TRUE(s.sheet.Path().History().empty());
    EXPECT_EQ(s.sheet.focusWidget(), s.text->edit);
}

TEST(WizardSheet, BackAndNextKeepWhatWasTypedAndBuildEachPageOnce)
{
    Sheet s;
    s.text->edit->setText("abc");
    s.Click(CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(s.sheet.ActiveIndex(), 1);
    EXPECT_TRUE(s.Button(CWizzChartSheetBase::ID_WIZBACK)->isVisible());
    s.list->Type("x");
    s.list->OnAdd();
    s.Click(CWizzChartSheetBase::ID_WIZBACK);
    EXPECT_EQ(s.sheet.ActiveIndex(), 0);
    EXPECT_EQ(s.text->edit->text(), "abc");
    s.Click(CWizzChartSheetBase::ID_WIZNEXT);
    EXPECT_EQ(s.list->Rows(), QStringList {"x"});
    EXPECT_EQ(s.text->inits, 1);
    EXPECT_EQ(s.sheet.Path().History().size(), 1u);
}

TEST(WizardSheet, ASkippedPageIsNotInTheHistoryAndBackCrossesTheGap)
{
    Sheet s;
    s.text->edit->setText("skip");
    s.Click(CWizzChartSheetBase::ID_WIZNEXT);
    EXPECT_EQ(s.sheet.ActiveIndex(), 2);
    EXPECT_FALSE(s.list->Initialised());
    EXPECT_TRUE(s.Button(CWizzChartSheetBase::ID_WIZFINISH)->isVisible());
    EXPECT_FALSE(s.Button(CWizzChartSheetBase::ID_WIZNEXT)->isVisible());
    s.Click(CWizzChartSheetBase::ID_WIZBACK);
    EXPECT_EQ(s.sheet.ActiveIndex(), 0);
}

TEST(WizardSheet, FinishEndsWithTheFinishedResultOnlyAfterTheFinalPagePasses)
{
    Sheet s;
    s.text->edit->setText("skip");
    s.Click(CWizzChartSheetBase::ID_WIZNEXT);
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        s.Click(CWizzChartSheetBase::ID_WIZFINISH);
        EXPECT_TRUE(s.sheet.isVisible());
        EXPECT_EQ(s.sheet.Path().History().size(), 1u);
    }
    s.final->ok = true;
    s.Click(CWizzChartSheetBase::ID_WIZFINISH);
    EXPECT_FALSE(s.sheet.isVisible());
    EXPECT_EQ(s.sheet.result(), kWizardFinished);
    EXPECT_EQ(s.sheet.Path().History().size(), 2u);
}

TEST(WizardSheet, CancelAndF1)
{
    QString topic;
    int context = 0;
    SetDialogHelp([&](const QString& t, int c) {
        topic = t;
        context = c;
    });
    CWizzChartSheetBase sheet;
    auto* text = new TextPage;
    sheet.AddPage(text);
    QTimer::singleShot(0, &sheet, [&] {
        sheet.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QTest::keyClick(text->edit, Qt::Key_F1);
        QTest::mouseClick(sheet.Button(CWizzChartSheetBase::IDCANCEL), Qt::LeftButton);
    });
    EXPECT_NE(sheet.DoModal(), kWizardFinished);
    EXPECT_EQ(topic, "hlp_text");
    EXPECT_EQ(context, 7);
    SetDialogHelp({});
}

TEST(WizardListPage, RowsKeepTheirElementIdsThroughUpdateDeleteAndMoves)
{
    Sheet s;
    s.text->edit->setText("abc");
    s.Click(CWizzChartSheetBase::ID_WIZNEXT);
    ListPage& page = *s.list;
    EXPECT_FALSE(page.ListButton(WizardListPage::IDC_UPDATE)->isEnabled());
    for (const char* value : {"a", "b", "c"}) {
        page.Type(value);
        page.OnAdd();
    }
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        page.Type("b");
        page.OnAdd();  // a duplicate
        EXPECT_EQ(prompter.boxes.size(), 1u);
    }
    const std::vector<int> ids = page.RowIds();
    ASSERT_EQ(ids.size(), 3u);

    page.Grid()->setCurrentItem(page.Grid()->topLevelItem(1));
    EXPECT_EQ(page.edit->text(), "b");  // selecting loads the element
    EXPECT_TRUE(page.ListButton(WizardListPage::IDC_UP)->isEnabled());
    page.Type("b");
    page.OnUpdate();  // its own value is no duplicate
    page.Type("B");
    page.OnUpdate();
    EXPECT_EQ(page.RowIds(), ids);
    EXPECT_EQ(page.Rows(), (QStringList {"a", "B", "c"}));

    page.OnUp();
    EXPECT_EQ(page.Rows(), (QStringList {"B", "a", "c"}));
    EXPECT_EQ(page.m_data.elements[0].value, "B");
    EXPECT_EQ(page.SelectedId(), ids[1]);
    EXPECT_FALSE(page.ListButton(WizardListPage::IDC_UP)->isEnabled());
    page.Grid()->setCurrentItem(page.Grid()->topLevelItem(2));
    EXPECT_FALSE(page.ListButton(WizardListPage::IDC_DOWN)->isEnabled());

    page.Grid()->setCurrentItem(page.Grid()->topLevelItem(1));
    page.OnDelete();
    EXPECT_EQ(page.RowIds(), (std::vector<int> {ids[1], ids[2]}));
    ASSERT_EQ(page.m_data.elements.size(), 2u);
    EXPECT_EQ(page.m_data.elements[1].id, ids[2]);
}
