#include "toolkit/colour_names.h"

#include <QObject>

namespace {
constexpr int Ref(int r, int g, int b) { return r | (g << 8) | (b << 16); }
}  // namespace

const std::vector<NamedColour>& NamedColours()
{
    static const std::vector<NamedColour> colours = {
        {Ref(255, 0, 0), QObject::tr("Red")},
        {Ref(0, 255, 0), QObject::tr("Green")},
        {Ref(0, 0, 255), QObject::tr("Blue")},
        {Ref(255, 255, 0), QObject::tr("Yellow")},
        {Ref(255, 0, 255), QObject::tr("Pink")},
        {Ref(0, 255, 255), QObject::tr("Cyan")},
        {Ref(128, 0, 0), QObject::tr("Dark red")},
        {Ref(0, 128, 0), QObject::tr("Dark green")},
        {Ref(0, 0, 128), QObject::tr("Dark blue")},
        {Ref(128, 0, 128), QObject::tr("Dark pink")},
        {Ref(0, 128, 128), QObject::tr("Dark cyan")},
        {Ref(128, 128, 0), QObject::tr("Brown")},
        {Ref(255, 255, 255), QObject::tr("White")},
        {Ref(192, 192, 192), QObject::tr("Gray")},
        {Ref(128, 128, 128), QObject::tr("Dark gray")},
        {Ref(0, 0, 0), QObject::tr("Black")},
    };
    return colours;
}

QColor FromColourValue(int value)
{
    if (value < 0)
        return {};
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int ToColourValue(const QColor& colour)
{
    return colour.isValid() ? Ref(colour.red(), colour.green(), colour.blue()) : kColourTransparent;
}

QString CGridColorItemEx::FormatItem(int value)
{
    if (value == kColourAutomatic)
        return QObject::tr("Automatic");
    if (value == kColourTransparent)
        return QObject::tr("Transparent");
    for (const NamedColour& named : NamedColours())
        if (named.value == value)
            return named.name;
    return QObject::tr("Custom...").chopped(3);
}
