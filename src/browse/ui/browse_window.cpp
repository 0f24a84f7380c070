#include "browse/ui/browse_window.h"

#include "browse/browse_text.h"
#include "browse/ui/browse_edit_ctrl.h"
#include "foundation/clipboard.h"
#include "foundation/message_boxes.h"
#include "foundation/text_lines_file.h"
#include "toolkit/caption_bar.h"
#include "toolkit/dialog_help.h"
#include "toolkit/printing.h"
#include "toolkit/small_controls.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPushButton* Button(const QString& text, const char* name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CBrowse2::CBrowse2(const CTcpHPSayBrowseDsn& answer, const CTcpHPSayLegend* legend, const ResultRows& rows,
    bool rowsCut, const QString& language, BrowseServices services, QWidget* owner)
    : QDialog(owner),
      m_answer(answer.Clone()),
      m_legend(legend ? legend->Clone() : nullptr),
      m_services(std::move(services)),
      m_editor(new CBrowse2EditCtrl),
      m_label(new QLabel(QStringLiteral("&Search for"))),
      m_search(new QLineEdit),
      m_searchButton(Button(QStringLiteral("Search"), "search")),
      m_previous(Button(QStringLiteral("<<"), "previous")),
      m_next(Button(QStringLiteral(">>"), "next")),
      m_ok(Button(QStringLiteral("OK"), "ok")),
      m_copy(new CMenuButtonEx(1085, QStringLiteral("Copy"))),
      m_print(new CMenuButtonEx(1092, QStringLiteral("Print..."))),
      m_saveAs(Button(QStringLiteral("Save As..."), "save_as"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(350, 300);
    setWindowTitle(browse::Title(*m_answer));
    InstallHelp(this, QStringLiteral("hlp_browse"), 150);

    m_editor->SetFontPoints(m_services.fontPoints);
    m_editor->SetColourMap(m_services.colours);
    m_editor->SetBrowseText(browse::BrowseText(rows));
    if (language == QLatin1String("JCL")) {
        m_editor->HighlightJcl();
    } else if (language == QLatin1String("COBOL")) {
        m_editor->HighlightCobol();
    } else if (language.isEmpty()) {
        m_editor->HighlightJcl();
        if (!m_editor->Highlighter())
            m_editor->HighlightCobol();
    }

    m_search->setObjectName(QStringLiteral("search_text"));
    m_label->setBuddy(m_search);
    m_ok->setDefault(true);
    m_copy->setObjectName(QStringLiteral("copy"));
    m_print->setObjectName(QStringLiteral("print"));
    const auto add = [](CMenuButtonEx* button, const QString& text, int command, auto handler) {
        QAction* action = button->menu()->addAction(text);
        action->setData(command);
        QObject::connect(action, &QAction::triggered, button, [handler, command] { handler(command); });
    };
    add(m_copy, QStringLiteral("Copy all"), CopyAll, [this](int c) { OnCopy(c); });
    add(m_copy, QStringLiteral("Copy selected"), CopySelected, [this](int c) { OnCopy(c); });
    add(m_copy, QStringLiteral("Copy file name"), CopyFileName, [this](int c) { OnCopy(c); });
    add(m_print, QStringLiteral("Print All"), PrintAll, [this](int c) { OnPrint(c); });
    add(m_print, QStringLiteral("Print Selected"), PrintSelected, [this](int c) { OnPrint(c); });
    connect(m_copy, &CMenuButtonEx::aboutToOpenMenu, this, &CBrowse2::UpdateMenus);
    connect(m_print, &CMenuButtonEx::aboutToOpenMenu, this, &CBrowse2::UpdateMenus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 10);
    if (rowsCut) {
        m_bar = new CCaptionBar;
        m_bar->setObjectName(QStringLiteral("rows_cut"));
        m_bar->SetColours(QColor(0xE7, 0x66, 0x10), Qt::white);
        m_bar->ShowMessage(
            QStringLiteral("The number of displayed rows has been reduced because of your program setting."), {});
        layout->addWidget(m_bar);
    }
    layout->addWidget(m_editor, 1);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_label);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_searchButton);
    searchRow->addWidget(m_previous);
    searchRow->addWidget(m_next);
    layout->addLayout(searchRow);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    for (QPushButton* button :
        {m_ok, static_cast<QPushButton*>(m_copy), static_cast<QPushButton*>(m_print), m_saveAs}) {
        button->setMinimumWidth(button->sizeHint().width() + 20);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addSpacing(10);
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &CBrowse2::UpdateSearchButton);
    connect(m_searchButton, &QPushButton::clicked, this, &CBrowse2::OnSearch);
    connect(m_previous, &QPushButton::clicked, m_editor, &CBrowse2EditCtrl::GotoPrevMatch);
    connect(m_next, &QPushButton::clicked, m_editor, &CBrowse2EditCtrl::GotoNextMatch);
    connect(m_ok, &QPushButton::clicked, this, &CBrowse2::accept);
    connect(m_saveAs, &QPushButton::clicked, this, &CBrowse2::OnSaveAs);
    connect(m_editor, &CBrowse2EditCtrl::findRequested, this, [this] {
        m_search->selectAll();
        m_search->setFocus();
    });
    UpdateSearchButton();

    // About 800 by 570 pixels, never larger than the screen.
    QSize size(900, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
    m_editor->setFocus();
}

