#include "app/comm_library.h"
#include "app/qorin_app.h"
#include "foundation/code_pages.h"
#include "foundation/received_text.h"
#include "foundation/settings.h"
#include "shell/ui/help.h"
#include "shell/ui/small_dialogs.h"

#include <QLocale>

int CQorinApp::CodePageTableIndex(const QString& name)
{
    const auto& custom = Settings().customCodePages;
    const auto found = custom.find(name);
    const QString table = found == custom.end() ? name : found->second.sourceTable;
    if (table.isEmpty())
        return -1;
    return int(m_comm.TableList().split(QLatin1Char(';'), Qt::SkipEmptyParts).indexOf(table));
}

void CQorinApp::ChooseCodePage(const QString& name)
{
    CCfg::_USR::_GLOBAL& global = m_cfg.m_usr.global;
    global.codepage = name;
    global.win_codepage = CQoTools::GetTableCodePage(name);
    global.custom_mapping = CQoTools::GetCustomMapping(name);
    Settings().activeCodePage = global.win_codepage;
}

bool CQorinApp::RunFirstStart()
{
    // Before the main frame there is no launcher yet; F1 here opens the contents.
    const ScopedHelp help(m_cfg.m_ini.help_format, m_cfg.m_folders.program);
    QStringList custom;
    for (const auto& [name, page] : Settings().customCodePages)
        custom << name;
    CFirstStart dialog(
        m_comm.TableList().split(QLatin1Char(';'), Qt::SkipEmptyParts), custom, QLocale::system().name().left(2));
    dialog.tableIndex = [this](const QString& name) { return CodePageTableIndex(name); };
    dialog.apply = [this](const QString& name, int index) {
        ChooseCodePage(name);
        if (!m_cfg.SaveUserXml())
            return false;  // box 122 has been shown; the dialog stays for another try or a cancel
        m_comm.SetTable(index);
        return true;
    };
    return dialog.exec() == QDialog::Accepted;
}
