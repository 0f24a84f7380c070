#pragma once
// The two dialogs that edit the fields of a node type (or of a link's annotation box, kept as a node-shaped
// record): "Add a new field" offers the display's columns that the layout does not use yet, "Modify field
// properties" edits one field's colours, alignment, width, line count and font in the node's record.

#include "config/cfg.h"

#include <QAbstractSpinBox>
#include <QDialog>

#include <functional>
#include <optional>

class CColorComboBox;
class CFontPreview;
class CVisualStyleComboBox;
class QCheckBox;

class CNetNodeAddField : public QDialog {
    Q_OBJECT
public:
    static const QString kAllUsed;  // 247
    static const QString kSelectField;  // 248

    // `labels` are a universal net's field labels, null for any other display: with them, a universal field
    // column is offered only under its label.
    CNetNodeAddField(const CCfg::_DEF::_NETPLAN& definition, const CCfg::_DEF::_NETPLAN::_NODE& node,
        const std::map<QString, QString>* labels, QWidget* parent = nullptr);

    // Ends at once, cancelled, after telling so when no column is left to offer.
    int exec() override;
    void accept() override;
    // After OK: the database name of the chosen column.
    const QString& ChosenField() const { return m_chosen; }
    CVisualStyleComboBox* FieldList() const { return m_list; }

private:
    QString m_chosen;
    CVisualStyleComboBox* m_list;
};

// An edit whose text only its arrows change: each step goes to the owner.
class CStepEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit CStepEdit(QWidget* parent = nullptr);
    // +1 for the upper arrow, -1 for the lower.
    std::function<void(int)> stepped;
    void stepBy(int steps) override;
    QString Text() const;
    void SetText(const QString& text);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

class CNetNodeEditField : public QDialog {
    Q_OBJECT
public:
    static const QString kNotAllValues;  // 251

    // Edits node.fields[field]; a field without format starts from the node's own values.
    CNetNodeEditField(CCfg::_DEF::_NETPLAN::_NODE& node, const QString& field, QWidget* parent = nullptr);
    void accept() override;

    CColorComboBox* BackColour() const { return m_back; }
    CColorComboBox* TextColour() const { return m_text; }
    CVisualStyleComboBox* Alignment() const { return m_alignment; }
    CStepEdit* Width() const { return m_width; }
    QCheckBox* Auto() const { return m_auto; }
    CStepEdit* Lines() const { return m_lines; }
    CFontPreview* Font() const { return m_font; }

private:
    void AutoClicked();
    void StepWidth(int step);
    void StepLines(int step);
    void ColourChosen(CColorComboBox* list, int index);
    void FollowAuto();

    CCfg::_DEF::_NETPLAN::_NODE& m_node;
    QString m_field;
    CCfg::_DEF::_NETPLAN::_FIELD m_format;
    CColorComboBox* m_back;
    CColorComboBox* m_text;
    CVisualStyleComboBox* m_alignment;
    CStepEdit* m_width;
    QCheckBox* m_auto;
    CStepEdit* m_lines;
    CFontPreview* m_font;
};
