#include "selection/ui/sql_console.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/received_text.h"
#include "foundation/settings.h"
#include "foundation/sql_compare.h"
#include "foundation/sql_layout.h"
#include "foundation/text_file.h"
#include "selection/libraries.h"
#include "selection/selection_files.h"
#include "selection/selection_texts.h"
#include "selection/sql_checks.h"
#include "selection/ui/library_dialogs.h"
#include "selection/ui/sql_edit_font.h"
#include "toolkit/dialog_help.h"
#include "toolkit/small_controls.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The code page of the console's files: the active table page, else the ANSI page.
int FileCodePage() { return CQoTools::TablePageCodePage(); }

}  // namespace

CSql::CSql(const QString& sql, int okEnabled, QWidget* parent)
    : QDialog(parent), m_strSql(sql), m_strBaseSql(sql), m_nOkEnabled(okEnabled)
{
    Build();
}

CSql::CSql(QWidget* parent) : QDialog(parent)
{
    m_strSql = SelectionLibrary::ReadRememberedSql();
    m_nOkEnabled = 1;
    m_nRemember = 1;
    Build();
}

void CSql::Build()
{
    setObjectName("SqlConsole");
    setWindowTitle(tr("SQL Console"));
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_home_connect"), 126);
    auto* layout = new QVBoxLayout(this);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName("ConsoleEdit");
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    SizeSqlEdit(m_edit, 90, 24);
    layout->addWidget(m_edit, 1);

    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName("OkButton");
    auto* load = new CMenuButtonEx(3, tr("Load"), this);
    load->setObjectName("LoadButton");
    load->menu()->addAction(tr("Load from profile..."), this, &CSql::OnLoadFromProfile);
    load->menu()->addAction(tr("Load from file..."), this, &CSql::OnLoadFromFile);
    m_save = new QPushButton(tr("Save"), this);
    m_save->setObjectName("SaveButton");
    auto* saveAs = new CMenuButtonEx(1103, tr("Save As"), this);
    saveAs->setObjectName("SaveAsButton");
    saveAs->menu()->addAction(tr("Save to profile..."), this, &CSql::OnSaveToProfile);
    saveAs->menu()->addAction(tr("Save to file..."), this, &CSql::OnSaveToFile);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName("CancelButton");
    buttons->addWidget(m_ok);
    buttons->addStretch(1);
    for (QPushButton* button : {static_cast<QPushButton*>(load), m_save, static_cast<QPushButton*>(saveAs)})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    for (QPushButton* button :
        {m_ok, static_cast<QPushButton*>(load), m_save, static_cast<QPushButton*>(saveAs), m_cancel})
        button->setMinimumWidth(80);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CSql::accept);
    connect(m_save, &QPushButton::clicked, this, &CSql::OnSave);
    connect(m_cancel, &QPushButton::clicked, this, &CSql::reject);
}

void CSql::showEvent(QShowEvent* event)
{
    // Each showing starts as the console's first did, or with the text of its last OK.
    if (!event->spontaneous())
        Prepare();
    QDialog::showEvent(event);
}

void CSql::Prepare()
{
    if (!m_strLastOk.isEmpty()) {
        m_edit->setPlainText(m_strLastOk);
    } else {
        m_strSql = CQoTools::FormatSql(m_strSql);
        m_strBaseSql = m_nRemember ? QString() : m_strSql;
        m_edit->setPlainText(m_strSql);
    }
    UpdateButtons();
    m_cancel->setFocus();
}

