// link, heading, arrange, arrange_distinct, table_style, table_color, css and sort: options that the next
// table output reads.
#include "batch/path_values.h"
#include "batch/run_state.h"
#include "batch/statements.h"

#include "foundation/texts.h"

namespace {

// Items at every ";" by the program's splitter: an empty one between two stays, a ";" at the end adds none, a
// text that begins with one is one item, and none are trimmed.
QStringList SplitItems(const QString& text) { return CQoTools::Split2List(text, QStringLiteral(";"), false); }

}  // namespace

bool CBifCmdListOption::Parse()
{
    const bool heading = m_strKeyword == QLatin1String("heading");
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(heading ? QStringLiteral("='heading1;heading2;...' expected")
                      : QStringLiteral("='column1;column2;...' expected"));
        return false;
    }
    m_lstItems = SplitItems(value);
    if (m_lstItems.isEmpty()) {
        Error(heading ? QStringLiteral("no column heading is specified") : QStringLiteral("no column is specified"));
        return false;
    }
    return true;
}

bool CBifCmdListOption::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    if (m_strKeyword == QLatin1String("heading")) {
        options->SetList(QStringLiteral("heading"), m_lstItems);
        Message(QStringLiteral("columns' heading inserted: "), m_lstItems.join(QLatin1Char(';')));
        return true;
    }
    options->SetList(QStringLiteral("arrange"), m_lstItems);
    Message(QStringLiteral("arrange columns inserted: "), m_lstItems.join(QLatin1Char(';')));
    if (m_strKeyword == QLatin1String("arrange_distinct")) {
        options->SetFlag(QStringLiteral("arrange_distinct"), 1);
        Message(QStringLiteral("arrange mode set to distinct"));
    }
    return true;
}

bool CBifCmdTextOption::Parse()
{
    const bool taken = TakeValue(m_strText, m_strValue, this);
    if (m_strKeyword == QLatin1String("css")) {
        if (!taken) {
            Error(QStringLiteral("='filename' expected"));
            return false;
        }
        return true;
    }
    m_strValue = m_strValue.toLower().trimmed();
    if (m_strKeyword == QLatin1String("table_style")) {
        if (!taken || (m_strValue != QLatin1String("normal") && m_strValue != QLatin1String("record"))) {
            Error(QStringLiteral("=normal or =record expected"));
            return false;
        }
        return true;
    }
    static const QStringList colours = {
        "white", "gray", "green", "blue", "red", "yellow", "brown", "pink", "cyan", "orange", "violet"};
    if (!taken || !colours.contains(m_strValue)) {
        Warning(QStringLiteral("invalid color specified, using default white style"));
        m_strValue = QStringLiteral("white");
    }
    return true;
}

bool CBifCmdTextOption::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetString(m_strKeyword, m_strValue);
    Message(m_strKeyword + " set to: ", m_strValue);
    return true;
}

bool CBifCmdSort::Parse()
{
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(QStringLiteral("='[+-]column1;[+-]column2;...' expected"));
        return false;
    }
    const QStringList items = SplitItems(value);
    if (items.isEmpty()) {
        Error(QStringLiteral("no column is specified"));
        return false;
    }
    for (QString item : items) {
        item = item.trimmed();
        QChar sign = QLatin1Char('+');
        if (item.startsWith(QLatin1Char('-')) || item.startsWith(QLatin1Char('+'))) {
            sign = item[0];
            item = item.mid(1).trimmed();
        }
        if (item.isEmpty()) {
            Error(QStringLiteral("empty column found"));
            return false;
        }
        m_lstKeys << sign + item;
    }
    return true;
}

bool CBifCmdSort::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    CBifOptionManager::Map keys;
    for (qsizetype at = 0; at < m_lstKeys.size(); ++at)
        keys[QStringLiteral("%1").arg(at, 3, 10, QLatin1Char('0'))] = m_lstKeys[at];
    options->SetMap(QStringLiteral("sort"), keys);
    Message(QStringLiteral("sort columns inserted: "), m_lstKeys.join(QLatin1Char(';')));
    return true;
}

bool CBifCmdLink::Parse()
{
    const QString expected = QStringLiteral("='filename' or ='filename;target' expected");
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(expected);
        return false;
    }
    const QStringList items = SplitItems(value);
    if (items.isEmpty() || items.size() > 2) {
        Error(expected);
        return false;
    }
    // The template keeps its case: file names made from it must match the files written.
    m_strFile = items[0];
    m_strTarget = items.size() > 1 ? items[1].toLower() : QString();
    if (m_strFile.isEmpty()) {
        Error(QStringLiteral("empty filename found in the link"));
        return false;
    }
    if (!m_strTarget.isEmpty() && m_strTarget != QLatin1String("blank")) {
        Error(QStringLiteral("empty or 'blank' target expected"));
        return false;
    }
    if (!script_paths::LastColumnName(value, m_strColumn)) {
        Error(QStringLiteral("no variable found in the link"));
        return false;
    }
    m_strColumn = m_strColumn.toLower();
    return true;
}

bool CBifCmdLink::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetList(QStringLiteral("link"), {m_strFile, m_strColumn, m_strTarget});
    Message(QStringLiteral("link option applied: "), m_strFile);
    return true;
}
