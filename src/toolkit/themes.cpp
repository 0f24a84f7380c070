#include "toolkit/themes.h"

#include "toolkit/icons.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace {

Theme Make(const char* id, const char* name, bool dark, QRgb window, QRgb base, QRgb text, QRgb accent, QRgb chrome,
    QRgb panel, bool groupEnd = false)
{
    return {QString::fromLatin1(id), QString::fromLatin1(name), dark, QColor(window), QColor(base), QColor(text),
        QColor(accent), QColor(chrome), QColor(panel), groupEnd};
}

const Theme*& Current()
{
    static const Theme* current = nullptr;
    return current;
}

double Luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Fusion frames check boxes, radio buttons and line edits in a shade of the window colour, which vanishes
// on a dark window: there the frames take a mid grey that reads on it, and a dimmer one when disabled, so
// that a disabled field does not pass for an editable one.
class ThemeStyle : public QProxyStyle {
public:
    ThemeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        const bool framed =
            element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton || element == PE_FrameLineEdit;
        if (!framed || !Current() || !Current()->dark || !option) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // A copy of the option's own type: its palette's window colour is Fusion's outline made 40 % darker.
        auto draw = [&](auto copy) {
            const bool enabled = option->state.testFlag(QStyle::State_Enabled);
            copy.palette.setColor(QPalette::Window, enabled ? QColor(0xa8a8a8) : QColor(0x707070));
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        };
        if (auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
            draw(QStyleOptionButton(*button));
        else if (auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
            draw(QStyleOptionFrame(*frame));
        else
            draw(QStyleOption(*option));
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // The kit's close cross is black, which vanishes on a dark button: ours takes the theme's ink.
        if (which == SP_DialogCloseButton)
            return Icons::Get(QStringLiteral("dialog_close"));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

const std::vector<Theme>& Themes()
{
    static const std::vector<Theme> themes = {
        Make("ID_THEME_2007_BLUE", "Office 2007 &Blue Theme", false, 0xdfe9f5, 0xffffff, 0x15283c, 0x2a6ebb, 0xbfd3ea,
            0xe8f0fa),
        Make("ID_THEME_2007_BLACK", "Office 2007 B&lack Theme", true, 0x2b2b2b, 0x1f1f1f, 0xe8e8e8, 0x4f9be8, 0x141414,
            0x333333),
        Make("ID_THEME_2007_SILVER", "Office 2007 &Silver Theme", false, 0xe6e8ec, 0xffffff, 0x1e2530, 0x4a6d96,
            0xcdd2da, 0xeef0f3),
        Make("ID_THEME_2007_AQUA", "Office 2007 &Aqua Theme", false, 0xdcebee, 0xffffff, 0x14303a, 0x1b8a9e, 0xb9dae1,
            0xe7f3f5, true),
        Make("ID_THEME_2010_BLUE", "Office 2010 Bl&ue Theme", false, 0xe4ecf7, 0xffffff, 0x17263a, 0x2b6cc4, 0xcddcf0,
            0xf0f5fc),
        Make("ID_THEME_2010_BLACK", "Office 2010 Bla&ck Theme", true, 0x303236, 0x232427, 0xe6e7e9, 0xe8a33d, 0x1b1c1e,
            0x393b40),
        Make("ID_THEME_2010_SILVER", "Office 2010 Sil&ver Theme", false, 0xeceef1, 0xffffff, 0x20262e, 0x5276a8,
            0xd9dde3, 0xf5f6f8, true),
        Make(
            "ID_THEME_WINDOWS_7", "Windows 7", false, 0xf0f0f0, 0xffffff, 0x1a1a1a, 0x3d7fcf, 0xdae6f3, 0xf7f9fc, true),
        Make("ID_THEME_2013_WHITE", "Office 2013 &White Theme", false, 0xfafafa, 0xffffff, 0x262626, 0x2b579a, 0xffffff,
            0xffffff),
        Make("ID_THEME_2013_DARK_GRAY", "Office 2013 &Dark Gray Theme", true, 0x3c3f44, 0x2d2f33, 0xeaeaea, 0x5b9bd5,
            0x2a2c30, 0x46494f, true),
        Make("ID_THEME_VS2013_BLUE", "Visual Studio 2013 Blue Theme", false, 0xe9eef6, 0xffffff, 0x1e1e1e, 0x3e6db5,
            0x2b3c59, 0xf2f5fa),
        Make("ID_THEME_VS2013_DARK", "Visual Studio 2013 Dark Theme", true, 0x2d2d30, 0x1e1e1e, 0xf1f1f1, 0x3e9ee8,
            0x1f1f21, 0x333337),
        Make("ID_THEME_VS2013_LIGHT", "Visual Studio 2013 Light Theme", false, 0xeeeef2, 0xffffff, 0x1e1e1e, 0x007acc,
            0xe3e3e8, 0xf5f5f7, true),
        Make("ID_THEME_2016_BLUE", "Office 2016 Blue Theme", false, 0xf3f3f3, 0xffffff, 0x262626, 0x2b579a, 0x2b579a,
            0xf7f7f7),
        Make("ID_THEME_2016_DARK_GRAY", "Office 2016 Dark Gray Theme", true, 0x444444, 0x363636, 0xf0f0f0, 0x6ca0dc,
            0x2e2e2e, 0x505050),
        Make("ID_THEME_2016_BLACK", "Office 2016 Black Theme", true, 0x262626, 0x1a1a1a, 0xf2f2f2, 0x5aa0e6, 0x0f0f0f,
            0x303030),
    };
    return themes;
}

const Theme* FindTheme(const QString& commandId)
{
    for (const Theme& theme : Themes())
        if (theme.commandId == commandId)
            return &theme;
    return nullptr;
}

const Theme& CurrentTheme() { return Current() ? *Current() : Themes().front(); }

double Contrast(const QColor& a, const QColor& b)
{
    double la = Luminance(a) + 0.05, lb = Luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

void ApplyTheme(const Theme& theme)
{
    Current() = &theme;
    QApplication::setStyle(new ThemeStyle);
    const QColor button = theme.dark ? theme.window.lighter(125) : theme.window.lighter(104);
    const QColor disabled = theme.dark ? QColor(0x8a8a8a) : QColor(0x8c8c8c);
    const QColor highlightedText = Contrast(theme.accent, Qt::white) >= 3.0 ? QColor(Qt::white) : QColor(Qt::black);
    QPalette p;
    p.setColor(QPalette::Window, theme.window);
    p.setColor(QPalette::WindowText, theme.text);
    p.setColor(QPalette::Base, theme.base);
    p.setColor(QPalette::AlternateBase, theme.dark ? theme.base.lighter(118) : theme.window.lighter(103));
    p.setColor(QPalette::Text, theme.text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, theme.text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, theme.accent);
    p.setColor(QPalette::HighlightedText, highlightedText);
    p.setColor(QPalette::ToolTipBase, theme.dark ? QColor(0x3a3a3e) : QColor(0xffffe8));
    p.setColor(QPalette::ToolTipText, theme.dark ? QColor(0xf0f0f0) : QColor(0x1a1a1a));
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Link, theme.dark ? theme.accent.lighter(130) : theme.accent.darker(110));
    p.setColor(QPalette::Light, theme.dark ? theme.window.lighter(160) : QColor(Qt::white));
    p.setColor(QPalette::Midlight, theme.dark ? theme.window.lighter(135) : theme.window.darker(105));
    p.setColor(QPalette::Mid, theme.dark ? theme.window.lighter(150) : theme.window.darker(130));
    p.setColor(QPalette::Dark, theme.dark ? theme.window.darker(140) : theme.window.darker(160));
    p.setColor(QPalette::Shadow, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, theme.dark ? QColor(0x505050) : QColor(0xc8c8c8));
    // A disabled field takes the dialog's fill, so that it does not look as if it took typing; so does a
    // disabled button or list box. Fusion lightens a dark button colour by about a fifth before it paints it,
    // so a dark theme's disabled buttons are given that much darker.
    p.setColor(QPalette::Disabled, QPalette::Base, theme.window);
    p.setColor(QPalette::Disabled, QPalette::Button, theme.dark ? theme.window.darker(122) : theme.window);
    QApplication::setPalette(p);
    Icons::SetInk(theme.dark ? QColor(0xd6dce4) : QColor(0x334155), theme.dark ? QColor(0x4a5361) : QColor(Qt::white));
    emit ThemeNotifier::Instance().themeChanged();
}

QColor ReadableOn(const QColor& colour, const QColor& background)
{
    constexpr double kReadable = 4.5;
    if (!colour.isValid() || Contrast(colour, background) >= kReadable)
        return colour;
    // Towards white on a dark background, towards black on a light one, keeping the hue.
    const bool lighten = Contrast(background, Qt::white) > Contrast(background, Qt::black);
    const QColor target = lighten ? QColor(Qt::white) : QColor(Qt::black);
    QColor best = colour;
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        best = QColor::fromRgbF(float(colour.redF() + (target.redF() - colour.redF()) * t),
            float(colour.greenF() + (target.greenF() - colour.greenF()) * t),
            float(colour.blueF() + (target.blueF() - colour.blueF()) * t));
        if (Contrast(best, background) >= kReadable)
            break;
    }
    return best;
}

QColor LogColour(char letter)
{
    // The log's own colours; on a dark list they give way to lighter ones of the same hue.
    const bool dark = CurrentTheme().dark;
    switch (letter) {
    case 'R':
        return dark ? QColor(250, 128, 114) : QColor(0xC0, 0, 0);
    case 'B':
        return dark ? QColor(0, 206, 209) : QColor(0, 0, 0xFF);
    case 'G':
        return dark ? QColor(154, 205, 50) : QColor(0, 0x80, 0);
    default:
        return CurrentTheme().text;
    }
}

ThemeNotifier& ThemeNotifier::Instance()
{
    static ThemeNotifier notifier;
    return notifier;
}
