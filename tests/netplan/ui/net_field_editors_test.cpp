// The node sample on which fields are dragged, and the two field dialogs: what a drag writes, what a lost drag
// keeps, and what the dialogs offer, step and refuse. With QORIN_NET_SHOT set they write their pictures to
// files of that name and a suffix, to look at.

#include "netplan/ui/net_field_dialogs.h"
#include "netplan/ui/net_layout_ctrl.h"
#include "support/scripted_prompter.h"
#include "toolkit/owner_drawn_combos.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qorin::test {
namespace {

using Node = CCfg::_DEF::_NETPLAN::_NODE;

void Shot(QWidget& widget, const char* suffix)
{
    if (const char* shot = std::getenv("QORIN_NET_SHOT")) {
        widget.show();
        widget.grab().save(QString::fromLocal8Bit(shot) + QString::fromLatin1(suffix));
    }
}

struct Sample {
    Sample(const char* text)
    {
        layout.Parse(QString::fromLatin1(text));
        node.layout = layout;
        for (const char* name : {"A", "B", "C"}) {
            CCfg::_DEF::_NETPLAN::_FIELD field = node.FieldFromNode(QString::fromLatin1(name));
            field.width = 20;  // mm
            node.fields[field.id] = field;
        }
        node.fields[QStringLiteral("C")].width = 0;
        columns[1] = {QStringLiteral("A"), QStringLiteral("Alpha")};
        columns[2] = {QStringLiteral("B"), QStringLiteral("Beta")};
        columns[3] = {QStringLiteral("C"), QStringLiteral("Gamma")};
        control.nodeFormat = &node;
        control.layout = &layout;
        control.columns = &columns;
        control.resize(400, 240);
    }
    QPoint Centre(int row, int column) { return control.FieldCells(layout.m_rows)[row][column].center(); }
    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, control.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&control, &event);
    }

    Node node;
    CNodeLayout layout;
    CCfg::_DEF::_COLUMNS columns;
    CNetLayoutCtrl control;
};

