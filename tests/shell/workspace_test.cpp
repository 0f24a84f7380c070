#include "config/cfg.h"
#include "shell/cfg_workspace_store.h"
#include "shell/display_tree.h"
#include "shell/documents.h"
#include "shell/workspace_model.h"

#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include "site.h"

#include <QDir>

#include <gtest/gtest.h>

using workspace::Display;

namespace {

Display D(int id, const char* name, const char* text, int shown = 1)
{
    Display display;
    display.id = id;
    display.name = name;
    display.text = text;
    display.shown = shown;
    return display;
}

// The bars' part of the user's settings, in memory; Save fails while `failing`.
class MemoryStore : public workspace::WorkspaceStore {
public:
    struct Data {
        QStringList favourites;
        std::vector<workspace::ShortcutRef> shortcuts;
    };
    Data data;
    bool failing = false;
    int saves = 0;

    QStringList Favourites() const override { return data.favourites; }
    void SetFavourites(const QStringList& names) override { data.favourites = names; }
    std::vector<workspace::ShortcutRef> Shortcuts() const override { return data.shortcuts; }
    void SetShortcutPosition(const QString& display, const QString& name, int pos) override
    {
        for (auto& ref : data.shortcuts)
            if (ref.display == display && ref.name == name)
                ref.pos = pos;
    }
    bool RemoveShortcut(const QString& display, const QString& name) override
    {
        for (auto it = data.shortcuts.begin(); it != data.shortcuts.end(); ++it)
            if (it->display == display && it->name.compare(name, Qt::CaseInsensitive) == 0) {
                data.shortcuts.erase(it);
                return true;
            }
        return false;
    }
    bool Save() override
    {
        ++saves;
        return !failing;
    }
    std::any Snapshot() const override { return data; }
    void Restore(const std::any& snapshot) override { data = std::any_cast<Data>(snapshot); }
};

QStringList Names(const workspace::BarModel& model)
{
    QStringList names;
    for (const Display& item : model.Items())
        names << item.name + (item.shortcut.isEmpty() ? QString() : "/" + item.shortcut);
    return names;
}

}  // namespace

TEST(DisplayTree, GroupsByTheTextsPartsInDisplayOrder)
{
    const std::vector<Display> shown = {
        D(1, "D1", "A - B - x"), D(2, "D2", "C"), D(3, "D3", "A - y"), D(4, "D4", "A-z")};
    const auto nodes = workspace::BuildDisplayTree(shown);
    QStringList paths;
    for (const auto& node : nodes) {
        QString path = node.text;
        for (int up = node.parent; up >= 0; up = nodes[size_t(up)].parent)
            path = nodes[size_t(up)].text + "/" + path;
        paths << path + (node.folder ? "/" : "");
    }
    EXPECT_EQ(paths, (QStringList {"A/", "A/B/", "A/B/x", "C", "A/y", "A-z"}));
    EXPECT_EQ(nodes[2].display.id, 1);
}

TEST(DisplayTree, SplitsAtWholeSeparatorsOnly)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"A - B - C", {"A", "B", "C"}},
        {"A-B", {"A-B"}},
        {" - A", {" - A"}},
        {"A - ", {"A"}},
        {"A -  - B", {"A", " - B"}},
        {"", {}},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_EQ(workspace::SplitDisplayText(text), parts) << text;
    // A display whose text gives no part still gets its leaf, at the root.
    const auto nodes = workspace::BuildDisplayTree({D(7, "NAMED", "")});
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].text, "NAMED");
    EXPECT_EQ(workspace::ShownDisplays([] {
        CTcpHPDsplNames names;
        names.m_mapDisplays[2] = D(2, "B", "b");
        names.m_mapDisplays[1] = D(1, "A", "a");
        names.m_mapDisplays[5] = D(5, "E", "e", 0);
        return names;
    }())
                  .size(),
        2u);
}

// What a new user meets first: in the sample site's tree no folder stands beside a display of its name, and
// no two folders of one level differ only in case or a plural "s".
TEST(DisplayTree, TheSampleSiteNamesEachFolderOnce)
{
    QString error;
    const std::unique_ptr<standin::Site> site = standin::Site::Open(STANDIN_SAMPLE_SITE, error);
    ASSERT_TRUE(site) << error.toStdString();
    std::vector<Display> shown;
    for (const auto& [id, display] : site->Displays()) {
        shown.push_back(D(id, "", ""));
        shown.back().text = display.text;
    }
    const auto nodes = workspace::BuildDisplayTree(shown);
    for (size_t a = 0; a < nodes.size(); ++a)
        for (size_t b = a + 1; b < nodes.size(); ++b) {
            if (nodes[a].parent != nodes[b].parent)
                continue;
            const QString& one = nodes[a].text;
            const QString& other = nodes[b].text;
            EXPECT_NE(one.compare(other, Qt::CaseInsensitive), 0) << one.toStdString();
            if (nodes[a].folder && nodes[b].folder) {
                EXPECT_NE(one + "s", other);
                EXPECT_NE(other + "s", one);
            }
        }
}

