#include "batch/ui/bif_log_list.h"

#include "toolkit/themes.h"

#include "toolkit/fixed_font.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {
constexpr std::uint32_t kBlockBytes = 1u << 20;
}

int BifLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_entries.size()); }

BifLogModel::Line BifLogModel::At(int row) const
{
    const Entry& entry = m_entries[size_t(row)];
    return {QString::fromUtf8(m_blocks[entry.block].get() + entry.offset, entry.size), entry.colour};
}

QVariant BifLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_entries.size())
        return {};
    if (role == Qt::DisplayRole)
        return At(index.row()).text;
    if (role == Qt::ForegroundRole)
        return ReadableOn(Colour(m_entries[size_t(index.row())].colour), CurrentTheme().base);
    if (role == Qt::SizeHintRole)
        return m_itemSize;
    return {};
}

void BifLogModel::Append(std::vector<Line> lines)
{
    if (lines.empty())
        return;
    const int first = int(m_entries.size());
    beginInsertRows({}, first, first + int(lines.size()) - 1);
    for (const Line& line : lines)
        Store(line.text, line.colour);
    endInsertRows();
}

void BifLogModel::Store(const QString& text, char colour)
{
    const QByteArray bytes = text.toUtf8();
    const auto size = std::uint32_t(bytes.size());
    if (m_blocks.empty() || m_capacity - m_used < size) {
        // A line longer than a block gets a block of its own size.
        m_capacity = std::max(kBlockBytes, size);
        m_blocks.push_back(std::make_unique<char[]>(m_capacity));
        m_used = 0;
    }
    std::memcpy(m_blocks.back().get() + m_used, bytes.constData(), size);
    m_entries.push_back({std::uint32_t(m_blocks.size() - 1), m_used, size, colour});
    m_used += size;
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
            QMetaObject::invokeMethod(this, &CBifLogList::FlushSoon, Qt::QueuedConnection);
        }
    }
    // A statement that works long on the window thread (a large file) still shows its lines as they come.
    if (QThread::currentThread() == thread() && m_lastPaint.isValid() && m_lastPaint.elapsed() > m_flushGap) {
        Flush();
        viewport()->repaint();
    }
}

void CBifLogList::FlushSoon()
{
    const qint64 wait = m_lastPaint.isValid() ? m_flushGap - m_lastPaint.elapsed() : 0;
    if (wait > 0)
        QTimer::singleShot(int(wait), this, &CBifLogList::Flush);
    else
        Flush();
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
    QElapsedTimer cost;
    cost.start();
    m_model.Append(std::move(lines));
    scrollToBottom();
    m_flushGap = std::max<qint64>(200, 10 * cost.elapsed());
    m_lastPaint.start();
}
