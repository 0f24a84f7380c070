#include "toolkit/colour_names.h"
#include "toolkit/menu_copy.h"
#include "toolkit/numbered_text_edit.h"
#include "toolkit/owner_drawn_combos.h"
#include "toolkit/small_controls.h"
#include "toolkit/themes.h"

#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

CColorComboBox* Filled(QWidget* parent)
{
    auto* combo = new CColorComboBox(parent);
    EXPECT_EQ(CQoTools::FillColorCombo(*combo, 0x0000ff, true, true), 1);
    EXPECT_EQ(combo->count(), 19);
    EXPECT_EQ(combo->itemText(18), "Custom...");
    return combo;
}

TEST(ColorCombo, SelectsFirstMatchElseCustom)
{
    QWidget parent;
    CColorComboBox* combo = Filled(&parent);
    const int last = combo->count() - 1;
    // White is listed and is also the initial colour of "Custom...": the first one wins.
    EXPECT_EQ(combo->SelectColor(0xffffff), 13);
    EXPECT_EQ(combo->currentText(), "White");
    EXPECT_EQ(combo->SelectColor(kColourTransparent), last - 1);
    const int unlisted = 56 << 16 | 34 << 8 | 12;
    EXPECT_EQ(combo->SelectColor(unlisted), last);
    EXPECT_EQ(combo->ColorAt(last), unlisted);
    EXPECT_EQ(combo->SelectColor(0), 16);
    EXPECT_EQ(combo->SelectColor(unlisted), last);
    combo->SetColor("Custom...", 0x123456);
    EXPECT_EQ(combo->ColorAt(last), 0x123456);

    // Every item draws without a crash, including the selection field.
    combo->resize(220, 26);
    parent.show();
    EXPECT_FALSE(combo->grab().isNull());
}

TEST(ColorCombo, ItsSmallestSizeFitsTheSwatchBesideTheLongestName)
{
    QWidget parent;
    CColorComboBox* combo = Filled(&parent);
    QComboBox texts(&parent);  // the same names without swatches
    for (int i = 0; i < combo->count(); ++i)
        texts.addItem(combo->itemText(i));
    EXPECT_GE(combo->minimumSizeHint().width(), texts.minimumSizeHint().width() + combo->SampleWidth());
    EXPECT_GE(combo->sizeHint().width(), texts.sizeHint().width() + combo->SampleWidth());
}

TEST(LineCombo, UnknownValueClearsSelection)
{
    CLineComboBox combo;
    combo.AddLineStyle("Solid", "-", 1);
    combo.AddLineStyle("Dashed", "--  ", 2);
    EXPECT_EQ(combo.SelectLineStyle(2), 1);
    EXPECT_EQ(combo.SelectLineStyle(9), -1);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(LineCombo, SamplePatterns)
{
    struct Case {
        const char* pattern;
        std::vector<bool> pixels;
    };
    for (const Case& c : std::vector<Case> {{"-", {1, 1, 1, 1, 1, 1}}, {"--  ", {1, 1, 0, 0, 1, 1}},
             {"- ", {1, 0, 1, 0, 1, 0}}, {"", {0, 0, 0, 0, 0, 0}}})
        EXPECT_EQ(CLineComboBox::SamplePixels(c.pattern, 6), c.pixels) << c.pattern;
}

TEST(LineCombo, FillerKeepsOnlyAllowedStyles)
{
    CLineComboBox all;
    EXPECT_EQ(CQoTools::FillLineStyleCombo(all, 4), 3);
    EXPECT_EQ(all.itemText(3), "Dashed and dotted");
    // Vertical lines offer no dash-dot: asking for it selects nothing.
    CLineComboBox some;
    const std::vector<int> allowed {1, 2, 3};
    EXPECT_EQ(CQoTools::FillLineStyleCombo(some, 4, &allowed), -1);
    EXPECT_EQ(some.count(), 3);
    EXPECT_EQ(some.ValueAt(2), 3);
}

TEST(ChoiceCombos, FillersSelectTheirDefaults)
{
    QComboBox legend, curve, marker, percent;
    CQoTools::FillLegendPosCombo(legend);
    EXPECT_EQ(legend.currentText(), "Right");
    EXPECT_EQ(legend.currentData().toInt(), 4);
    EXPECT_EQ(legend.itemData(5).toInt(), 6);
    CQoTools::FillCurveTypeCombo(curve);
    EXPECT_EQ(curve.count(), 4);
    EXPECT_EQ(curve.currentText(), "Simple");
    CQoTools::FillMarkerTypeCombo(marker);
    EXPECT_EQ(marker.itemText(3), "Triangle");
    CQoTools::FillPercentCombo(percent);
    EXPECT_EQ(percent.count(), 10);
    EXPECT_EQ(percent.currentText(), "50%");
    EXPECT_EQ(percent.itemData(9).toInt(), 100);
    CShapeComboBox shapes;
    CQoTools::FillShapeCombo(shapes);
    ASSERT_EQ(shapes.count(), 11);
    EXPECT_EQ(shapes.ShapeAt(10)->shape, 11);
}

TEST(MenuCopy, DeepCopyAfterSeparator)
{
    QMenu source;
    QAction* run = source.addAction("Run");
    run->setData(60001);
    run->setEnabled(false);
    QMenu* sub = source.addMenu("Jobs");
    sub->addAction("Browse")->setData(60002);

    QMenu target;
    target.addAction("Copy");
    ASSERT_TRUE(CQoTools::CopyMenu(target, source));
    const QList<QAction*> entries = target.actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2]->data().toInt(), 60001);
    EXPECT_FALSE(entries[2]->isEnabled());
    ASSERT_NE(entries[3]->menu(), nullptr);
    EXPECT_NE(entries[3]->menu(), sub);
    EXPECT_EQ(entries[3]->menu()->actions().front()->data().toInt(), 60002);
    // Choosing a copy reaches the original, which stays as it was.
    QSignalSpy chosen(sub->actions().front(), &QAction::triggered);
    entries[3]->menu()->actions().front()->trigger();
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(source.actions().size(), 2);

    QMenu empty;
    CQoTools::CopyMenu(empty, source);
    EXPECT_FALSE(empty.actions().front()->isSeparator());
}

