#pragma once
// "Netplan general options" (dialog 203): how every net marks its selected nodes and when it shows tooltips.

#include "config/cfg.h"
#include "options/ui/opt_page_base.h"

#include <QColor>

#include <functional>
#include <optional>

class CColorComboBox;
class CVisualStyleComboBox;

class COptGeneralNet : public COptPageBase {
    Q_OBJECT
public:
    explicit COptGeneralNet(OptContext& context, QWidget* parent = nullptr);
    ~COptGeneralNet() override;

    bool Check() override;
    bool IsUnchanged() const override;
    void CommitOriginal() override;
    void Write() override;

    const CCfg::_USR::_NET_GENERAL& Working() const { return m_working; }

private:
    void OnInitDialog();
    // Only "Selected colors" uses the two colour lists.
    void ApplyStyleRule();
    void ColourChosen(CColorComboBox* list, int index);

    CCfg::_USR::_NET_GENERAL m_working;
    CCfg::_USR::_NET_GENERAL m_original;
    CVisualStyleComboBox* m_style;
    CColorComboBox* m_background;
    CColorComboBox* m_line;
    CVisualStyleComboBox* m_tooltips;
};
