#pragma once
// What the parts of the sample site's generator share: the database being written, prepared inserts and the
// catalogue entry of a display with its columns and legend.

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace sitegen {

// A small fixed generator, so that the site does not change with the standard library.
struct Random {
    uint64_t state = 0x5DEECE66DULL;
    uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
    int below(int bound) { return static_cast<int>(next() % static_cast<uint32_t>(bound)); }
};

inline std::string Digits(int value, int width)
{
    std::string text = std::to_string(value);
    return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

struct Db {
    sqlite3* handle = nullptr;
    bool ok = true;
    void exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "standin-sitegen: %s\n  in: %.200s\n", error ? error : "?", sql.c_str());
            sqlite3_free(error);
            ok = false;
        }
    }
};

// One prepared insert, bound by position. A failed insert fails the whole site: a display missing from it is
// otherwise found only when someone looks for it.
struct Insert {
    Db& db;
    sqlite3_stmt* statement = nullptr;
    int at = 0;
    Insert(Db& target, const char* sql) : db(target)
    {
        if (sqlite3_prepare_v2(db.handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "standin-sitegen: %s\n  in: %s\n", sqlite3_errmsg(db.handle), sql);
            db.ok = false;
        }
    }
    ~Insert() { sqlite3_finalize(statement); }
    Insert& text(const std::string& value)
    {
        sqlite3_bind_text(statement, ++at, value.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Insert& number(int64_t value)
    {
        sqlite3_bind_int64(statement, ++at, value);
        return *this;
    }
    Insert& real(double value)
    {
        sqlite3_bind_double(statement, ++at, value);
        return *this;
    }
    Insert& null()
    {
        sqlite3_bind_null(statement, ++at);
        return *this;
    }
    bool run()
    {
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "standin-sitegen: %s\n  in: %s\n", sqlite3_errmsg(db.handle), sqlite3_sql(statement));
            db.ok = false;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        at = 0;
        return rc == SQLITE_DONE;
    }
};

struct Column {
    const char* name;
    int type, length, precision, format, searchable;
    const char* legend;
};

inline void Display(Db& db, int id, const char* name, const char* text, int version, const char* source,
    const std::vector<Column>& columns)
{
    Insert display(db, "INSERT INTO displays VALUES(?,?,?,?,?)");
    display.number(id).text(name).text(text).number(version).text(source).run();
    Insert column(db, "INSERT INTO display_columns VALUES(?,?,?,?,?,?,?,?)");
    Insert legend(db, "INSERT INTO legends VALUES(?,?,?)");
    int position = 0;
    for (const Column& c : columns) {
        ++position;
        column.number(id).number(position).text(c.name).number(c.type).number(c.length).number(c.precision);
        column.number(c.format).number(c.searchable).run();
        legend.number(id).number(position).text(c.legend).run();
    }
}

// Line commands of the catalogue: on display `display`, the result display `result` selects the rows whose
// columns `keys` (positions in the display, comma separated) fill the ?s of `condition`.
struct SiteLineCommand {
    int display, number;
    const char *name, *text;
    int oneRow, result;
    const char *condition, *keys;
    int browse, zos;
};

inline void LineCommands(Db& db, std::initializer_list<SiteLineCommand> commands)
{
    Insert command(db, "INSERT INTO line_commands VALUES(?,?,?,?,?,?,?,?,?,?)");
    for (const SiteLineCommand& c : commands) {
        command.number(c.display).number(c.number).text(c.name).text(c.text).number(c.oneRow).number(c.result);
        command.text(c.condition).text(c.keys).number(c.browse).number(c.zos).run();
    }
}

// The source explorers' programs, calls, copies, files, DB2 and CICS use, JCL jobs with their steps, DDs and
// data sets, and the explorer displays with their line commands.
void ExplorerSite(Db& db);

}  // namespace sitegen