// "Save" stores what the bar shows, in its order: names the bar does not show are dropped.
TEST(Favourites, SaveReplacesTheStoredNamesByTheBars)
{
    MemoryStore store;
    store.data.favourites = {"P", "Q", "R"};
    workspace::FavouritesModel bar;
    bar.Fill(store, {D(1, "P", "p"), D(3, "R", "r")});
    EXPECT_EQ(Names(bar), (QStringList {"P", "R"}));
    EXPECT_FALSE(bar.CanMoveUp(0));
    EXPECT_FALSE(bar.CanMoveDown(1));
    EXPECT_EQ(bar.MoveUp(1), 0);
    EXPECT_TRUE(bar.Modified());
    ASSERT_TRUE(bar.Save(store));
    EXPECT_FALSE(bar.Modified());
    EXPECT_EQ(store.data.favourites, (QStringList {"R", "P"}));

    // After a logoff the bar is empty and has nothing to save.
    bar.MoveDown(0);
    bar.Clear();
    EXPECT_FALSE(bar.Modified());
}

TEST(Favourites, AFailedSaveChangesNothingAndCanBeRetried)
{
    MemoryStore store;
    store.data.favourites = {"P", "R"};
    workspace::FavouritesModel bar;
    bar.Fill(store, {D(1, "P", "p"), D(3, "R", "r")});
    bar.Sort(false);
    store.failing = true;
    EXPECT_FALSE(bar.Save(store));
    EXPECT_EQ(store.data.favourites, (QStringList {"P", "R"}));
    EXPECT_TRUE(bar.Modified());
    EXPECT_FALSE(bar.Add(D(2, "Q", "q"), store));
    EXPECT_EQ(store.data.favourites, (QStringList {"P", "R"}));
    EXPECT_EQ(bar.Items().size(), 2u);
    store.failing = false;
    EXPECT_TRUE(bar.Save(store));
    EXPECT_EQ(store.data.favourites, (QStringList {"R", "P"}));
}

TEST(Favourites, AddAndRemoveSaveAtOnceAndIgnoreWhatIsNotStored)
{
    MemoryStore store;
    workspace::FavouritesModel bar;
    ASSERT_TRUE(bar.Add(D(1, "P", "p"), store));
    EXPECT_FALSE(bar.Add(D(1, "P", "p"), store));
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(bar.Items().size(), 1u);
    EXPECT_FALSE(bar.Remove(D(9, "Z", "z"), store));
    EXPECT_TRUE(bar.Remove(D(1, "P", "p"), store));
    EXPECT_TRUE(bar.Items().empty());
    EXPECT_TRUE(store.data.favourites.isEmpty());
}

TEST(Shortcuts, FillByPositionThenDisplayAndName)
{
    MemoryStore store;
    store.data.shortcuts = {{"B", "x", 1}, {"A", "z", 1}, {"A", "y", 0}, {"GONE", "w", 0}};
    workspace::ShortcutsModel bar;
    bar.Fill(store, {D(1, "A", "a"), D(2, "B", "b")});
    EXPECT_EQ(Names(bar), (QStringList {"A/y", "A/z", "B/x"}));
    EXPECT_EQ(bar.ItemText(bar.Items()[0]), "y");
}

// A stored shortcut takes the index of the first bar item of its name, whatever its display; 0 without one.
TEST(Shortcuts, PositionsFollowTheFirstItemOfTheNameAndZeroWithoutOne)
{
    MemoryStore store;
    store.data.shortcuts = {{"A", "day", 0}, {"B", "night", 1}, {"C", "night", 2}, {"GONE", "old", 7}};
    workspace::ShortcutsModel bar;
    bar.Fill(store, {D(1, "A", "a"), D(2, "B", "b"), D(3, "C", "c")});
    EXPECT_EQ(bar.MoveDown(0), 1);  // B/night, A/day, C/night
    ASSERT_TRUE(bar.Save(store));
    const auto pos = [&](const char* display) {
        for (const auto& ref : store.data.shortcuts)
            if (ref.display == display)
                return ref.pos;
        return -1;
    };
    EXPECT_EQ(pos("A"), 1);
    EXPECT_EQ(pos("B"), 0);
    EXPECT_EQ(pos("C"), 0);
    EXPECT_EQ(pos("GONE"), 0);
    EXPECT_EQ(bar.Items()[2].position, 2);
}