TEST(ShapeCombo, EveryShapeHasAPicture)
{
    CShapeComboBox combo;
    for (int shape = 1; shape <= 11; ++shape)
        combo.AddShape(QString::number(shape), shape);
    for (int i = 0; i < combo.count(); ++i) {
        const QImage image = combo.ShapeAt(i)->image.toImage();
        EXPECT_EQ(image.size(), QSize(126, 62));
        EXPECT_NE(image.pixelColor(63, 31).alpha(), 0) << "shape " << i + 1 << " is empty in its middle";
    }
}

TEST(ColourCell, NamesAndCustom)
{
    EXPECT_EQ(CGridColorItemEx::FormatItem(0x0000ff), "Red");
    EXPECT_EQ(CGridColorItemEx::FormatItem(0x800000), "Dark blue");
    EXPECT_EQ(CGridColorItemEx::FormatItem(56 << 16 | 34 << 8 | 12), "Custom");
    EXPECT_EQ(CGridColorItemEx::FormatItem(kColourTransparent), "Transparent");
    EXPECT_EQ(FromColourValue(0x0000ff), QColor(255, 0, 0));
    EXPECT_EQ(ToColourValue(QColor(0, 0, 128)), 0x800000);
}

TEST(FontPreview, ChosenFontIsKeptAndAnnounced)
{
    CFontPreview preview(nullptr, false, true);
    EXPECT_TRUE(preview.IsNotSpecified());
    QFont arial("Arial");
    arial.setPointSize(10);
    preview.SetFontInfo(arial);
    EXPECT_FALSE(preview.IsNotSpecified());
    EXPECT_EQ(preview.GetFontInfo().pointSize(), 10);

    QFont chosen("DejaVu Sans", 14);
    chosen.setUnderline(true);
    CFontPreview::SetFontChooser([&](const QFont& initial, QWidget*) -> std::optional<QFont> {
        EXPECT_EQ(initial.pointSize(), 10);
        return chosen;
    });
    QSignalSpy changed(&preview, &CFontPreview::fontChanged);
    preview.resize(200, 50);
    preview.show();
    QTest::mouseClick(&preview, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(preview.GetFontInfo().pointSize(), 14);
    EXPECT_FALSE(preview.GetFontInfo().underline());  // effects not allowed

    CFontPreview::SetFontChooser([](const QFont&, QWidget*) { return std::optional<QFont>(); });
    QTest::mouseClick(&preview, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
}

TEST(FontPreview, TheSampleTakesTheThemesFieldColours)
{
    CFontPreview preview(nullptr, false, false);
    preview.SetFontInfo(QFont(QStringLiteral("DejaVu Sans"), 14));
    QPalette palette = preview.palette();
    palette.setColor(QPalette::Base, QColor(30, 30, 34));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    preview.setPalette(palette);
    preview.resize(200, 50);
    const QImage shot = preview.grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(30, 30, 34));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(230, 230, 230));  // the frame
}

TEST(MenuButton, RemembersFocusAndAsksForItsMenu)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* button = new CMenuButtonEx(1132, "...", &window);
    button->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QObject::connect(button, &CMenuButtonEx::aboutToOpenMenu, [](int id, CMenuButtonEx* b) {
        EXPECT_EQ(id, 1132);
        b->menu()->clear();
        b->menu()->addAction("refilled");
        QMetaObject::invokeMethod(b->menu(), &QMenu::close, Qt::QueuedConnection);
    });
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(button->FocusWindow(), edit);
    EXPECT_EQ(button->menu()->actions().size(), 1);
}

TEST(ClickStatic, ClickAndKeySignal)
{
    CClickStatic link(7, "Open the page");
    link.resize(120, 20);
    link.show();
    QSignalSpy clicked(&link, &CClickStatic::clicked);
    QTest::mouseClick(&link, Qt::LeftButton);
    QTest::keyClick(&link, Qt::Key_Space);
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[0][0].toInt(), 7);
}

}  // namespace

// The line-number margin as painted, in every theme: its digits read on it, and it is a shade of the text's
// background rather than a light strip beside a dark text.
TEST(NumberedTextEdit, MarginFollowsTheTheme)
{
    for (const Theme& theme : Themes()) {
        ApplyTheme(theme);
        NumberedTextEdit editor;
        editor.setPlainText(QStringLiteral("one\ntwo\nthree"));
        editor.resize(300, 120);
        editor.show();
        const QImage picture = editor.grab().toImage();
        const QColor margin = picture.pixelColor(editor.contentsRect().left() + 2, picture.height() / 2);
        const QColor base = editor.palette().color(QPalette::Base);
        const NumberedTextEdit::MarginColours colours = NumberedTextEdit::MarginColoursOf(editor.palette());
        EXPECT_EQ(margin.rgb(), colours.background.rgb()) << theme.name.toStdString();
        EXPECT_GE(Contrast(colours.digits, colours.background), 3.0) << theme.name.toStdString();
        EXPECT_LT(Contrast(margin, base), 1.5) << theme.name.toStdString();
    }
    ApplyTheme(Themes().front());

    // Black on white keeps the familiar light grey.
    QPalette white;
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    EXPECT_EQ(NumberedTextEdit::MarginColoursOf(white).background, QColor(222, 222, 222));
}
