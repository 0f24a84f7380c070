#pragma once
// What the "Link styles" page edits of a link format. A link's annotation is edited on a node-shaped sample
// made from the link; every change to the sample's layout is copied back into the link.

#include "options/net_option_lists.h"

namespace netopt {

using Link = Net::_LINK;

// The sample node that stands for the link's annotation: its layout, font and colours, one field format per
// field of the layout.
Net::_NODE AnnotationSample(const Link& link);

// "Show link annotations" switched on: a link that has an annotation keeps it; a new one starts empty in
// Arial 10 points, black on white, or, when the link's layout is locked, as the built-in link of that id.
void ShowAnnotation(Link& link, const CCfg& cfg, const QString& graphId);
// Switched off: the annotation goes.
void HideAnnotation(Link& link);
// "Add...": the field as a new last row of the annotation.
void AddAnnotationField(Link& link, const QString& field);

// Stores every link format of the display as the user's link formats and saves the user's settings file.
void WriteLinkOptions(CCfg& cfg, const QString& graphId, const Net& working);

}  // namespace netopt
