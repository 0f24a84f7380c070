#include "cfg_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

using qorin::test::CfgFixture;
using Numbers = std::vector<int>;

TEST(Ini, MissingKeysKeepTheirDefaults)
{
    CfgFixture f;
    ASSERT_TRUE(f.ReadIni("; nothing but a comment\r\n"));
    const IniSettings& ini = f.cfg.m_ini;
    EXPECT_TRUE(ini.free_sql);
    EXPECT_TRUE(ini.allow_create_lgn);
    EXPECT_TRUE(ini.change_password_allowed);
    EXPECT_FALSE(ini.allow_reload);
    EXPECT_EQ(ini.security_interface, QChar('N'));
    EXPECT_EQ(ini.help_format, "CHM");
    EXPECT_EQ(ini.tcp.tcpcrypt, 1);
    EXPECT_EQ(ini.tcp.tcpprotocol, -1);
    EXPECT_EQ(ini.tcp.tcptlsseclevel, 1);
    EXPECT_EQ(ini.pki_ext_key_usage_filter, "1.3.6.1.5.5.7.3.2");
    EXPECT_EQ(f.cfg.ConfigFolder(), f.Program());
    EXPECT_TRUE(f.messages.Empty());
}

TEST(Ini, KeysAreReadAndBadValuesWarn)
{
    CfgFixture f;
    ASSERT_TRUE(f.ReadIni("Config_Directory = /srv/qorin\n"
                          "debug_mode=Y\nhelp_format=pdf\napp_width=800\napp_height=600\n"
                          "inactivity_timeout=-5\narchive_log_files=48\n"
                          "free_sql=yes\nallow_reload=y\nsecurity_interface=opt\ncryptkey=  /k/qorin.key\n"
                          "tcpcrypt=7\ntcpprotocol=0\ntcptlsseclevel=x\ntcppemca=/certs/tvl-ca.pem\n"
                          "pki_interface=PKCS11\npki_key_usage_filter_type=exact_none\n"
                          "pki_ext_key_usage_filter_type=some\npki_key_usage_filter=0x20\n"
                          "pki_remember_key=y\n"));
    const IniSettings& ini = f.cfg.m_ini;
    EXPECT_EQ(ini.config_directory, "/srv/qorin/");
    EXPECT_EQ(f.cfg.ConfigFolder(), "/srv/qorin/");
    EXPECT_EQ(f.cfg.SiteFiles("ccp"),
        QStringList({"/srv/qorin/qorin.ccp", "/srv/qorin/ulmix.ccp", "/srv/qorin/quarvix.ccp"}));
    EXPECT_TRUE(ini.debug_mode);
    EXPECT_EQ(ini.help_format, "PDF");
    EXPECT_EQ(ini.app_width, 800);
    EXPECT_EQ(ini.inactivity_timeout, 0);  // negative: ignored
    EXPECT_EQ(ini.archive_log_files, 48);
    EXPECT_FALSE(ini.free_sql);  // only "y" allows it
    EXPECT_TRUE(ini.allow_reload);
    EXPECT_EQ(ini.security_interface, QChar('o'));
    EXPECT_EQ(ini.cryptkey, "/k/qorin.key");
    EXPECT_EQ(ini.tcp.tcpcrypt, 1);  // 7 is no crypt mode
    EXPECT_EQ(ini.tcp.tcpprotocol, 0);
    EXPECT_EQ(ini.tcp.tcptlsseclevel, 1);
    EXPECT_EQ(ini.pki_interface, 2);
    EXPECT_EQ(ini.pki_key_usage_filter_type, 2);
    EXPECT_EQ(ini.pki_ext_key_usage_filter_type, 0);
    EXPECT_EQ(ini.pki_key_usage_filter, 0x20u);
    EXPECT_TRUE(ini.pki_remember_key);
    EXPECT_EQ(f.Numbers(), (Numbers {4011, 4011, 6027, 4013}));
    EXPECT_TRUE(f.messages.Messages()[0].line.contains("tcpcrypt=7"));
}

