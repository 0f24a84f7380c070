#include "app/shell_settings.h"
#include "config/cfg_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using qorin::test::CfgFixture;

TEST(ShellSettings, TheFrameReadsTheIniAndTheUserSettings)
{
    CfgFixture f;
    ASSERT_TRUE(f.ReadIni("app_title=Prod\ninactivity_timeout=5\nfree_sql=n\nallow_create_lgn=n\n"
                          "change_password_allowed=n\ntcpcrypt=3\nsecurity_interface=opt\ndebug_mode=y\n"
                          "config_directory=/etc/qorin\npki_interface=pkcs11\npki_pkcs11_module_dll=/lib/p11.so\n"
                          "pki_default_key_type=2\npki_default_key_name=K1\npki_remember_key=y\n"
                          "help_format=html\ncryptkey=/etc/qorin/key.bin\n"));
    f.dir.write("user/qorin_setting.xml",
        "<qorin_setting><global><outputlines value=\"300\"/><keepfilter value=\"1\"/>"
        "<default_view value=\"T\"/></global></qorin_setting>");
    std::set<QString> user, admin;
    ASSERT_TRUE(f.cfg.LoadProfile(user, admin));

    const FrameConfig config = ReadFrameConfig(f.cfg, "https://home", "card key");
    const ShellSettings& s = config.shell;
    EXPECT_EQ(s.appTitle, "Prod");
    EXPECT_EQ(s.inactivityTimeout, 5);
    EXPECT_FALSE(s.freeSql);
    EXPECT_FALSE(s.allowCreateLgn);
    EXPECT_FALSE(s.changePasswordAllowed);
    EXPECT_EQ(s.tcpcrypt, 3);
    EXPECT_EQ(s.securityInterface, QLatin1Char('o'));
    EXPECT_TRUE(s.debugMode);
    EXPECT_EQ(s.configFolder, "/etc/qorin/");
    EXPECT_EQ(s.outputLines, 300);
    EXPECT_TRUE(s.keepFilter);
    EXPECT_EQ(s.defaultView, QLatin1Char('T'));
    EXPECT_EQ(s.homeUrl, "https://home");
    EXPECT_EQ(s.pki.defaultKeyType, 2);
    EXPECT_EQ(s.pki.defaultKeyName, "K1");
    EXPECT_TRUE(s.pki.rememberKey);
    EXPECT_EQ(s.pki.lastKeyName, "card key");
    EXPECT_EQ(config.pkiInterface, "pkcs11");
    EXPECT_EQ(config.pkiModule, "/lib/p11.so");
    EXPECT_EQ(config.helpFormat, "HTML");
    EXPECT_EQ(config.cryptKey, "/etc/qorin/key.bin");

    CfgFixture plain;
    plain.ReadIni("");
    const FrameConfig defaults = ReadFrameConfig(plain.cfg);
    EXPECT_EQ(defaults.shell.configFolder, plain.Program());
    EXPECT_EQ(defaults.shell.securityInterface, QLatin1Char('N'));
    EXPECT_EQ(defaults.pkiInterface, "");
    EXPECT_EQ(defaults.helpFormat, "CHM");
}

}  // namespace
