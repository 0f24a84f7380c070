// The level dialogs and the node search dialog: what their entries give and what they refuse.

#include "netplan/ui/net_dialogs.h"
#include "support/scripted_prompter.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace qorin::test {
namespace {

TEST(NetDialogs, SearchLevelsStartNotLimited)
{
    CNetSearchLevel dialog(true, false);
    EXPECT_EQ(dialog.PredEdit()->text(), QStringLiteral("Not limited"));
    EXPECT_FALSE(dialog.SuccEdit()->isEnabled());
    EXPECT_EQ(dialog.PredLevel(), 999999);
    dialog.PredEdit()->stepBy(1);
    EXPECT_EQ(dialog.PredLevel(), 1);
    dialog.PredEdit()->stepBy(-1);
    EXPECT_EQ(dialog.PredEdit()->text(), QStringLiteral("Not limited"));
    dialog.PredEdit()->stepBy(-1);
    EXPECT_EQ(dialog.PredLevel(), 999999);
    EXPECT_EQ(dialog.SuccLevel(), 999999);

    CPredSuccNetplan request;
    EXPECT_EQ(request.PredLevel(), 0);
    request.SuccEdit()->setValue(1000);
    EXPECT_EQ(request.SuccLevel(), 999);
}

TEST(NetDialogs, SearchChecksEntriesByFormat)
{
    // A text column and a DD.MM.YYYY date.
    const std::vector<NetSearchColumn> columns {{QStringLiteral("JOB"), QStringLiteral("Job"), 4, 1, 8},
        {QStringLiteral("DAY"), QStringLiteral("Day"), 8, 5, 8}};
    ScriptedPrompter prompter {MessageButton::Ok};
    CNetSearch dialog(QStringLiteral("Operation"), columns);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Search for: Operation"));
    dialog.Edit(0)->setText(QStringLiteral(" pay* "));
    dialog.Edit(1)->setText(QStringLiteral("32.13.2024"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, QStringLiteral("Invalid value specified. Please correct it."));
    dialog.Edit(1)->setText(QStringLiteral("5.3.2024"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.Values().size(), 2u);
    EXPECT_EQ(dialog.Values()[0], std::make_pair(QStringLiteral("JOB"), QStringLiteral("PAY*")));
    EXPECT_EQ(dialog.Values()[1].first, QStringLiteral("DAY"));
}

}  // namespace
}  // namespace qorin::test
