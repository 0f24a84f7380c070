#include "selection/sql_checks.h"

#include "foundation/message_boxes.h"
#include "foundation/sql_compare.h"
#include "selection/selection_settings.h"
#include "selection/selection_texts.h"

namespace SqlChecks {

QString Trim(const QString& text, bool whiteSpace)
{
    auto cut = [&](QChar c) { return whiteSpace ? c.isSpace() : c == QLatin1Char(' '); };
    qsizetype first = 0, last = text.size();
    while (first < last && cut(text[first]))
        ++first;
    while (last > first && cut(text[last - 1]))
        --last;
    while (first < last && text[first] == QLatin1Char(';'))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(';'))
        --last;
    return text.mid(first, last - first);
}

QString ChangeDescriptor(const QString& sql)
{
    return "SEL=[" + CQoTools::GetSqlColumns(sql).join(',') + "],TAB=[" + CQoTools::GetSqlTables(sql).join(',') + "]";
}

bool FreeSqlPermitted()
{
    if (!SelSettings().freeSqlAllowed) {
        CQoTools::InfoMessageBox(SelectionText(SelText::FreeSqlDisabled));
        return false;
    }
    if (!ServerAllowsFreeSql()) {
        CQoTools::InfoMessageBox(SelectionText(SelText::ServerForbidsFreeSql));
        return false;
    }
    return true;
}

}  // namespace SqlChecks
