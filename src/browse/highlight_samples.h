#pragma once
// The sample texts of the colour settings' preview, one per language, that between them show every token
// class of the JCL and COBOL highlighters.

#include <QString>

namespace browse {

QString JclSample();
// Fixed format: every line padded to column 72 with an eight-digit sequence number in 73-80.
QString CobolSample();

}  // namespace browse
