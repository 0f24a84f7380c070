#pragma once
// The source members of the sample site beside the JCL of its jobs: COBOL and PL/I programs, with the programs
// each one calls, and a few larger JCL members. Each is browsed in its language; BIGLEDGR has 100,000 lines.

#include <sqlite3.h>

namespace standin {

struct SourceMember {
    const char* library;
    const char* member;
    const char* language;  // "COBOL", "PLI" or "JCL"
    const char* description;
    const char* calls;  // the programs it calls, comma-separated
};

inline constexpr SourceMember kSourceMembers[] = {
    {"PROD.PAY.COBOL", "PAYCALC", "COBOL", "Payments - calculate charges", "PAYVALID,LDGPOST"},
    {"PROD.PAY.COBOL", "PAYPOST", "COBOL", "Payments - post to the ledger", "LDGPOST"},
    {"PROD.PAY.COBOL", "PAYVALID", "COBOL", "Payments - validate orders", ""},
    {"PROD.LDG.COBOL", "LDGBAL", "COBOL", "General ledger - balances", "LDGPOST"},
    {"PROD.LDG.COBOL", "LDGPOST", "COBOL", "General ledger - posting", ""},
    {"PROD.LDG.COBOL", "BIGLEDGR", "COBOL", "General ledger - year-end run", "LDGPOST,LDGBAL"},
    {"PROD.CRD.COBOL", "CRDAUTH", "COBOL", "Cards - authorisations", "PAYVALID"},
    {"PROD.CRD.COBOL", "CRDSTMT", "COBOL", "Cards - statements", "CRDAUTH"},
    {"PROD.RSK.PLI", "RSKCALC", "PLI", "Risk reporting - exposure", ""},
    {"PROD.RSK.PLI", "RSKRPT", "PLI", "Risk reporting - daily report", "RSKCALC"},
    {"PROD.AML.PLI", "AMLSCAN", "PLI", "Anti money laundering - scan", "RSKCALC,PAYVALID"},
    {"PROD.SYS.JCL", "PAYNIGHT", "JCL", "Payments - nightly run", "PAYCALC,PAYPOST"},
    {"PROD.SYS.JCL", "LDGCLOSE", "JCL", "General ledger - day close", "LDGBAL,BIGLEDGR"},
};

// The lines of BIGLEDGR.
inline constexpr int kBigMemberLines = 100000;

// Writes the members, their listings and their browse line commands; false after an SQL error (printed).
bool WriteSources(sqlite3* db);

}  // namespace standin