QString CSql::EditText() const
{
    // Lines end in CR LF, as the SQL splitters read them.
    return m_edit->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void CSql::UpdateButtons()
{
    m_save->setEnabled(!m_strLibraryName.isEmpty() || !m_strFilePath.isEmpty());
    m_ok->setEnabled(m_nOkEnabled != 0);
}

bool CSql::ReadText(QString& text)
{
    text = EditText().trimmed();
    if (!text.isEmpty())
        return true;
    CQoTools::InfoMessageBox(SelectionText(SelText::SqlEmpty));
    m_edit->setFocus();
    return false;
}

void CSql::accept()
{
    const QString text = SqlChecks::Trim(EditText(), true);
    m_edit->setPlainText(text);
    m_strLastOk = text;
    m_strSql = text;
    if (text.isEmpty()) {
        CQoTools::InfoMessageBox(SelectionText(SelText::SqlEmpty));
        m_edit->setFocus();
        return;
    }
    m_nChanged = m_nSourceModified || CQoTools::SqlStatementsDiffer(text, m_strBaseSql) ? 1 : 0;
    if (m_nChanged && !SqlChecks::FreeSqlPermitted()) {
        m_edit->setFocus();
        return;
    }
    if (m_nRemember)
        SelectionLibrary::RememberSql(text);
    QDialog::accept();
}

void CSql::OnSaveToProfile()
{
    QString text;
    if (!ReadText(text))
        return;
    CSaveFreeSqlAs save({}, this);
    save.m_strSql = text;
    if (save.exec() != Accepted)
        return;
    m_strLibraryName = save.m_strName;
    m_strFilePath.clear();
    UpdateButtons();
}

void CSql::OnSaveToFile()
{
    QString text;
    if (!ReadText(text))
        return;
    FileChoice choice;
    choice.caption = tr("Save SQL");
    choice.filters = {SelectionText(SelText::SqlFileFilter) + " (*.sql)", SelectionText(SelText::AllFiles) + " (*)"};
    choice.defaultSuffix = QStringLiteral("sql");
    const QString path = Prompter::Process().ChooseSaveFile(choice);
    if (path.isEmpty())
        return;
    m_strSql = text;
    if (!WriteSqlFile(path))
        return;
    m_strLibraryName.clear();
    m_strFilePath = path;
    UpdateButtons();
}

void CSql::OnSave()
{
    QString text;
    if (!ReadText(text))
        return;
    m_strSql = text;
    if (!m_strLibraryName.isEmpty()) {
        CSaveFreeSqlAs save(m_strLibraryName, this);
        save.m_strSql = text;
        save.exec();
    } else if (!m_strFilePath.isEmpty()) {
        WriteSqlFile(m_strFilePath);
    }
}

bool CSql::WriteSqlFile(const QString& path)
{
    QStringList lines = QString(m_strSql).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n');
    if (!CSearchFiles::WriteLines(path, lines, FileCodePage())) {
        CQoTools::MessageBoxError(SelectionText(SelText::FileNotOpened));
        return false;
    }
    CLog::Process().Info(MessageText(1024) + QStringLiteral(": ") + path, 1024);
    return true;
}

void CSql::OnLoadFromProfile()
{
    CLoadFreeSql load(this);
    if (load.exec() != Accepted)
        return;
    m_strLibraryName = load.m_strName;
    m_strFilePath.clear();
    m_strSql = load.m_strSql;
    m_edit->setPlainText(m_strSql);
    UpdateButtons();
}

void CSql::OnLoadFromFile()
{
    FileChoice choice;
    choice.caption = tr("Load SQL");
    choice.filters = {SelectionText(SelText::SqlFileFilter) + " (*.sql)"};
    choice.defaultSuffix = QStringLiteral("sql");
    const QStringList paths = Prompter::Process().ChooseOpenFiles(choice);
    if (paths.isEmpty())
        return;
    CStdioFileEx file;
    file.m_codePage = FileCodePage();
    if (!file.Open(paths.front(), CStdioFileEx::modeRead | CStdioFileEx::typeText)) {
        CQoTools::MessageBoxError(SelectionText(SelText::FileNotOpened));
        return;
    }
    QString text, line;
    while (file.ReadString(line)) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (!text.isEmpty())
            text += QLatin1String("\r\n");
        text += line;
    }
    // A file that broke off is not shown as if it were whole.
    if (!file.Error().isEmpty()) {
        CQoTools::MessageBoxError(SelectionText(SelText::FileNotOpened));
        return;
    }
    m_strLibraryName.clear();
    m_strFilePath = paths.front();
    m_strSql = text;
    m_edit->setPlainText(text);
    UpdateButtons();
}

std::optional<QString> RunFreeSqlConsole(QWidget* parent)
{
    CSql console(parent);
    if (console.exec() != QDialog::Accepted)
        return std::nullopt;
    return console.m_strSql;
}
