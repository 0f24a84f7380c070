#include "options/ui/opt_general_page.h"

#include "foundation/code_pages.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/settings.h"
#include "options/ui/highlight_colors.h"
#include "toolkit/owner_drawn_combos.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

COptGeneral::HighlightEditor& Editor()
{
    static COptGeneral::HighlightEditor editor = [](std::map<QString, std::map<QString, int>>& colours, int fontPoints,
                                                     QWidget* parent) {
        CHighlightColors dialog(colours, parent, fontPoints);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        colours = dialog.Colours();
        return true;
    };
    return editor;
}

template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

CVisualStyleComboBox* List(const char* name, const QStringList& items)
{
    auto* list = Named(new CVisualStyleComboBox, name);
    list->addItems(items);
    return list;
}

QLineEdit* Edit(const char* name, int width = 0)
{
    auto* edit = Named(new QLineEdit, name);
    if (width) {
        edit->setMaximumWidth(width);
        // A page at its least size still shows a seven-digit number whole.
        edit->setMinimumWidth(std::min(width, edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16));
    }
    return edit;
}

// A form row whose label is named after its control, so that a locked group can disable both.
void AddRow(QFormLayout* form, const QString& text, QWidget* control)
{
    auto* label = new QLabel(text);
    label->setObjectName(control->objectName() + QStringLiteral("_label"));
    label->setBuddy(control);
    form->addRow(label, control);
}

QLineEdit* Folder(const QString& path)
{
    auto* edit = new QLineEdit(path);
    edit->setReadOnly(true);
    edit->setCursorPosition(0);
    return edit;
}

void Choose(CVisualStyleComboBox* list, const QString& text)
{
    list->setCurrentIndex(text.isEmpty() ? -1 : list->findText(text, Qt::MatchFixedString));
}

QString Chosen(const CVisualStyleComboBox* list) { return list->currentIndex() < 0 ? QString() : list->currentText(); }

}  // namespace

void COptGeneral::SetHighlightEditor(HighlightEditor editor) { Editor() = std::move(editor); }