TEST(Ini, AMalformedLineAndAMissingFileGiveTheirWarnings)
{
    CfgFixture f;
    ASSERT_TRUE(f.ReadIni("tcpcrypt=3\nthis line has no equals sign\n"));
    EXPECT_EQ(f.Numbers(), Numbers {4001});
    EXPECT_EQ(f.messages.Messages()[0].kind, 'W');
    EXPECT_TRUE(f.messages.Messages()[0].line.contains("at line: 2"));
    EXPECT_EQ(f.cfg.m_ini.tcp.tcpcrypt, 3);

    CfgFixture named;
    named.dir.write("program/qorin.ini", "tcpcrypt=4\n");
    EXPECT_TRUE(named.cfg.ReadIni(named.messages, named.Folder() + "missing.ini"));
    EXPECT_EQ(named.Numbers(), Numbers {4006});
    EXPECT_EQ(named.cfg.m_ini.tcp.tcpcrypt, 4);  // the default file instead

    CfgFixture none;
    EXPECT_FALSE(none.cfg.ReadIni(none.messages));
    EXPECT_EQ(none.Numbers(), Numbers {4007});
    EXPECT_TRUE(none.cfg.m_ini.free_sql);

    // The program's own file is no pipe and no device: it is not read, and not waited for.
    for (const char* kind : {"pipe", "device"}) {
        SCOPED_TRACE(kind);
        CfgFixture odd;
        const std::string path = odd.dir.file("program/qorin.ini");
        if (std::string(kind) == "pipe")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", path);
        EXPECT_FALSE(odd.cfg.ReadIni(odd.messages));
        EXPECT_EQ(odd.Numbers(), Numbers {4007});
    }
}

TEST(Ini, WebLinksPerDisplayInTheirOrder)
{
    CfgFixture f;
    ASSERT_TRUE(f.ReadIni("[web_link_ln_cmd]\n"
                          "graphopc.2.name = Second\ngraphopc.2.link_base = http://h/2\n"
                          "graphopc.10.name = Tenth\ngraphopc.10.link_base = http://h/10\n"
                          "graphopc.1.name = Job\ngraphopc.1.link_base = http://h/${JOB}?\ngraphopc.1.tcp_file = PROD\n"
                          "graphopc.1.link_parm[] = J=JOB\ngraphopc.1.link_parm[] = D = SUBSTR(\"DATE\", 1, 4)\n"
                          "graphopc.1.link_parm[] = N=NULL\n"
                          "jobs.1.link_base = http://nameless\njobs.2.name = after\njobs.2.link_base = x\n"
                          "cmds.1.name = Ok\ncmds.1.link_base = prog\ncmds.2.name = Bad\ncmds.2.link_base = p\n"
                          "cmds.2.link_parm[] = X=F(\n"));
    const auto& links = f.cfg.m_ini.web_link_ln_cmd;
    ASSERT_EQ(links.count("GRAPHOPC"), 1u);
    const auto& opc = links.at("GRAPHOPC");
    ASSERT_EQ(opc.size(), 3u);
    EXPECT_EQ(opc[0].name, "Job");
    EXPECT_EQ(opc[1].name, "Second");
    EXPECT_EQ(opc[2].name, "Tenth");
    EXPECT_EQ(opc[0].display, "GRAPHOPC");
    EXPECT_EQ(opc[0].tcp_file, "PROD");
    ASSERT_EQ(opc[0].link_parm.size(), 3u);
    EXPECT_EQ(opc[0].link_parm.at("J")->m_kind, CSimpleParser::CValue::Str);  // a bare field name, quoted
    EXPECT_EQ(static_cast<const CSimpleParser::CValueStr&>(*opc[0].link_parm.at("J")).m_value, "JOB");
    EXPECT_EQ(opc[0].link_parm.at("D")->m_kind, CSimpleParser::CValue::Fnc);
    EXPECT_EQ(opc[0].link_parm.at("N")->m_kind, CSimpleParser::CValue::Null);
    EXPECT_EQ(links.count("JOBS"), 0u);  // the first link has no name: nothing of the display is kept
    ASSERT_EQ(links.count("CMDS"), 1u);
    EXPECT_EQ(links.at("CMDS").size(), 1u);  // the links before the faulty one stay
    EXPECT_EQ(f.Numbers(), (Numbers {4016, 4014}));
}

