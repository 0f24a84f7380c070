#pragma once
// The sample site's universal netplans, as the section of qorin.ini that names them: the job net is drawn
// from the built-in universal template, and this gives its shapes, lines and fields their names and says
// which fields a node's details and the node search show.

#include <QString>

namespace standin {

QString SampleUniversalNetplans();

}  // namespace standin