COptGeneral::COptGeneral(OptContext& context, QWidget* parent)
    : COptPageBase(169, OptPage::General, context, parent),
      m_level(List("msglevel", general::LevelItems())),
      m_codePage(Named(new CVisualStyleComboBox, "codepage")),
      m_view(List("default_view", general::ViewItems())),
      m_viewTab(List("default_view_tab", general::TabViewItems())),
      m_dateFormat(List("date_format", general::DateFormatItems())),
      m_trace(Named(new QCheckBox(QStringLiteral("Log &trace messages")), "trclevel")),
      m_network(Named(new QCheckBox(QStringLiteral("Log &network communication")), "netlevel")),
      m_startupLogon(Named(new QCheckBox(QStringLiteral("Open the &logon window on start-up")), "startuplogon")),
      m_keepFilter(
          Named(new QCheckBox(QStringLiteral("&Keep the filter dialog open when no data are found")), "keepfilter")),
      m_logLines(Edit("outputlines", 120)),
      m_wildAll(Edit("wild_all", 60)),
      m_wildOne(Edit("wild_one", 60)),
      m_csv(Edit("csv", 60)),
      m_maxRows(Edit("maxrows", 120)),
      m_browseLines(Edit("browselines", 120)),
      m_highlighters(Named(new QPushButton(QStringLiteral("Configure &syntax highlighters")), "highlighter"))
{
    auto group = [](const QString& title, QFormLayout*& form) {
        auto* box = new QGroupBox(title);
        form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        return box;
    };
    QFormLayout* form = nullptr;
    auto* logging = group(QStringLiteral("Logging"), form);
    AddRow(form, QStringLiteral("Log message &level:"), m_level);
    AddRow(form, QStringLiteral("Maximal number of log l&ines:"), m_logLines);
    form->addRow(m_trace);
    form->addRow(m_network);
    auto* wildcards = group(QStringLiteral("Wildcards"), form);
    AddRow(form, QStringLiteral("Any number of &characters:"), m_wildAll);
    AddRow(form, QStringLiteral("Exactly &one character:"), m_wildOne);
    auto* limits = group(QStringLiteral("Transfer limits"), form);
    AddRow(form, QStringLiteral("Maximal number of data &rows:"), m_maxRows);
    AddRow(form, QStringLiteral("Maximal number of &browsed lines:"), m_browseLines);
    auto* views = group(QStringLiteral("Default views"), form);
    AddRow(form, QStringLiteral("&Graphical displays:"), m_view);
    AddRow(form, QStringLiteral("T&abular displays:"), m_viewTab);
    auto* encoding = group(QStringLiteral("Encoding"), form);
    AddRow(form, QStringLiteral("Code &page:"), m_codePage);
    AddRow(form, QStringLiteral("&Date format:"), m_dateFormat);
    AddRow(form, QStringLiteral("CSV s&eparator:"), m_csv);
    auto* ease = new QGroupBox(QStringLiteral("Conveniences"));
    auto* easeLayout = new QVBoxLayout(ease);
    easeLayout->addWidget(m_startupLogon);
    easeLayout->addWidget(m_keepFilter);
    easeLayout->addWidget(m_highlighters, 0, Qt::AlignLeft);
    const CCfg& cfg = m_context.cfg;
    auto* folders = group(QStringLiteral("Folders"), form);
    form->addRow(QStringLiteral("Log directory:"), Named(Folder(cfg.m_folders.log), "log_folder"));
    form->addRow(QStringLiteral("Temp directory:"), Named(Folder(cfg.m_folders.temp), "temp_folder"));
    form->addRow(QStringLiteral("Local configuration:"), Named(Folder(cfg.m_folders.user), "user_folder"));
    form->addRow(QStringLiteral("Admin configuration:"), Named(Folder(cfg.m_adminFolder), "admin_folder"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(logging, 0, 0);
    layout->addWidget(wildcards, 1, 0);
    layout->addWidget(limits, 2, 0);
    layout->addWidget(views, 0, 1);
    layout->addWidget(encoding, 1, 1);
    layout->addWidget(ease, 2, 1);
    layout->addWidget(folders, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    connect(m_highlighters, &QPushButton::clicked, this, &COptGeneral::OnConfigureHighlighters);
    OnInitDialog();
}

COptGeneral::~COptGeneral() = default;

void COptGeneral::OnInitDialog()
{
    m_working = m_context.cfg.m_usr.global;
    QStringList custom;
    for (const auto& [name, page] : Settings().customCodePages)
        custom << name;
    QStringList choices = general::CodePageChoices(CQoTools::CodePageTableNames(), custom);
    std::sort(choices.begin(), choices.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    m_codePage->addItems(choices);
    ShowInput(general::InputOf(m_working));
    CommitOriginal();
    for (const QString& name : LockedControls(general::Locks(), m_context.cfg.m_ini.disabled_options))
        if (auto* control = findChild<QWidget*>(name))
            control->setEnabled(false);
}

void COptGeneral::ShowInput(const general::Input& input)
{
    m_logLines->setText(input.outputLines);
    m_maxRows->setText(input.maxRows);
    m_browseLines->setText(input.browseLines);
    m_wildAll->setText(input.wildAll);
    m_wildOne->setText(input.wildOne);
    m_csv->setText(input.csv);
    Choose(m_level, input.msgLevel);
    Choose(m_view, input.defaultView);
    Choose(m_viewTab, input.defaultViewTab);
    Choose(m_dateFormat, input.dateFormat);
    Choose(m_codePage, input.codePage);
    m_trace->setChecked(input.trace);
    m_network->setChecked(input.network);
    m_startupLogon->setChecked(input.startupLogon);
    m_keepFilter->setChecked(input.keepFilter);
}

general::Input COptGeneral::ReadControls() const
{
    general::Input input;
    input.outputLines = m_logLines->text();
    input.maxRows = m_maxRows->text();
    input.browseLines = m_browseLines->text();
    input.wildAll = m_wildAll->text();
    input.wildOne = m_wildOne->text();
    input.csv = m_csv->text();
    input.msgLevel = Chosen(m_level);
    input.defaultView = Chosen(m_view);
    input.defaultViewTab = Chosen(m_viewTab);
    input.codePage = Chosen(m_codePage);
    input.dateFormat = Chosen(m_dateFormat);
    input.trace = m_trace->isChecked();
    input.network = m_network->isChecked();
    input.startupLogon = m_startupLogon->isChecked();
    input.keepFilter = m_keepFilter->isChecked();
    return input;
}

bool COptGeneral::Check()
{
    CLog::Process().Trace(QString(), __FILE__, "COptGeneral::Check", __LINE__);
    const std::optional<OptFault> fault = general::Read(ReadControls(), m_working, CQoTools::GetCodePageTableIdx);
    return Passes(fault);
}

bool COptGeneral::IsUnchanged() const { return m_working == m_original; }

void COptGeneral::CommitOriginal() { m_original = m_working; }

void COptGeneral::Write()
{
    CLog::Process().Trace(QStringLiteral("Writing general options"), __FILE__, "COptGeneral::Write", __LINE__);
    CCfg& cfg = m_context.cfg;
    cfg.m_usr.global = m_working;
    cfg.SaveUserXml();
    CLog::Process().SetLevels(m_working.msglevel, m_working.trclevel, m_working.netlevel);
    if (m_context.written)
        m_context.written(OptPage::General);
}

void COptGeneral::OnConfigureHighlighters()
{
    std::map<QString, std::map<QString, int>> colours = m_working.syntax_highlighter;
    if (Editor()(colours, m_context.cfg.m_usr.tab_font.height, this))
        m_working.syntax_highlighter = std::move(colours);
}
