#include "wizards/curve_panel.h"

namespace linewizard {

void CurvePanel::ShowMarkers(bool on)
{
    if (on && !markersEnabled) {
        markColor = -2;
        markType = 0;
    }
    if (!on) {
        markColor.reset();
        markType = -1;
    }
    markersEnabled = on;
}

void CurvePanel::OnMarkSizeChanged() { ShowMarkers(markSize != 0); }

void CurvePanel::Load(const CurveAttributes& a, bool multi)
{
    lineColor = a.lncolor;
    lineType = a.lntype >= 1 && a.lntype <= 4 ? a.lntype : 0;
    if (multi) {
        lineStyle = a.lnstyle - 1;
        markType = a.mark_type - 1;
    } else {
        // A stored code outside the list keeps the preset.
        if (a.lnstyle >= 1 && a.lnstyle <= 4)
            lineStyle = a.lnstyle - 1;
        if (a.mark_type >= 1 && a.mark_type <= 4)
            markType = a.mark_type - 1;
    }
    thickness = a.thickness >= 1 && a.thickness <= kThicknesses ? a.thickness - 1 : -1;
    markSize = a.mark_size >= 0 && a.mark_size / 2 < kMarkSizes ? a.mark_size / 2 : -1;
    if (a.mark_size < 1) {
        markersEnabled = false;
        markColor.reset();
        markType = -1;
    } else {
        markersEnabled = true;
        markColor = a.mark_color;
    }
    if (lineStyle < -1 || lineStyle > 3)
        lineStyle = -1;
    if (markType < -1 || markType > 3)
        markType = -1;
}

std::optional<Fault> CurvePanel::Check(bool multi) const
{
    if (lineType == 0)
        return Refuse(535, kLineType);
    if (multi && !lineColor)
        return Refuse(537, kLineColor);
    if (lineStyle < 0)
        return Refuse(536, kLineStyle);
    if (!multi && !lineColor)
        return Refuse(537, kLineColor);
    if (markersEnabled && !markColor)
        return Refuse(538, kMarkColor);
    if (markersEnabled && markType < 0)
        return Refuse(590, kMarkType);
    if (thickness < 0)
        return Refuse(539, kThickness);
    if (markSize < 0)
        return Refuse(540, kMarkSize);
    return std::nullopt;
}

CurveAttributes CurvePanel::Attributes(bool multi) const
{
    CurveAttributes a;
    a.lntype = lineType;
    a.lnstyle = lineStyle + 1;
    a.lncolor = lineColor.value_or(0);
    a.mark_color = markersEnabled ? markColor.value_or(0) : 0;
    a.mark_type = markersEnabled ? markType + 1 : multi ? 0 : 1;
    a.thickness = thickness + 1;
    a.mark_size = markSize * 2;
    return a;
}

}  // namespace linewizard
