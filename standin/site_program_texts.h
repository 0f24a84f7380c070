#pragma once
// The texts of the explorers' generated programs and copy members: each program's source says what the explorer
// lists of it (its copies, files, DB2 tables, CICS commands, procedures and calls), each at the line listed.

#include <string>
#include <vector>

namespace sitegen {

// One listed use of a program: kind "COPY", "FILE", "DB2", "CICS" or "PROC", at its source line.
struct ProgramUse {
    std::string kind;
    int line = 0;
    std::string name;  // copy member, file, table or procedure
    std::string action;  // the verb or command
    std::string extra;  // file: INPUT or OUTPUT; DB2: the table's prefix; CICS: the record's variable
};

struct ProgramSpec {
    bool pli = false;
    std::string name;
    std::string application;  // the three-letter code
    std::string author;
    std::vector<std::string> calls;
    std::vector<ProgramUse> uses;  // in ascending line order
};

// The program's lines: COBOL in fixed format (80 columns), PL/I in columns 2 to 72.
std::vector<std::string> ProgramText(const ProgramSpec& program);
// The lines of a copy member of the application's copy library.
std::vector<std::string> CopyText(const std::string& member, const std::string& application);

}  // namespace sitegen
