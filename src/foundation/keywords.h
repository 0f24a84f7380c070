#pragma once
// The vocabulary of the definition, settings and chart files: lower-case keywords for enumerated options,
// colours as names or red;green;blue triples, fonts as short texts. Keywords compare exactly; an unknown
// keyword gives code 0 and false, an unknown code the empty text.

#include <QString>

#include <cstdint>

namespace CQoTools {

bool Str2Shape(const QString& text, int& code);
QString Shape2Str(int code);
bool Str2TimeUnit(const QString& text, int& code);
QString TimeUnit2Str(int code);
bool Str2Alignment(const QString& text, int& code);
QString Alignment2Str(int code);
bool Str2Direction(const QString& text, int& code);
QString Direction2Str(int code);
bool Str2LineStyle(const QString& text, int& code);
QString LineStyle2Str(int code);
bool Str2LinkStyle(const QString& text, int& code);
QString LinkStyle2Str(int code);
bool Str2MarkStyle(const QString& text, int& code);
QString MarkStyle2Str(int code);
bool Str2EnableMode(const QString& text, int& code);
QString EnableMode2Str(int code);
bool Str2ErrorMode(const QString& text, int& code);
bool Str2Marker(const QString& text, int& code);
QString Marker2Str(int code);
bool Str2CurveType(const QString& text, int& code);
QString CurveType2Str(int code);
bool Str2IntersectionArea(const QString& text, int& code);
QString IntersectionArea2Str(int code);
bool Str2ManualAuto(const QString& text, int& code);
QString ManualAuto2Str(int code);
bool Str2LineOrBand(const QString& text, int& code);
QString LineOrBand2Str(int code);
bool Str2LegendPos(const QString& text, int& code);
QString LegendPos2Str(int code);
bool Str2BarMode(const QString& text, int& code);
QString BarMode2Str(int code);
bool Str2AxisFormat(const QString& text, int& code);
QString AxisFormat2Str(int code);

// Colours are 0x00BBGGRR values (red in the low byte); -1 transparent, -2 automatic.
constexpr int32_t ColorTransparent = -1;
constexpr int32_t ColorAuto = -2;
bool Str2Color(const QString& text, int32_t& colour, bool transparentAllowed, bool autoAllowed);
QString Color2Str(int32_t colour, bool transparentAllowed, bool autoAllowed);

}  // namespace CQoTools

// A font as the files keep it: size in points in the height, character set 1 by default.
struct LogFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    QString faceName;  // at most 31 characters
};

// Ordered by height, weight, face, italic, underline, strike-out, character set, clip precision, escapement,
// orientation, output precision, pitch and family, quality, width.
bool operator<(const LogFont& a, const LogFont& b);
bool operator>(const LogFont& a, const LogFont& b);
bool operator==(const LogFont& a, const LogFont& b);

namespace CQoTools {

bool Str2Font(const QString& text, LogFont& font);
QString Font2Str(const LogFont& font);

}  // namespace CQoTools
