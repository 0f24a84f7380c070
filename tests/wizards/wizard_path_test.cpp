#include "wizards/element_list.h"
#include "wizards/wizard_path.h"

#include <gtest/gtest.h>

namespace {

struct Record : WizzRecord<Record> {
    explicit Record(int id, QString text = {}) : WizzRecord(id), text(std::move(text)) { }
    QString text;
};

}  // namespace

TEST(WizardPath, NextAndBackKeepOneSnapshotPerPageOnThePath)
{
    WizardPath path({10, 20, 30});
    Record first(10, "a");
    ASSERT_TRUE(path.Next(first, 20));
    first.text = "changed after leaving";
    EXPECT_EQ(path.Current(), 1);
    EXPECT_EQ(path.Previous(1), 0);
    ASSERT_EQ(path.History().size(), 1u);
    EXPECT_EQ(path.Find<Record>(10)->text, "a");

    ASSERT_TRUE(path.Back());
    EXPECT_EQ(path.Current(), 0);
    EXPECT_TRUE(path.History().empty());
    EXPECT_FALSE(path.Back());  // the first page has no previous page
    EXPECT_EQ(path.Current(), 0);

    ASSERT_TRUE(path.Next(first, 20));
    ASSERT_EQ(path.History().size(), 1u);
    EXPECT_EQ(path.Find<Record>(10)->text, "changed after leaving");
}

TEST(WizardPath, BackFromAfterASkippedPageReturnsToThePageBeforeTheGap)
{
    WizardPath path({10, 20, 30});
    ASSERT_TRUE(path.Next(Record(10), 30));
    EXPECT_EQ(path.Previous(2), 0);
    EXPECT_EQ(path.Find(20), nullptr);
    ASSERT_TRUE(path.Back());
    EXPECT_EQ(path.Current(), 0);

    // Through the middle page, then skipping it again: the previous index follows the path taken.
    ASSERT_TRUE(path.Next(Record(10), 20));
    ASSERT_TRUE(path.Next(Record(20), 30));
    EXPECT_EQ(path.Previous(2), 1);
    path.Finish(Record(30));
    EXPECT_EQ(path.History().size(), 3u);
}

TEST(WizardPath, AnUnknownPageLeavesThePageAndItsPreviousIndex)
{
    WizardPath path({10, 20});
    EXPECT_EQ(path.GetPagePos(99), -1);
    EXPECT_FALSE(path.Next(Record(10), 99));
    EXPECT_EQ(path.Current(), 0);
    EXPECT_EQ(path.Previous(1), -1);
}

TEST(WizardPath, FindTakesTheFirstSnapshotOfAPage)
{
    WizardPath path({10, 20, 30});
    path.Next(Record(10, "first"), 20);
    path.Next(Record(10, "second"), 30);  // a page may hand over another page's record
    EXPECT_EQ(path.Find<Record>(10)->text, "first");
}

namespace {
struct Element {
    QString value;
    int id = 0;
};
}  // namespace

TEST(WizardElementList, IdsSurviveUpdateDeleteAndMoves)
{
    std::vector<Element> list;
    const int a = wizard_list::Append(list, {"a"});
    const int b = wizard_list::Append(list, {"b"});
    const int c = wizard_list::Append(list, {"c"});
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);

    EXPECT_TRUE(wizard_list::Replace(list, b, {"B"}));
    EXPECT_EQ(list[1].id, b);
    EXPECT_EQ(list[1].value, "B");

    EXPECT_TRUE(wizard_list::Erase(list, a));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, b);
    EXPECT_EQ(list[1].id, c);

    EXPECT_TRUE(wizard_list::SwapAt(list, 0, 1));
    EXPECT_EQ(list[0].value, "c");
    EXPECT_FALSE(wizard_list::SwapAt(list, 1, 2));
    EXPECT_FALSE(wizard_list::Erase(list, a));

    const int d = wizard_list::Append(list, {"d"});
    EXPECT_GT(d, c);  // ids are never reused

    auto same = [](const Element& e) { return e.value == "c"; };
    EXPECT_TRUE(wizard_list::AnyOther(list, 0, same));
    EXPECT_FALSE(wizard_list::AnyOther(list, c, same));  // the updated element is not its own duplicate
}
