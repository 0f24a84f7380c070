#pragma once
// The vertical-objects page of the line chart wizard without its window: lines and bands at positions of the
// X axis, typed and shown in the locale's forms.

#include "wizards/vertical_page_texts.h"

#include <QString>

#include <optional>

namespace linewizard {

class VerticalModel {
public:
    enum Control {
        kLineType = 1056,
        kLineColor = 1057,
        kThickness = 1059,
        kOpacity = 1060,
        kWidth = 1111,
        kLinePosition = 1222,
        kLineFrequency = 1223,
        kBandPosition = 1224,
        kBandFrequency = 1225,
        kZero = 1238,
        kType = 1240,
        kBandColor = 1243,
    };
    void Init(const ChartLineDefinition* chart, const XAxis& axis, const PageLocale& locale);
    // Objects typed for another X axis (format or number format) are dropped.
    void OnSetActive(const XAxis& axis);
    void OnTypeChanged();
    void Select(int id);
    std::optional<Fault> Add();
    std::optional<Fault> Update();
    void Delete();

    const VerticalRecord& Record() const { return m_record; }
    int Selected() const { return m_selected; }
    const XAxis& Axis() const { return m_axis; }
    const PageLocale& Locale() const { return m_locale; }
    QString PositionText(const VerticalObject& object) const;
    // The input check of Add and Update, and what they then do with the object read. Replace keeps the id
    // and takes the current axis.
    std::optional<Fault> Read(VerticalObject& object) const;
    int Append(VerticalObject object);
    void Replace(int id, VerticalObject object);
    QString FrequencyText(const VerticalObject& object) const;

    int type = 0;  // 0 line, 1 band, -1 none
    QString linePosition, lineFrequency, bandPosition, bandFrequency, width;
    int thickness = -1;  // position
    std::optional<int> lineColor, bandColor;
    int lineType = 0;  // 1 to 3, 0 for none
    int opacity = 0;  // 10 to 100, 0 for none
    bool zero = false;

private:
    VerticalRecord m_record;
    XAxis m_axis;
    PageLocale m_locale;
    int m_selected = 0;
};

}  // namespace linewizard
