// The sample site's source members: their lines, the listings per language and the browse line commands.
#include "site_sources.h"

#include "site_source_texts.h"

#include <cstdio>
#include <string>

namespace standin {

namespace {

bool Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "standin-sitegen: %s\n  in: %.200s\n", error ? error : "?", sql.c_str());
    sqlite3_free(error);
    return false;
}

// One prepared statement run once per row of texts and numbers.
class Rows {
public:
    Rows(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~Rows() { sqlite3_finalize(m_statement); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    template <class... Values> bool Add(const Values&... values)
    {
        int at = 0;
        (Bind(++at, values), ...);
        const bool ok = sqlite3_step(m_statement) == SQLITE_DONE;
        sqlite3_reset(m_statement);
        return ok;
    }

private:
    void Bind(int at, const std::string& text)
    {
        sqlite3_bind_text(m_statement, at, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    void Bind(int at, const char* text) { sqlite3_bind_text(m_statement, at, text, -1, SQLITE_TRANSIENT); }
    void Bind(int at, int number) { sqlite3_bind_int(m_statement, at, number); }
    sqlite3_stmt* m_statement = nullptr;
};

struct Column {
    const char* name;
    int type, length, format;
    const char* legend;
};

bool Listing(
    sqlite3* db, int id, const char* name, const char* header, const char* view, std::initializer_list<Column> columns)
{
    Rows display(db, "INSERT INTO displays VALUES(?,?,?,1,?)");
    Rows column(db, "INSERT INTO display_columns VALUES(?,?,?,?,?,0,?,1)");
    Rows legend(db, "INSERT INTO legends VALUES(?,?,?)");
    bool ok = display.Add(id, name, header, view);
    int position = 0;
    for (const Column& c : columns) {
        ++position;
        ok = ok && column.Add(id, position, c.name, c.type, c.length, c.format) && legend.Add(id, position, c.legend);
    }
    return ok;
}

constexpr Column kMemberColumns[] = {{"LIBRARY", 4, 20, 1, "Library"}, {"MEMBER", 4, 8, 1, "Member"},
    {"LINES", 2, 6, 2, "Lines"}, {"DESCRIPTION", 5, 40, 16, "Description"}};

bool Catalogue(sqlite3* db)
{
    bool ok = Exec(db, R"(
CREATE TABLE source_members(dsn TEXT NOT NULL, member TEXT NOT NULL, language TEXT NOT NULL,
                            description TEXT NOT NULL, lines INTEGER NOT NULL, PRIMARY KEY(dsn, member));
CREATE TABLE source_calls(dsn TEXT NOT NULL, member TEXT NOT NULL, line INTEGER NOT NULL, target TEXT NOT NULL);
CREATE VIEW v_cob_members AS SELECT dsn AS library, member, lines, description FROM source_members
  WHERE language = 'COBOL';
CREATE VIEW v_pli_members AS SELECT dsn AS library, member, lines, description FROM source_members
  WHERE language = 'PLI';
CREATE VIEW v_jcl_members AS SELECT dsn AS library, member, lines, description FROM source_members
  WHERE language = 'JCL';
CREATE VIEW v_cob_calls AS SELECT c.dsn AS library, c.member, c.line, c.target FROM source_calls c
  JOIN source_members m ON m.dsn = c.dsn AND m.member = c.member WHERE m.language = 'COBOL';
-- What a host sends for a browse: eleven characters before each line's text.
CREATE VIEW v_browse AS SELECT printf('%06d     ', line) AS prefix, text, dsn, member, line FROM sources;
)");
    ok = ok &&
        Listing(db, 250, "SRCCOBMEM", "Sources - COBOL - Programs", "v_cob_members",
            {kMemberColumns[0], kMemberColumns[1], kMemberColumns[2], kMemberColumns[3]}) &&
        Listing(db, 251, "SRCPL1MEM", "Sources - PL/I - Programs", "v_pli_members",
            {kMemberColumns[0], kMemberColumns[1], kMemberColumns[2], kMemberColumns[3]}) &&
        Listing(db, 252, "SRCJCLMEM", "JCL - Members of the system library", "v_jcl_members",
            {kMemberColumns[0], kMemberColumns[1], kMemberColumns[2], kMemberColumns[3]}) &&
        Listing(db, 253, "SRCCOBCALLS", "Sources - COBOL - Call statements", "v_cob_calls",
            {{"LIBRARY", 4, 20, 1, "Library"}, {"MEMBER", 4, 8, 1, "Member"}, {"LINE", 2, 6, 2, "Line"},
                {"TARGET", 4, 8, 1, "Program called"}}) &&
        Listing(db, 260, "SRCBROWSE", "Sources - Browse", "v_browse",
            {{"PREFIX", 4, 11, 1, "Line"}, {"TEXT", 5, 80, 16, "Text"}});
    Rows command(db, "INSERT INTO line_commands VALUES(?,?,'BROWSE',?,1,260,'dsn = ? AND member = ?',?,1,0)");
    for (int display : {250, 251, 252})
        ok = ok && command.Add(display, 1, "Browse", "1,2");
    // The third key is the line the browse starts at.
    return ok && command.Add(253, 1, "Browse", "1,2,3");
}

}  // namespace

bool WriteSources(sqlite3* db)
{
    if (!Catalogue(db))
        return false;
    Rows member(db, "INSERT INTO source_members VALUES(?,?,?,?,?)");
    Rows line(db, "INSERT INTO sources VALUES(?,?,?,?)");
    Rows call(db, "INSERT INTO source_calls VALUES(?,?,?,?)");
    for (const SourceMember& m : kSourceMembers) {
        const std::vector<std::string> text = SourceText(m);
        bool ok = member.Add(m.library, m.member, m.language, m.description, int(text.size()));
        for (size_t at = 0; ok && at < text.size(); ++at) {
            ok = line.Add(m.library, m.member, int(at + 1), text[at]);
            const size_t called = text[at].find("CALL '");
            if (ok && called != std::string::npos && called < 72)
                ok = call.Add(m.library, m.member, int(at + 1),
                    text[at].substr(called + 6, text[at].find('\'', called + 6) - called - 6));
        }
        if (!ok) {
            std::fprintf(stderr, "standin-sitegen: cannot write %s(%s): %s\n", m.library, m.member, sqlite3_errmsg(db));
            return false;
        }
    }
    return true;
}

}  // namespace standin
