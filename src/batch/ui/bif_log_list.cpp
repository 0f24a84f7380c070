#include "batch/ui/bif_log_list.h"

#include "toolkit/themes.h"

#include "toolkit/fixed_font.h"

#include <QThread>

int BifLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

QVariant BifLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_lines.size())
        return {};
    const Line& line = m_lines[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return line.text;
    if (role == Qt::ForegroundRole)
        return ReadableOn(Colour(line.colour), CurrentTheme().base);
    if (role == Qt::SizeHintRole)
        return m_itemSize;
    return {};
}

void BifLogModel::Append(std::vector<Line> lines)
{
    if (lines.empty())
        return;
    const int first = int(m_lines.size());
    beginInsertRows({}, first, first + int(lines.size()) - 1);
    for (Line& line : lines)
        m_lines.push_back(std::move(line));
    endInsertRows();
}

QColor BifLogModel::Colour(char letter)
{
    switch (letter) {
    case 'B':
        return QColor(0, 0, 255);
    case 'G':
        return QColor(0, 128, 0);
    case 'R':
        return QColor(192, 0, 0);
    default:
        return QColor(0, 0, 0);
    }
}

CBifLogList::CBifLogList(QWidget* parent) : QListView(parent), m_model(this)
{
    setModel(&m_model);
    setUniformItemSizes(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QFont font = FixedPitchFont(9);
    setFont(font);
    // One column 1200 pixels wide: long lines scroll instead of being cut short with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    m_model.SetItemSize(QSize(1200, QFontMetrics(font).height() + 2));
}

CBifLogList::~CBifLogList() = default;

void CBifLogList::OutputLine(char colour, char kind, const QString& text)
{
    if (kind != 'L' && kind != 'S')
        return;
    {
        std::lock_guard guard(m_lock);
        // The log's lines end with their own line break, which makes no item of its own.
        QStringView body(text);
        while (body.endsWith(QLatin1Char('\n')) || body.endsWith(QLatin1Char('\r')))
            body.chop(1);
        for (QString piece : body.toString().split(QLatin1Char('\n'))) {
            if (piece.endsWith(QLatin1Char('\r')))
                piece.chop(1);
            m_queued.push_back({piece, colour});
        }
        if (!m_flushPosted) {
            m_flushPosted = true;
            QMetaObject::invokeMethod(this, &CBifLogList::Flush, Qt::QueuedConnection);
        }
    }
    // A statement that works long on the window thread (a large file) still shows its lines as they come.
    if (QThread::currentThread() == thread() && m_lastPaint.isValid() && m_lastPaint.elapsed() > 200) {
        Flush();
        viewport()->repaint();
    }
}

void CBifLogList::Flush()
{
    std::vector<BifLogModel::Line> lines;
    {
        std::lock_guard guard(m_lock);
        lines.swap(m_queued);
        m_flushPosted = false;
    }
    if (lines.empty())
        return;
    m_model.Append(std::move(lines));
    scrollToBottom();
    m_lastPaint.start();
}
