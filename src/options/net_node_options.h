#pragma once
// What the "Node styles" page edits of a node format. A field format follows its node: when the node's back
// or text colour, alignment, width, line count or font changes, every field that had the node's old value
// takes the new one, and fields the user gave values of their own keep them.

#include "options/net_option_lists.h"

#include <optional>

namespace netopt {

using Node = Net::_NODE;

inline const QString kNoField = QStringLiteral("The node doesn't contain any field.");
inline const QString kClickToRemove = QStringLiteral("Please click a field you want to remove.");
inline const QString kClickToEdit = QStringLiteral("Please click a field you want to edit.");

constexpr int kMaxWidth = 1000, kMaxThickness = 20, kMaxLines = 255;

void SetNodeBackColour(Node& node, int colour);
void SetNodeTextColour(Node& node, int colour);
void SetNodeAlignment(Node& node, int alignment);
void SetNodeWidth(Node& node, int width);
void SetNodeLines(Node& node, int lines);
void SetNodeFont(Node& node, const LogFont& font);

// One arrow step of an edit: its text read as a number, the step added, kept within low..high. A text that
// is no number gives `fallback` (0 for the width, which then steps from it; 1 for the others, which stay 1).
int StepWidth(const QString& text, int step);
int StepCount(const QString& text, int step, int high);

// "Add...": a field format taken from the node, and the field as a new last row of its layout.
void AddNodeField(Node& node, const QString& field);
// Whether the node shown may be kept: its layout text, rebuilt from the rows, names a field.
bool NodeHasFields(Node& node);

// Stores every node format of the display as the user's node formats and saves the user's settings file.
void WriteNodeOptions(CCfg& cfg, const QString& graphId, const Net& working);

}  // namespace netopt
