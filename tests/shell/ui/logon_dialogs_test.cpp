// The logon dialog's configuration list: what it starts with.
#include "foundation/last_values.h"
#include "shell/ui/logon_dialogs.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

TEST(LogonDialog, TheOnlyConfigurationIsChosenUntilOneIsRemembered)
{
    TempDir one;
    one.write("standin.tcp", "IP_ADDR=127.0.0.1\nHOST_PORT=1\n");
    TempDir two;
    two.write("a.tcp", "IP_ADDR=127.0.0.1\nHOST_PORT=1\n");
    two.write("b.tcp", "IP_ADDR=127.0.0.1\nHOST_PORT=2\n");
    const struct {
        const TempDir& folder;
        const char* remembered;
        const char* chosen;
    } cases[] = {
        {one, "", "STANDIN"}, {two, "", ""},  // two to choose from: the user chooses
        {two, "B", "B"}, {one, "GONE", ""},  // a remembered one that was removed is dropped
    };
    for (const auto& c : cases) {
        CQoTools::WriteLastValue(QStringLiteral("logon"), QStringLiteral("tcp"), QString::fromLatin1(c.remembered));
        LogonDialogSettings settings;
        settings.folder = QString::fromStdString(c.folder.path()) + QLatin1Char('/');
        CLogonDialog dialog(CLogonDialog::Kind::Logon2, settings, nullptr);
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("configuration"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->currentText(), QString::fromLatin1(c.chosen)) << c.remembered;
    }
    CQoTools::DeleteLastValues(QStringLiteral("logon"));
}

}  // namespace
