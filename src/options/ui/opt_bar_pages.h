#pragma once
// The two option pages of a time-bar display: "Data settings" (the bars' conditions and order, the grouping
// and its title) and "Styles" (bar and curve styles, sheet background, grid lines, sort column). One object
// of each serves every time-bar display; the dialog loads it with a display before showing it.

#include "config/cfg.h"
#include "options/ui/opt_page_base.h"

#include <memory>
#include <vector>

class CColorComboBox;

// What both pages share: the display they edit, its working copy with the user's override merged, the
// snapshot of what was last loaded or written, and whether the administrator locked the page.
class COptBarPage : public COptPageBase {
    Q_OBJECT
public:
    COptBarPage(int templateId, OptPage kind, const QString& lockName, OptContext& context, QWidget* parent)
        : COptPageBase(templateId, kind, context, parent), m_locked(context.cfg.IsOptionDisabled(lockName))
    {
    }

    void LoadDisplay(const QString& graphId)
    {
        m_key = graphId;
        m_working = m_context.cfg.GetBarchartDef(graphId, -1);
        ShowDisplay();
    }
    void CommitOriginal() override { m_snapshot = m_working; }
    const CCfg::_DEF::_BARCHART& Working() const { return m_working; }

protected:
    // Fills the controls from the working copy.
    virtual void ShowDisplay() = 0;

    QString m_key;
    CCfg::_DEF::_BARCHART m_working;
    CCfg::_DEF::_BARCHART m_snapshot;
    const bool m_locked;
};

// "Data settings" (dialog 307).
class COptBarData : public COptBarPage {
    Q_OBJECT
public:
    explicit COptBarData(OptContext& context, QWidget* parent = nullptr);
    ~COptBarData() override;

    bool Check() override;
    bool IsUnchanged() const override;
    void Write() override;

private:
    struct Controls;
    void ShowDisplay() override;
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

    std::unique_ptr<Controls> m_ui;
};

// "Styles" (dialog 306).
class COptBarStyles : public COptBarPage {
    Q_OBJECT
public:
    explicit COptBarStyles(OptContext& context, QWidget* parent = nullptr);
    ~COptBarStyles() override;

    bool Check() override;
    bool IsUnchanged() const override;
    void Write() override;

private:
    struct Controls;
    void ShowDisplay() override;
    CCfg::_DEF::_BARCHART::_AREA::_BAR_STYLE* SelectedBar();
    CCfg::_DEF::_BARCHART::_HISTOGRAM::_CURVE_STYLE* SelectedCurve();
    void ShowBar();
    void ShowCurve();
    void ShowSheet();
    void ColourChosen(CColorComboBox& list, int index);
    void StepHeight(int step);
    void SortChosen(int index);

    std::unique_ptr<Controls> m_ui;
};