TEST(Ini, UniversalNetplansAndLockedGroups)
{
    CfgFixture f;
    ASSERT_TRUE(f.ReadIni("[universal_netplans]\n"
                          "graphuni.1.label = Universal\n"
                          "mynet.1.label = Mine\nmynet.1.node.rect = Job\nmynet.1.link.link-dotted = Soft\n"
                          "mynet.1.field.unifield01 = Owner\nmynet.1.details.rect = UNIFIELD01;unisystem\n"
                          "mynet.5.label = Later\n"
                          "mynet.2.node.circle = x\n"
                          "other.one.label = x\n"
                          "[disabled_options]\n"
                          "general.basic.logging = 1\nnetplans.node = 1\ngeneral.basic.csv = 0\n"
                          "general.basic.max = yes\ngeneral.basic.view =\ngeneral.typo = 1\n"));
    const auto& netplans = f.cfg.m_ini.universal_netplans;
    ASSERT_EQ(netplans.count("MYNET"), 1u);
    const auto& mine = netplans.at("MYNET");
    ASSERT_EQ(mine.size(), 2u);  // version 2 names an unknown node
    EXPECT_EQ(mine.at(1).label, "Mine");
    EXPECT_EQ(mine.at(1).nodes.at("RECT"), "Job");
    EXPECT_EQ(mine.at(1).links.at("LINK-DOTTED"), "Soft");
    EXPECT_EQ(mine.at(1).fields.at("UNIFIELD01"), "Owner");
    EXPECT_EQ(mine.at(1).fields.at("UNIFIELD02"), "Field 02");
    EXPECT_EQ(mine.at(1).details.at("RECT"), QStringList({"UNIFIELD01", "UNISYSTEM"}));
    EXPECT_EQ(netplans.at("GRAPHUNI").at(1).label, "Universal");
    EXPECT_EQ(netplans.count("OTHER"), 0u);

    EXPECT_TRUE(f.cfg.IsOptionDisabled("general.basic.logging"));
    EXPECT_TRUE(f.cfg.IsOptionDisabled("netplans.node"));
    EXPECT_FALSE(f.cfg.IsOptionDisabled("general.basic.csv"));
    EXPECT_FALSE(f.cfg.IsOptionDisabled("General.Basic.Logging"));
    std::vector<int> numbers = f.Numbers();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (Numbers {4002, 4003, 4008, 4009, 4010}));
}

TEST(Ini, ProfileDirectoryNamesTheUsersFolder)
{
    CfgFixture f;
    const std::string folder = f.dir.path() + "/profiles/{user}/qorin";
    ASSERT_TRUE(f.ReadIni("profile_directory = " + folder + "\n"));
    EXPECT_FALSE(f.cfg.m_folders.user.contains("{user}"));
    EXPECT_TRUE(f.cfg.m_folders.user.startsWith(f.Folder() + "profiles/"));
    EXPECT_EQ(f.cfg.m_userFile, f.cfg.m_folders.user + "qorin_setting.xml");
    EXPECT_EQ(f.cfg.m_folders.log, f.cfg.m_folders.user + "log/");

    CfgFixture relative;
    ASSERT_TRUE(relative.ReadIni("profile_directory = relative/path\n"));
    EXPECT_EQ(relative.Numbers(), Numbers {4004});
    EXPECT_EQ(relative.cfg.m_folders.user, relative.Folder() + "user/");
}

}  // namespace
