#pragma once
// The two option pages of a time-bar display: "Data settings" (the bars' conditions and order, the grouping
// and its title) and "Styles" (bar and curve styles, sheet background, grid lines, sort column). One object
// of each serves every time-bar display; the dialog loads it with a display before showing it.

#include "config/cfg.h"
#include "options/ui/opt_page_base.h"

#include <memory>
#include <vector>

class CColorComboBox;

// "Data settings" (dialog 307).
class COptBarData : public COptPageBase {
    Q_OBJECT
public:
    explicit COptBarData(OptContext& context, QWidget* parent = nullptr);
    ~COptBarData() override;

    void LoadDisplay(const QString& graphId);

    bool Check() override;
    bool IsUnchanged() const override;
    void CommitOriginal() override;
    void Write() override;

    const CCfg::_DEF::_BARCHART& Working() const { return m_working; }

private:
    struct Controls;
    void ExpressionEdited();
    void UpdateRowButtons();
    void MoveSelected(int step);
    void RestoreDefault();
    void GroupingChanged();
    void AutoFill();
    void FollowTicks();
    std::vector<bool> Ticked() const;
    std::vector<int> RowData() const;
    void Colour(int row, int colour);

    QString m_key;
    CCfg::_DEF::_BARCHART m_working;
    CCfg::_DEF::_BARCHART m_snapshot;
    bool m_locked = false;
    std::unique_ptr<Controls> m_ui;
};

// "Styles" (dialog 306).
class COptBarStyles : public COptPageBase {
    Q_OBJECT
public:
    explicit COptBarStyles(OptContext& context, QWidget* parent = nullptr);
    ~COptBarStyles() override;

    void LoadDisplay(const QString& graphId);

    bool Check() override;
    bool IsUnchanged() const override;
    void CommitOriginal() override;
    void Write() override;

    const CCfg::_DEF::_BARCHART& Working() const { return m_working; }

private:
    struct Controls;
    CCfg::_DEF::_BARCHART::_AREA::_BAR_STYLE* SelectedBar();
    CCfg::_DEF::_BARCHART::_HISTOGRAM::_CURVE_STYLE* SelectedCurve();
    void ShowBar();
    void ShowCurve();
    void ShowSheet();
    void ColourChosen(CColorComboBox& list, int index);
    void StepHeight(int step);
    void SortChosen(int index);

    QString m_key;
    CCfg::_DEF::_BARCHART m_working;
    CCfg::_DEF::_BARCHART m_snapshot;
    bool m_locked = false;
    std::unique_ptr<Controls> m_ui;
};
