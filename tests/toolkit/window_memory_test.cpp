// Windows open inside the screen, the main window comes back where it was left, and the style stays chosen.
#include "toolkit/themes.h"
#include "toolkit/window_memory.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, RectanglesMoveAndShrinkIntoTheAvailableArea)
{
    const QRect screen(0, 0, 1920, 1160);
    const struct {
        QRect wanted, fitted;
    } cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}},  // inside: unchanged
        {{0, 0, 2732, 1536}, {0, 0, 1920, 1160}},  // larger than the screen
        {{1500, 900, 800, 600}, {1120, 560, 800, 600}},  // past the bottom right
        {{-50, -20, 400, 300}, {0, 0, 400, 300}},  // past the top left
        {{300, 200, 2320, 1300}, {0, 0, 1920, 1160}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitInto(c.wanted, screen), c.fitted) << c.wanted.x() << "," << c.wanted.y();
}

TEST(ScreenFit, AWindowLargerThanTheScreenOpensInsideIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* big = new QWidget;
    big->setMinimumSize(available.size() + QSize(400, 300));
    layout->addWidget(big);
    dialog.resize(available.size() + QSize(400, 300));
    dialog.move(available.topLeft() + QPoint(300, 200));
    FitToScreen(&dialog);
    EXPECT_LE(dialog.width(), available.width());
    EXPECT_LE(dialog.height(), available.height());
    EXPECT_TRUE(available.contains(dialog.geometry())) << dialog.geometry().x() << "," << dialog.geometry().y();
}

TEST(WindowMemory, PlacementAndStyleComeBack)
{
    {
        QWidget window;
        window.setGeometry(120, 140, 640, 480);
        SavePlacement(QStringLiteral("Test"), window);
    }
    QWidget again;
    again.resize(300, 200);
    ASSERT_TRUE(RestorePlacement(QStringLiteral("Test"), again));
    EXPECT_EQ(again.size(), QSize(640, 480));
    EXPECT_FALSE(RestorePlacement(QStringLiteral("Never"), again));

    const Theme* dark = FindTheme(QStringLiteral("ID_THEME_VS2013_DARK"));
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(StartTheme().commandId, QStringLiteral("ID_THEME_2010_BLUE"));
    RememberTheme(*dark);
    EXPECT_EQ(RememberedTheme(), dark);
    EXPECT_EQ(&StartTheme(), dark);
}

}  // namespace
