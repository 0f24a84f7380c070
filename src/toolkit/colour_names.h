#pragma once
// The named colours of the colour lists and colour cells, and the conversion between the stored colour
// values (0x00BBGGRR, with -1 transparent and -2 automatic) and QColor.

#include <QColor>
#include <QString>

#include <vector>

constexpr int kColourTransparent = -1;
constexpr int kColourAutomatic = -2;

struct NamedColour {
    int value;  // 0x00BBGGRR
    QString name;
};

// Red, Green, Blue, Yellow, Pink, Cyan, Dark red, Dark green, Dark blue, Dark pink, Dark cyan, Brown, White,
// Gray, Dark gray, Black.
const std::vector<NamedColour>& NamedColours();

QColor FromColourValue(int value);
int ToColourValue(const QColor& colour);

// The colour cell's text: the colour's name, "Automatic", "Transparent", or "Custom" for any other.
class CGridColorItemEx {
public:
    static QString FormatItem(int value);
};
