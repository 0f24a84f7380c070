#pragma once
// What the view factories receive: a result document with its title, or a script to show (and maybe run).

#include "tables/document.h"

#include <QString>

#include <any>
#include <memory>

namespace documents {

// What a view factory of kinds 1 to 8 receives.
struct DocumentPayload {
    std::shared_ptr<CQorinDocTab> document;
    QString title;
    int chartKind = 0;  // 565, 620, 650 or 651 when a chart definition was chosen
    std::any chartDefinition;  // that definition, for the chart views
};

// What a script view factory (kind 9) receives.
struct ScriptPayload {
    QString path;
    QString title;
    QString text;
    QString variableSet;  // the set to run with; empty: the ribbon's choice
    bool run = false;  // run once shown: a script dropped or named on the command line
};

// The variable set that holds the script variables of the command line.
constexpr const char* CommandLineSet = "BIF_CMD_LINE_VARS";

}  // namespace documents
