#pragma once
// The texts of the sample site's source members, made from their names and calls; deterministic.

#include <string>
#include <vector>

namespace standin {

struct SourceMember;

// The member's lines without line ends; a COBOL or JCL line in 80 columns.
std::vector<std::string> SourceText(const SourceMember& member);

}  // namespace standin
