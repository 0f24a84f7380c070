#pragma once
// The sheet of the chart wizards: a modal dialog with a page header, the pages on a stack, and Back, Next,
// Finish and Cancel. Finish ends it with kWizardFinished, the only result a caller treats as finished; the
// caller then reads the built definition from the concrete sheet. F1 opens the current page's help.

#include "wizards/ui/wizard_page.h"
#include "wizards/wizard_path.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QStackedWidget;
class WizardPageHeader;

constexpr int kWizardFinished = 12325;  // ID_WIZFINISH

class CWizzChartSheetBase : public QDialog {
    Q_OBJECT
public:
    // The buttons' ids, also their object names.
    enum ButtonId { ID_WIZBACK = 12323, ID_WIZNEXT = 12324, ID_WIZFINISH = 12325, IDCANCEL = 2 };

    explicit CWizzChartSheetBase(QWidget* parent = nullptr);
    ~CWizzChartSheetBase() override;

    // In sheet order, before the sheet is shown; the sheet takes the page.
    void AddPage(CWizzChartPageBase* page);
    int GetPagePos(int pageId) const { return m_path.GetPagePos(pageId); }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CWizzChartPageBase* Page(int index) const { return m_pages.at(index); }
    CWizzChartPageBase* ActivePage() const;
    int ActiveIndex() const { return m_path.Current(); }

    WizardPath& Path() { return m_path; }
    const WizardPath& Path() const { return m_path; }

    // Shows the first page; DoModal does it, tests that drive a shown sheet call it themselves.
    void Start();
    int DoModal();
    // Makes page `index` current, building it on its first showing.
    void SetActivePage(int index);
    void SetWizButtons(WizardButtons state);
    QPushButton* Button(ButtonId id) const;

    // What the buttons do.
    void Next();
    void Back();
    void Finish();

private:
    void ShowPage(int index);

    WizardPath m_path;
    std::vector<CWizzChartPageBase*> m_pages;
    QStackedWidget* m_stack = nullptr;
    WizardPageHeader* m_header = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_started = false;
};

template <class D> const D* CWizzChartPageBase::Earlier(int pageId) const
{
    return m_sheet ? m_sheet->Path().Find<D>(pageId) : nullptr;
}
