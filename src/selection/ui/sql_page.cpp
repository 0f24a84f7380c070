#include "selection/ui/sql_page.h"

#include "selection/ui/sql_edit_font.h"

#include "foundation/message_boxes.h"
#include "foundation/sql_compare.h"
#include "selection/selection_texts.h"
#include "selection/sql_checks.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

CSearchSqlContainer::CSearchSqlContainer(QWidget* parent) : QWidget(parent)
{
    setObjectName("SqlPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName("SqlEdit");
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    SizeSqlEdit(m_edit, 90, 22);
    layout->addWidget(m_edit);
}

bool CSearchSqlContainer::SqlColumnsOrTablesDiffer(const QString& sql1, const QString& sql2)
{
    return CQoTools::SqlStatementsDiffer(sql1, sql2);
}

void CSearchSqlContainer::SetSql(const QString& sql, bool serverSql)
{
    m_strSql = m_strBaseSql = sql;
    if (serverSql) {
        m_strServerSql = sql;
        m_bServerSqlKnown = true;
    }
    m_edit->setPlainText(sql);
}

void CSearchSqlContainer::ResetToBase()
{
    m_strSql = m_strBaseSql;
    m_edit->setPlainText(m_strSql);
}

void CSearchSqlContainer::TakeText()
{
    // Lines end in CR LF, as the statement came and as the SQL splitters read it.
    m_strSql = m_edit->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void CSearchSqlContainer::DetectChanges()
{
    if (!m_bServerSqlKnown && m_serverSqlProvider) {
        m_strServerSql = m_serverSqlProvider();
        m_bServerSqlKnown = !m_strServerSql.isEmpty();
    }
    // Unknown server SQL: every statement counts as changed, so the free-SQL gate decides.
    const bool changed = !m_bServerSqlKnown || SqlColumnsOrTablesDiffer(m_strSql, m_strServerSql);
    m_nChanged = changed ? 1 : 0;
    m_strChange = changed ? SqlChecks::ChangeDescriptor(m_strSql) : QString();
}

bool CSearchSqlContainer::CheckSql()
{
    TakeText();
    m_strSql = SqlChecks::Trim(m_strSql, false);
    bool ok = true;
    if (m_strSql.isEmpty()) {
        m_edit->setPlainText(m_strSql);
        CQoTools::InfoMessageBox(SelectionText(SelText::SqlEmpty));
        ok = false;
    } else {
        DetectChanges();
        ok = m_nChanged == 0 || SqlChecks::FreeSqlPermitted();
    }
    if (!ok)
        m_edit->setFocus();
    return ok;
}
