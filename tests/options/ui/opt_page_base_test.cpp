#include "config/cfg.h"
#include "options/ui/opt_net_pages.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

TEST(OptPageBase, EnterAndEscInAPageActOnTheDialogAndF1OpensThePagesTopic)
{
    CCfg cfg;
    OptHelpTopic asked;
    OptContext context {cfg, [&](const OptHelpTopic& topic) { asked = topic; }, {}};
    for (const auto& [key, result] :
        {std::pair {Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}}) {
        QDialog dialog;
        COptNetLink page(context, &dialog);
        dialog.show();
        QTest::keyClick(&page, key);
        EXPECT_EQ(dialog.result(), result);
    }
    QDialog dialog;
    COptNetNode page(context, &dialog);
    QTest::keyClick(&page, Qt::Key_F1);
    EXPECT_EQ(asked.contextId, 137);
}
