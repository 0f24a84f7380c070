#include "wizards/line_wizard_records.h"

#include "wizards/line_wizard_texts.h"

namespace linewizard {

std::optional<Fault> Refuse(int stringId, int focus) { return Fault {Text(stringId), focus}; }
std::optional<Fault> Refuse(const QString& text, int focus) { return Fault {text, focus}; }

int NextAfterData(const DataRecord& data) { return data.group == -1 ? kSingleCurvePage : kMultiCurvePage; }

std::vector<QString> BoundingLines(const LinePath& path)
{
    // A step curve cannot bound an area, and an automatic one names no line of the drawn chart.
    auto bounds = [](int lnstyle, const QString& legend) { return lnstyle != 3 && lnstyle != 4 && !legend.isEmpty(); };
    std::vector<QString> lines;
    if (path.single && bounds(path.single->attributes.lnstyle, path.single->legend))
        lines.push_back(path.single->legend);
    if (path.multi)
        for (const CurveEntry& curve : path.multi->curves)
            if (bounds(curve.attributes.lnstyle, curve.legend))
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
