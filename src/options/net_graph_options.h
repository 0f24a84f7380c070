#pragma once
// What the "Graph options" page edits of a netplan display: its sheet, cluster levels, time ruler, dependency
// levels and link bundling, compared, committed and written as the user's graph settings of the display.

#include "options/net_option_lists.h"

#include <optional>

namespace netopt {

constexpr int kMaxDependencyLevel = 999;
constexpr int kMinBundling = 4, kMaxBundling = 255;

inline const QString kNotAllValues = QStringLiteral("Not all values are filled or correct. Please enter them.");
inline const QString kInvalidDependencyLevel = QStringLiteral("You have specified an invalid dependency level.");
inline const QString kInvalidBundling = QStringLiteral("You have specified an invalid bundling level.");

// The number an edit holds: empty counts as 0, else a leading decimal integer within low..high; none when the
// text is neither.
std::optional<int> ReadLevel(const QString& text, int low, int high);

// The entry of a cluster level in the level list: "Level: 2".
QString LevelEntry(int level);

// Whether the graph settings of two definitions are the same: sheet, active cluster, levels, bundling, the
// ruler (when `working` has one) and every cluster format of `working`.
bool SameGraphOptions(const Net& working, const Net& snapshot);
// Copies the graph settings into the snapshot; a working definition without ruler leaves the snapshot's.
void CommitGraphOptions(const Net& working, Net& snapshot);
// The user's graph settings that the working definition stands for.
CCfg::_NET_GRAPH GraphSettings(const Net& working);
// Stores them as the user's graph settings of the display and saves the user's settings file.
void WriteGraphOptions(CCfg& cfg, const QString& graphId, const Net& working);

}  // namespace netopt
