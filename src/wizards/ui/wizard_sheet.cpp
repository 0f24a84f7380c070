#include "wizards/ui/wizard_sheet.h"

#include "wizards/wizard_texts.h"

#include "toolkit/dialog_help.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

// The header over the pages: the page title on the theme's face colour in a rounded frame.
class WizardPageHeader : public QWidget {
public:
    explicit WizardPageHeader(QWidget* parent) : QWidget(parent)
    {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    void SetTitle(const QString& title)
    {
        m_title = title;
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(m_title) + 30, std::max(32, metrics.height() + 12)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.setBrush(palette().color(QPalette::Button));
        painter.drawRoundedRect(frame, 2.5, 2.5);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect().adjusted(15, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_title);
    }

private:
    QString m_title;
};

CWizzChartSheetBase::CWizzChartSheetBase(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    m_header = new WizardPageHeader(this);
    layout->addWidget(m_header);
    m_stack = new QStackedWidget(this);
    // Room for the usual page from the start, so that the sheet seldom grows while the user goes on.
    const QFontMetrics metrics(font());
    m_stack->setMinimumSize(metrics.averageCharWidth() * 86, metrics.lineSpacing() * 20);
    layout->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto button = [&](const QString& text, ButtonId id) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::number(id));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_back = button(WizardText::Back(), ID_WIZBACK);
    m_next = button(WizardText::Next(), ID_WIZNEXT);
    m_finish = button(WizardText::Finish(), ID_WIZFINISH);
    m_cancel = button(WizardText::Cancel(), IDCANCEL);
    layout->addLayout(buttons);
    connect(m_back, &QPushButton::clicked, this, &CWizzChartSheetBase::Back);
    connect(m_next, &QPushButton::clicked, this, &CWizzChartSheetBase::Next);
    connect(m_finish, &QPushButton::clicked, this, &CWizzChartSheetBase::Finish);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (CWizzChartPageBase* page = ActivePage())
            OpenDialogHelp(page->HelpTopic(), page->HelpContext());
    });
}

CWizzChartSheetBase::~CWizzChartSheetBase() = default;

void CWizzChartSheetBase::AddPage(CWizzChartPageBase* page)
{
    page->SetSheet(this);
    m_pages.push_back(page);
    m_path.AddPage(page->GetPageId());
    m_stack->addWidget(page);
}

CWizzChartPageBase* CWizzChartSheetBase::ActivePage() const
{
    const int at = m_path.Current();
    return at >= 0 && at < PageCount() ? m_pages[at] : nullptr;
}

void CWizzChartSheetBase::Start()
{
    if (m_started || m_pages.empty())
        return;
    m_started = true;
    m_path.Start(0);
    ShowPage(0);
}

int CWizzChartSheetBase::DoModal()
{
    Start();
    return exec();
}

void CWizzChartSheetBase::SetActivePage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    if (index != m_path.Current())
        m_path.Start(index);
    ShowPage(index);
}

void CWizzChartSheetBase::ShowPage(int index)
{
    CWizzChartPageBase* page = m_pages[index];
    page->InitOnce();
    m_stack->setCurrentIndex(index);
    m_header->SetTitle(page->GetPageTitle());
    if (!page->Caption().isEmpty())
        setWindowTitle(page->Caption());
    page->OnSetActive();
    // A page built later may need more room than the sheet had; the sheet only grows.
    const QSize wanted = sizeHint().expandedTo(size());
    if (wanted != size())
        resize(wanted);
}

void CWizzChartSheetBase::SetWizButtons(WizardButtons state)
{
    m_back->setVisible(state != WizardButtons::First);
    m_next->setVisible(state != WizardButtons::Final);
    m_finish->setVisible(state == WizardButtons::Final);
    QPushButton* main = state == WizardButtons::Final ? m_finish : m_next;
    main->setDefault(true);
}

QPushButton* CWizzChartSheetBase::Button(ButtonId id) const
{
    switch (id) {
    case ID_WIZBACK:
        return m_back;
    case ID_WIZNEXT:
        return m_next;
    case ID_WIZFINISH:
        return m_finish;
    case IDCANCEL:
        return m_cancel;
    }
    return nullptr;
}

void CWizzChartSheetBase::Next()
{
    if (CWizzChartPageBase* page = ActivePage())
        page->OnWizardNext();
}

void CWizzChartSheetBase::Back()
{
    if (CWizzChartPageBase* page = ActivePage())
        page->OnWizardBack();
}

void CWizzChartSheetBase::Finish()
{
    if (CWizzChartPageBase* page = ActivePage())
        page->OnWizardFinish();
}
