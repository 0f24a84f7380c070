#include "wizards/line_wizard_records.h"

#include "wizards/line_wizard_texts.h"

#include <algorithm>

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
    // Every curve that is no step counts, an automatic one (empty legend) as well.
    const auto counts = [](int lnstyle) { return lnstyle != 3 && lnstyle != 4; };
    size_t lines = path.constants ? path.constants->lines.size() : 0;
    if (path.single && counts(path.single->attributes.lnstyle))
        ++lines;
    if (path.multi)
        lines += size_t(std::count_if(path.multi->curves.begin(), path.multi->curves.end(),
            [&counts](const CurveEntry& curve) { return counts(curve.attributes.lnstyle); }));
    return lines >= 2 ? kIntersectionPage : kVerticalPage;
}

}  // namespace linewizard