TEST(Shortcuts, RemoveMatchesTheNameWithoutCaseAndRestoresOnFailure)
{
    MemoryStore store;
    store.data.shortcuts = {{"A", "Night", 0}, {"A", "Day", 1}};
    workspace::ShortcutsModel bar;
    bar.Fill(store, {D(1, "A", "a")});
    Display item = bar.Items()[0];
    item.shortcut = "NIGHT";
    store.failing = true;
    EXPECT_FALSE(bar.Remove(item, store));
    EXPECT_EQ(store.data.shortcuts.size(), 2u);
    EXPECT_EQ(bar.Items().size(), 2u);
    store.failing = false;
    EXPECT_TRUE(bar.Remove(item, store));
    EXPECT_EQ(Names(bar), (QStringList {"A/Day"}));
    item.shortcut = "none";
    const int saves = store.saves;
    EXPECT_FALSE(bar.Remove(item, store));
    EXPECT_EQ(store.saves, saves);
}

namespace {

// A configuration whose user's settings file lives in a folder of its own.
struct UserFiles {
    qorin::test::TempDir dir;
    QString Folder() const { return QString::fromStdString(dir.path()) + "/"; }
    void Init(CCfg& cfg) const
    {
        QDir(Folder()).mkpath("program");
        QDir(Folder()).mkpath("user");
        cfg.Init({Folder() + "program/", Folder() + "user/", Folder() + "log/", Folder() + "temp/"});
        std::set<QString> user, admin;
        cfg.LoadProfile(user, admin);
    }
};

}  // namespace

TEST(CfgWorkspaceStore, BarsChangeTheSettingsFileAndAFailedSaveLeavesBothAsTheyWere)
{
    UserFiles files;
    CCfg cfg;
    files.Init(cfg);
    cfg.m_usr.favourites = {"GONE"};  // a display this server does not show
    cfg.m_usr.shortcuts["GRAPHOPC"]["Nightly"].pos = 1;
    cfg.m_usr.shortcuts["GRAPHOPC"]["Weekly"].pos = 0;
    workspace::CfgWorkspaceStore store(cfg);
    const std::vector<Display> shown = {D(100, "GRAPHOPC", "Jobs - Job overview"), D(110, "GRAPHRUN", "Jobs - Runs")};

    workspace::FavouritesModel favourites;
    favourites.Fill(store, shown);
    EXPECT_TRUE(favourites.Add(shown[1], store));
    workspace::ShortcutsModel shortcuts;
    shortcuts.Fill(store, shown);
    ASSERT_EQ(shortcuts.Items().size(), 2u);
    EXPECT_EQ(shortcuts.Items()[0].shortcut, "Weekly");
    EXPECT_TRUE(shortcuts.Remove(shortcuts.Items()[0], store));

    // What the next run reads.
    CCfg next;
    files.Init(next);
    EXPECT_EQ(next.m_usr.favourites, (QStringList {"GONE", "GRAPHRUN"}));
    ASSERT_EQ(next.m_usr.shortcuts.count("GRAPHOPC"), 1u);
    EXPECT_EQ(next.m_usr.shortcuts.at("GRAPHOPC").count("Weekly"), 0u);
    EXPECT_EQ(next.m_usr.shortcuts.at("GRAPHOPC").count("Nightly"), 1u);

    // The file cannot be replaced: the store and the bar keep what was saved last.
    cfg.m_userFileBlocked = cfg.m_userFile;
    qorin::test::ScriptedPrompter prompter {MessageButton::Ok, MessageButton::Ok};
    EXPECT_FALSE(favourites.Remove(shown[1], store));
    EXPECT_EQ(cfg.m_usr.favourites, (QStringList {"GONE", "GRAPHRUN"}));
    EXPECT_FALSE(shortcuts.Remove(shortcuts.Items()[0], store));
    EXPECT_EQ(cfg.m_usr.shortcuts.at("GRAPHOPC").count("Nightly"), 1u);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text, CCfg::kSaveFailed);
}

TEST(RecentDocuments, AnOpenedFileMovesToTheFrontOnceAndTheListKeepsTen)
{
    QStringList list;
    for (int i = 0; i < 12; ++i)
        list = documents::AddRecentDocument(list, QStringLiteral("/d/%1.dat").arg(i));
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.front(), "/d/11.dat");
    EXPECT_EQ(list.back(), "/d/2.dat");
    list = documents::AddRecentDocument(list, "/d/5.dat");
    EXPECT_EQ(list.size(), 10);
    EXPECT_EQ(list.front(), "/d/5.dat");
    EXPECT_EQ(list.count("/d/5.dat"), 1);
}
