#pragma once
// The page base of the chart wizards. A page builds its controls on its first showing (OnInitDialog, which
// may read the records of earlier pages), applies its button state whenever it becomes active, checks and
// writes its own record in ApplyPage, and names the page that Next leads to. The base runs Next, Back and
// Finish against the sheet's path.

#include "wizards/wizard_path.h"

#include <QString>
#include <QWidget>

class CWizzChartSheetBase;

// Which of Back, Next and Finish a page shows.
enum class WizardButtons { First, Middle, Final };

class CWizzChartPageBase : public QWidget {
    Q_OBJECT
public:
    using _WIZZ_DATA = WizzData;

    explicit CWizzChartPageBase(QWidget* parent = nullptr);

    virtual int GetPageId() const = 0;
    virtual QString GetPageTitle() const { return {}; }
    // The dialog caption of the page, shown as the sheet's window title.
    virtual QString Caption() const { return {}; }
    // Checks the controls and writes them into the page's record; false keeps the user on the page (the
    // fault was shown and the focus put on its control). A final page also builds and stores the chart.
    virtual bool ApplyPage() = 0;
    // The page's own record.
    virtual WizzData& Data() = 0;
    // The page Next leads to; pages that decide from their input or the history override it.
    virtual int NextPageId() const { return 0; }
    virtual WizardButtons Buttons() const { return WizardButtons::Middle; }
    virtual QString HelpTopic() const { return {}; }
    virtual int HelpContext() const { return 0; }

    // First showing: the controls; pages call the base first.
    virtual void OnInitDialog();
    // Every showing: the button state; pages that refresh from earlier pages call the base first.
    virtual void OnSetActive();

    bool Initialised() const { return m_initialised; }
    void InitOnce();
    CWizzChartSheetBase* Sheet() const { return m_sheet; }
    void SetSheet(CWizzChartSheetBase* sheet) { m_sheet = sheet; }

    // The protocol of the sheet's buttons. Next and Back never let the sheet move by itself.
    void OnWizardNext();
    void OnWizardBack();
    bool OnWizardFinish();

protected:
    // Shows the fault in the error box, puts the focus on `control` (when given) and returns false.
    bool Fault(const QString& text, QWidget* control);
    // True without a fault; else shows it, focusing the control whose object name is its id, and false.
    bool Passed(const WizardCheck& check);
    // The page's control of that id (its object name).
    QWidget* Control(int id) const;
    // The first snapshot of a page in the history, or none.
    template <class D> const D* Earlier(int pageId) const;

private:
    CWizzChartSheetBase* m_sheet = nullptr;
    bool m_initialised = false;
};
