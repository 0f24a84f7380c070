#pragma once
// The help topic and compiled-help context id of each option page; the dialog and its pages route help by them.

#include <QString>

enum class OptPage { None, General, GeneralNet, GeneralTab, NetGraph, NetNode, NetLink, BarStyles, BarData };

struct OptHelpTopic {
    QString topic;
    int contextId = 0;
};

OptHelpTopic OptionHelpTopic(OptPage page);
