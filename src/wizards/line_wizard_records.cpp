#include "wizards/line_wizard_records.h"

#include "wizards/line_wizard_texts.h"

namespace linewizard {

std::optional<Fault> Refuse(int stringId, int focus) { return Fault {Text(stringId), focus}; }
std::optional<Fault> Refuse(const QString& text, int focus) { return Fault {text, focus}; }

namespace {

bool Bounds(int lnstyle) { return lnstyle != 3 && lnstyle != 4; }

}  // namespace

int NextAfterData(const DataRecord& data) { return data.group == -1 ? kSingleCurvePage : kMultiCurvePage; }

std::vector<QString> BoundingLines(const LinePath& path)
{
    // A step curve cannot bound an area; an automatic one (empty legend) is listed, as Next counted it.
    std::vector<QString> lines;
    if (path.single && Bounds(path.single->attributes.lnstyle))
        lines.push_back(path.single->legend);
    if (path.multi)
        for (const CurveEntry& curve : path.multi->curves)
            if (Bounds(curve.attributes.lnstyle))
                lines.push_back(curve.legend);
    if (path.constants)
        for (const ConstLine& line : path.constants->lines)
            lines.push_back(line.legend);
    return lines;
}

int NextAfterConstants(const LinePath& path)
{
    return BoundingLines(path).size() >= 2 ? kIntersectionPage : kVerticalPage;
}

}  // namespace linewizard
