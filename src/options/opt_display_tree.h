#pragma once
// The displays the options tree offers under "Netplans" and "Barcharts": one entry per distinct label, in
// label order, and the group a label's first " - " part puts it in. The tree is built from this list alone,
// so that what it shows can be checked without a window.

#include <QString>

#include <vector>

class CCfg;

struct OptDisplay {
    QString label;  // the whole label of the display's highest version
    QString graphId;
    QString group;  // the text before the first " - ", trimmed; empty when the label has none
    QString text;  // the item's text: the rest of the label, trimmed, or the whole label
};

// One entry per label, ordered by label (ordinal, case-sensitive); of two graph ids with the same label
// the first in graph-id order is kept, and the later sources add only labels not yet listed.
std::vector<OptDisplay> ArrangeDisplays(const std::vector<std::vector<std::pair<QString, QString>>>& sources);

// The netplan displays: the definitions first, then the universal netplans of the INI (not GRAPHUNI).
std::vector<OptDisplay> NetplanDisplays(const CCfg& cfg);

// The caption of a display page: the whole label, " - " and the page's item text.
QString DisplayPageCaption(const OptDisplay& display, const QString& child);
