#include "shell/output_model.h"

#include "foundation/texts.h"

OutputListModel::OutputListModel(QObject* parent) : QAbstractListModel(parent) { }

void OutputListModel::SetLimit(int limit)
{
    m_limit = limit;
    if (m_limit > 0 && int(m_items.size()) > m_limit) {
        const int drop = int(m_items.size()) - m_limit;
        beginRemoveRows({}, 0, drop - 1);
        m_items.erase(m_items.begin(), m_items.begin() + drop);
        endRemoveRows();
    }
}

void OutputListModel::AddLines(char colour, const QString& text)
{
    std::vector<Item> items;
    for (const QString& line : CQoTools::Split2List(text, QStringLiteral("\n"), true))
        items.push_back({line, colour});
    Append(items);
}

void OutputListModel::Append(const std::vector<Item>& items)
{
    if (items.empty())
        return;
    size_t first = 0;
    if (m_limit > 0 && items.size() > size_t(m_limit))
        first = items.size() - size_t(m_limit);  // lines the batch itself pushes out
    const size_t adding = items.size() - first;
    if (m_limit > 0 && m_items.size() + adding > size_t(m_limit)) {
        const size_t drop = std::min(m_items.size(), m_items.size() + adding - size_t(m_limit));
        if (drop > 0) {
            beginRemoveRows({}, 0, int(drop) - 1);
            m_items.erase(m_items.begin(), m_items.begin() + qsizetype(drop));
            endRemoveRows();
        }
    }
    beginInsertRows({}, int(m_items.size()), int(m_items.size() + adding) - 1);
    m_items.insert(m_items.end(), items.begin() + qsizetype(first), items.end());
    endInsertRows();
}

void OutputListModel::Clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

QString OutputListModel::CopyText(const std::vector<int>& rows) const
{
    QString text;
    if (rows.empty()) {
        for (const Item& item : m_items)
            text += item.text + QStringLiteral("\r\n");
        return text;
    }
    for (int row : rows)
        if (row >= 0 && size_t(row) < m_items.size())
            text += m_items[size_t(row)].text + QStringLiteral("\r\n");
    return text;
}

int OutputListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant OutputListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_items.size())
        return {};
    const Item& item = m_items[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return item.text;
    if (role == Qt::ForegroundRole) {
        if (colourOf) {
            // No colour of its own: the theme's text colour, not black.
            const QColor colour = colourOf(item.colour);
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        switch (item.colour) {
        case 'R':
            return QColor(0xC0, 0, 0);
        case 'B':
            return QColor(0, 0, 0xFF);
        case 'G':
            return QColor(0, 0x80, 0);
        default:
            return {};
        }
    }
    return {};
}