CBrowse2::~CBrowse2() = default;

void CBrowse2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The start line counts from 1; 0 and 1 leave the text at the top.
    if (m_answer->m_nStartLine > 1)
        m_editor->ShowLine(m_answer->m_nStartLine - 1);
    m_editor->setFocus();
}

void CBrowse2::UpdateSearchButton()
{
    const QString text = browse::TrimRight(m_search->text());
    m_searchButton->setEnabled(!text.isEmpty() && browse::FoldCase(text) != m_lastSearched);
}

void CBrowse2::accept()
{
    // Enter in the search field searches; the window stays.
    if (!browse::TrimRight(m_search->text()).isEmpty() && m_search->hasFocus()) {
        OnSearch();
        return;
    }
    QDialog::accept();
}

void CBrowse2::OnSearch()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_editor->ClearMatches();
    const QString text = browse::TrimRight(m_search->text());
    m_search->setText(text);
    m_lastSearched = browse::FoldCase(text);
    browse::Matches found = browse::FindMatches(m_editor->BrowseText(), text);
    QGuiApplication::restoreOverrideCursor();
    if (found.ranges.empty()) {
        m_lastSearched.clear();
        CQoTools::InfoMessageBox(QStringLiteral("No match has been found."));
    } else {
        // From the top to the next match line: the first one after line 0, which shows anyway.
        m_editor->SetMatches(std::move(found));
        m_editor->ShowLine(0);
        m_editor->GotoNextMatch();
    }
    UpdateSearchButton();
    m_editor->setFocus();
}

void CBrowse2::UpdateMenus()
{
    for (CMenuButtonEx* button : {m_copy, m_print})
        for (QAction* action : button->menu()->actions())
            if (action->data().toInt() == CopySelected || action->data().toInt() == PrintSelected)
                action->setEnabled(m_editor->CanCopy());
}

void CBrowse2::OnCopy(int command)
{
    QString text;
    if (command == CopyAll)
        text = browse::ClipboardText(m_editor->BrowseText());
    else if (command == CopySelected)
        text = browse::ClipboardText(m_editor->SelectedText());
    else if (command == CopyFileName)
        text = browse::FileName(*m_answer);
    if (!text.isEmpty())
        CQoTools::CopyToClipboard(text);
}

void CBrowse2::OnPrint(int command)
{
    const QStringList lines =
        browse::SplitLines(command == PrintSelected ? m_editor->SelectedText() : m_editor->BrowseText());
    if (lines.isEmpty() || !m_services.print)
        return;
    ReportPrintSource source(QStringLiteral("Printing"), lines, ReportFont(9));
    m_services.print(source, QStringLiteral("Printing"), this);
}

bool CBrowse2::SaveTo(const QString& path)
{
    QString error;
    if (WriteTextLines(path, browse::SplitLines(m_editor->BrowseText()), error) == TextSave::Ok)
        return true;
    // A failed write or close fails the save as an unopened file does.
    CQoTools::MessageBoxError(QStringLiteral("The file can't be opened."));
    return false;
}

void CBrowse2::OnSaveAs()
{
    const QString path = ChooseTextFileToSave(QStringLiteral("Browse"));
    if (!path.isEmpty())
        SaveTo(path);
}
