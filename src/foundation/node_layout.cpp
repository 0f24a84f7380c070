#include "foundation/node_layout.h"

namespace {

enum Kind { Open = 1, Close, Cell, CellDouble, Row, RowDouble, Word = 7, End = 9 };
enum GroupKind { CellGroup = 1, RowGroup = 2, Field = 3 };

// A parsed item: its kind and, per joined item, the fields inside it in order.
struct Group {
    int kind = Field;
    std::vector<QStringList> items;
    QStringList Flat() const
    {
        QStringList fields;
        for (const auto& item : items)
            fields += item;
        return fields;
    }
};

class LayoutScanner {
public:
    explicit LayoutScanner(QStringView text) : m_text(text)
    {
        m_end = text.size();
        while (m_end > 0 && text[m_end - 1].isSpace())
            --m_end;
    }

    int Peek(QStringView* word = nullptr)
    {
        qsizetype position = m_pos;
        int kind = Next(word);
        m_pos = position;
        return kind;
    }

    int Next(QStringView* word = nullptr)
    {
        while (m_pos < m_end && m_text[m_pos].isSpace())
            ++m_pos;
        if (m_pos >= m_end)
            return End;
        QChar c = m_text[m_pos];
        bool doubled = m_pos + 1 < m_end && m_text[m_pos + 1] == c;
        switch (c.unicode()) {
        case u'(':
            ++m_pos;
            return Open;
        case u')':
            ++m_pos;
            return Close;
        case u'/':
            m_pos += doubled ? 2 : 1;
            return doubled ? CellDouble : Cell;
        case u'-':
            m_pos += doubled ? 2 : 1;
            return doubled ? RowDouble : Row;
        default:
            break;
        }
        qsizetype start = m_pos;
        while (m_pos < m_end) {
            QChar d = m_text[m_pos];
            if (d == u'(' || d == u')' || d == u'-' || d == u'/' || d == u' ')
                break;
            ++m_pos;
        }
        if (word)
            *word = m_text.mid(start, m_pos - start);
        return Word;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
};

bool parse_group(LayoutScanner& scanner, int depth, Group& out);

bool parse_item(LayoutScanner& scanner, int depth, Group& out)
{
    QStringView word;
    int kind = scanner.Next(&word);
    if (kind == Open) {
        if (depth >= CNodeLayout::MaxDepth || !parse_group(scanner, depth + 1, out))
            return false;
        return scanner.Next() == Close;
    }
    if (kind != Word || word.size() < 2 || word[0] != u'$')
        return false;
    out.kind = Field;
    out.items = {QStringList {word.mid(1).toString()}};
    return true;
}

bool parse_group(LayoutScanner& scanner, int depth, Group& out)
{
    Group first;
    if (!parse_item(scanner, depth, first))
        return false;
    int family = 0;
    std::vector<QStringList> items = {first.Flat()};
    for (;;) {
        int join = scanner.Peek();
        int joinFamily = join == Cell || join == CellDouble ? CellGroup
            : join == Row || join == RowDouble              ? RowGroup
                                                            : 0;
        if (!joinFamily)
            break;
        // One family of joins per group; mixing needs parentheses.
        if (family && family != joinFamily)
            return false;
        family = joinFamily;
        scanner.Next();
        Group item;
        if (!parse_item(scanner, depth, item))
            return false;
        items.push_back(item.Flat());
    }
    if (!family) {
        out = std::move(first);
        return true;
    }
    out.kind = family;
    out.items = std::move(items);
    return true;
}

}  // namespace

bool CNodeLayout::Parse(const QString& text, const std::set<QString>* knownNames)
{
    m_rows.clear();
    m_text = text;
    QString trimmed = text.trimmed();
    bool ok = trimmed.size() >= 4 && trimmed.startsWith(QLatin1String("[[")) && trimmed.endsWith(QLatin1String("]]"));
    Group group;
    if (ok) {
        LayoutScanner scanner(QStringView(trimmed).mid(2, trimmed.size() - 4));
        ok = parse_group(scanner, 0, group) && scanner.Next() == End;
    }
    if (ok) {
        if (group.kind == RowGroup)
            m_rows = group.items;
        else
            m_rows = {group.Flat()};
        for (const auto& row : m_rows)
            for (const auto& name : row)
                ok = ok && (!knownNames || knownNames->count(name));
    }
    if (!ok) {
        m_rows.clear();
        m_text.clear();
    }
    return ok;
}

std::set<QString> CNodeLayout::GetFieldNames() const
{
    std::set<QString> names;
    for (const auto& row : m_rows)
        names.insert(row.begin(), row.end());
    return names;
}

void CNodeLayout::RemoveField(const QString& name)
{
    for (auto& row : m_rows)
        row.removeAll(name);
    std::erase_if(m_rows, [](const QStringList& row) { return row.isEmpty(); });
    BuildText();
}

void CNodeLayout::BuildText()
{
    QStringList rows;
    for (const auto& row : m_rows) {
        QStringList fields;
        for (const auto& name : row)
            fields.append(u'$' + name);
        QString text = fields.join(QLatin1String("//"));
        rows.append(row.size() > 1 ? u'(' + text + u')' : text);
    }
    m_text = rows.isEmpty() ? QString() : QLatin1String("[[") + rows.join(QLatin1String("--")) + QLatin1String("]]");
}