TEST(NetLayoutCtrl, FieldsKeepTheirWidthAndRowsEndTogether)
{
    Sample sample("[[($A//$B)--$C]]");
    ASSERT_EQ(sample.control.logicalDpiX(), 96);
    const netplan::LayoutCells cells = sample.control.FieldCells(sample.layout.m_rows);
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(cells[0].size(), 2u);
    EXPECT_EQ(cells[0][0].width(), 76);  // 20 mm at 96 dpi
    EXPECT_EQ(cells[0][1].x() + cells[0][1].width(), cells[1][0].x() + cells[1][0].width());
    sample.node.shape = 4;
    sample.node.shadow = 1;
    sample.Mouse(QEvent::MouseButtonPress, sample.Centre(0, 1), Qt::LeftButton);
    sample.Mouse(QEvent::MouseButtonRelease, sample.Centre(0, 1), Qt::NoButton);
    Shot(sample.control, "-sample.png");
    sample.control.zoom = 2.0;
    EXPECT_EQ(sample.control.FieldCells(sample.layout.m_rows)[0][0].width(), 151);

    // The drawn part lies inside the rectangle and holds the box.
    QImage image(500, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    const QRect drawn = sample.control.DrawSample(painter, image.rect(), sample.layout.m_rows);
    EXPECT_FALSE(drawn.isEmpty());
    EXPECT_TRUE(image.rect().contains(drawn));
    EXPECT_TRUE(sample.control.DrawSample(painter, image.rect(), {}).isEmpty());
}

TEST(NetLayoutCtrl, DropWritesTheLayoutAndALostDragKeepsIt)
{
    Sample sample("[[$A--$B]]");
    QSignalSpy moved(&sample.control, &CNetLayoutCtrl::layoutMoved);
    const QRect a = sample.control.FieldCells(sample.layout.m_rows)[0][0];
    const QPoint target(a.x() + a.width() * 3 / 4, a.center().y());

    sample.Mouse(QEvent::MouseButtonPress, sample.Centre(1, 0), Qt::LeftButton);
    EXPECT_EQ(sample.control.SelectedField(), QStringLiteral("B"));
    sample.Mouse(QEvent::MouseMove, target, Qt::LeftButton);
    EXPECT_EQ(sample.control.WorkingRows(), std::vector<QStringList>({{"A", "B"}}));
    sample.control.CaptureLost();
    EXPECT_EQ(sample.layout.GetText(), QStringLiteral("[[$A--$B]]"));
    EXPECT_EQ(moved.count(), 0);

    sample.Mouse(QEvent::MouseButtonPress, sample.Centre(1, 0), Qt::LeftButton);
    sample.Mouse(QEvent::MouseMove, target, Qt::LeftButton);
    sample.Mouse(QEvent::MouseButtonRelease, target, Qt::NoButton);
    EXPECT_EQ(sample.layout.GetText(), QStringLiteral("[[($A//$B)]]"));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_FALSE(sample.control.IsDragging());

    // A drop without a move still rebuilds and tells; a click beside the box picks nothing, and a double
    // click is still reported.
    sample.Mouse(QEvent::MouseButtonPress, sample.Centre(0, 0), Qt::LeftButton);
    sample.Mouse(QEvent::MouseButtonRelease, sample.Centre(0, 0), Qt::NoButton);
    EXPECT_EQ(moved.count(), 2);
    QSignalSpy doubled(&sample.control, &CNetLayoutCtrl::layoutDoubleClicked);
    sample.Mouse(QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    EXPECT_TRUE(sample.control.SelectedField().isEmpty());
    sample.Mouse(QEvent::MouseButtonDblClick, QPoint(2, 2), Qt::LeftButton);
    EXPECT_EQ(doubled.count(), 1);

    sample.control.readOnly = true;
    sample.Mouse(QEvent::MouseButtonPress, sample.Centre(0, 1), Qt::LeftButton);
    EXPECT_FALSE(sample.control.IsDragging());
    sample.Mouse(QEvent::MouseButtonDblClick, sample.Centre(0, 1), Qt::LeftButton);
    EXPECT_EQ(doubled.count(), 1);
}

CCfg::_DEF::_NETPLAN Definition()
{
    CCfg::_DEF::_NETPLAN definition;
    const std::pair<const char*, const char*> columns[] = {{"JOB", "Job"}, {"UNIFIELD01", "Field  01"},
        {"UNIFIELD02", "Field  02"}, {"JOB", "Job again"}, {"ENV", "Environment"}, {"AGENT", "Agent"}};
    int position = 1;
    for (const auto& [name, text] : columns)
        definition.column_names[position++] = {QString::fromLatin1(name), QString::fromLatin1(text)};
    return definition;
}

QStringList Items(const CNetNodeAddField& dialog)
{
    QStringList items;
    for (int i = 0; i < dialog.FieldList()->count(); ++i)
        items << dialog.FieldList()->itemText(i) + QLatin1Char('=') + dialog.FieldList()->itemData(i).toString();
    return items;
}

TEST(NetFieldDialogs, AddOffersUnusedColumnsByText)
{
    ScriptedPrompter prompter {MessageButton::Ok, MessageButton::Ok};
    const CCfg::_DEF::_NETPLAN definition = Definition();
    Node node;
    node.layout.Parse(QStringLiteral("[[$AGENT]]"));
    CNetNodeAddField plain(definition, node, nullptr);
    Shot(plain, "-add.png");
    EXPECT_EQ(
        Items(plain), QStringList({"Environment=ENV", "Field  01=UNIFIELD01", "Field  02=UNIFIELD02", "Job=JOB"}));
    const std::map<QString, QString> labels {{QStringLiteral("UNIFIELD02"), QStringLiteral("Cost")}};
    CNetNodeAddField universal(definition, node, &labels);
    EXPECT_EQ(Items(universal), QStringList({"Cost=UNIFIELD02", "Environment=ENV", "Job=JOB"}));
    universal.FieldList()->setCurrentIndex(-1);
    universal.accept();
    EXPECT_EQ(universal.result(), QDialog::Rejected);
    universal.FieldList()->setCurrentIndex(0);
    universal.accept();
    EXPECT_EQ(universal.ChosenField(), QStringLiteral("UNIFIELD02"));

    node.layout.Parse(QStringLiteral("[[$JOB--($UNIFIELD02//$ENV//$AGENT)]]"));
    CNetNodeAddField full(definition, node, &labels);
    EXPECT_EQ(full.exec(), QDialog::Rejected);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text, CNetNodeAddField::kSelectField);
    EXPECT_EQ(prompter.boxes[1].text, CNetNodeAddField::kAllUsed);
}

TEST(NetFieldDialogs, EditStepsWithinLimitsAndWritesOnValidOk)
{
    ScriptedPrompter prompter {MessageButton::Ok};
    Node node;
    CCfg::_DEF::_NETPLAN::_FIELD format = node.FieldFromNode(QStringLiteral("JOB"));
    format.width = 1;
    format.lines = 255;
    format.txcolor = 0x123456;
    node.fields[format.id] = format;
    CNetNodeEditField dialog(node, QStringLiteral("JOB"));
    EXPECT_EQ(dialog.TextColour()->currentIndex(), 16);  // an unlisted colour lands in "Custom..."
    EXPECT_TRUE(dialog.Width()->isEnabled());
    Shot(dialog, "-edit.png");

    struct Step {
        CStepEdit* edit;
        int steps;
        const char* text;
    };
    const Step steps[] = {{dialog.Width(), -1, ""}, {dialog.Width(), -1, ""}, {dialog.Width(), 1, ""},
        {dialog.Lines(), 1, "255"}, {dialog.Lines(), -1, "254"}};
    for (const Step& step : steps) {
        step.edit->stepBy(step.steps);
        EXPECT_EQ(step.edit->Text(), QString::fromLatin1(step.text));
    }
    EXPECT_TRUE(dialog.Auto()->isChecked());
    EXPECT_FALSE(dialog.Width()->isEnabled());
    dialog.Width()->SetText(QStringLiteral("1000"));
    dialog.Width()->stepBy(1);
    EXPECT_EQ(dialog.Width()->Text(), QStringLiteral("1000"));

    // Unchecking "Auto" shows the stored width, or 30 for an automatic one.
    dialog.Auto()->click();
    EXPECT_EQ(dialog.Auto()->isChecked(), true);
    dialog.Auto()->click();
    EXPECT_EQ(dialog.Width()->Text(), QStringLiteral("1"));

    // "Custom..." cancelled keeps the entry and its colour.
    SetColourChooser([](const QColor&, QWidget*) { return std::optional<QColor>(); });
    dialog.BackColour()->setCurrentIndex(16);
    EXPECT_EQ(dialog.BackColour()->currentIndex(), 16);

    dialog.Lines()->SetText(QStringLiteral("0"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, CNetNodeEditField::kNotAllValues);
    EXPECT_EQ(node.fields[QStringLiteral("JOB")].lines, 255);

    SetColourChooser([](const QColor&, QWidget*) { return std::optional<QColor>(QColor(1, 2, 3)); });
    dialog.BackColour()->setCurrentIndex(0);
    dialog.BackColour()->setCurrentIndex(16);
    dialog.Lines()->SetText(QStringLiteral("3"));
    dialog.Alignment()->setCurrentIndex(2);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CCfg::_DEF::_NETPLAN::_FIELD& saved = node.fields[QStringLiteral("JOB")];
    EXPECT_EQ(saved.lines, 3);
    EXPECT_EQ(saved.width, 1);
    EXPECT_EQ(saved.halign, 3);
    EXPECT_EQ(saved.bgcolor, 0x030201);
    EXPECT_EQ(saved.txcolor, 0x123456);
    EXPECT_EQ(saved.font.height, format.font.height);
}

}  // namespace
}  // namespace qorin::test
