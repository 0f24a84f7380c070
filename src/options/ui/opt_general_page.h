#pragma once
// "Basic general options" (dialog 169): log levels and lines, wildcards, default views, transfer limits, the
// CSV separator, the highlighter colours, the code page, the date format and two start-up conveniences, with
// the program's four folders shown read-only. Writing applies the log levels and the code page at once.

#include "config/cfg.h"
#include "options/opt_general.h"
#include "options/ui/opt_page_base.h"

#include <functional>

class CVisualStyleComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class COptGeneral : public COptPageBase {
    Q_OBJECT
public:
    explicit COptGeneral(OptContext& context, QWidget* parent = nullptr);
    ~COptGeneral() override;

    bool Check() override;
    bool IsUnchanged() const override;
    void CommitOriginal() override;
    void Write() override;

    // The highlighter colour dialog behind button 1090: edits the map and returns true on OK. Its preview is
    // in the size of the table font.
    using HighlightEditor =
        std::function<bool(std::map<QString, std::map<QString, int>>& colours, int fontPoints, QWidget* parent)>;
    static void SetHighlightEditor(HighlightEditor editor);

    const CCfg::_USR::_GLOBAL& Working() const { return m_working; }

private:
    void OnInitDialog();
    void ShowInput(const general::Input& input);
    general::Input ReadControls() const;
    void OnConfigureHighlighters();

    CCfg::_USR::_GLOBAL m_working;
    CCfg::_USR::_GLOBAL m_original;
    CVisualStyleComboBox* m_level;
    CVisualStyleComboBox* m_codePage;
    CVisualStyleComboBox* m_view;
    CVisualStyleComboBox* m_viewTab;
    CVisualStyleComboBox* m_dateFormat;
    QCheckBox* m_trace;
    QCheckBox* m_network;
    QCheckBox* m_startupLogon;
    QCheckBox* m_keepFilter;
    QLineEdit* m_logLines;
    QLineEdit* m_wildAll;
    QLineEdit* m_wildOne;
    QLineEdit* m_csv;
    QLineEdit* m_maxRows;
    QLineEdit* m_browseLines;
    QPushButton* m_highlighters;
};
