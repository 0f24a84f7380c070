#pragma once
// "Table general options" (dialog 484): the font of every result table.

#include "config/cfg.h"
#include "options/ui/opt_page_base.h"

class CFontPreview;
class QPushButton;

class COptGeneralTab : public COptPageBase {
    Q_OBJECT
public:
    explicit COptGeneralTab(OptContext& context, QWidget* parent = nullptr);
    ~COptGeneralTab() override;

    bool Check() override;
    bool IsUnchanged() const override;
    void CommitOriginal() override;
    void Write() override;

    const LogFont& Working() const { return m_working; }
    CFontPreview* Preview() const { return m_preview; }

private:
    void OnInitDialog();

    LogFont m_working;
    LogFont m_original;
    CFontPreview* m_preview;
    QPushButton* m_choose;
};
