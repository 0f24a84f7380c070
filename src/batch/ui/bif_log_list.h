#pragma once
// The batch window's log: a list of coloured lines fed by the log. Lines may arrive on any thread; they are
// queued and appended once per event turn with one scroll, so a scan that logs two lines a row stays cheap.
// Only log lines (kind L) and status lines (S) are shown; trace and protocol lines are not.
// The window keeps every line of a run, millions for a large scan: their texts are packed as UTF-8 in large
// blocks, a few bytes of index a line, instead of a string object each.

#include "foundation/log_sink.h"

#include <QAbstractListModel>
#include <QColor>
#include <QElapsedTimer>
#include <QListView>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class BifLogModel : public QAbstractListModel {
public:
    struct Line {
        QString text;
        char colour = 0;
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void Append(std::vector<Line> lines);
    Line At(int row) const;
    // R red (192, 0, 0), B blue (0, 0, 255), G green (0, 128, 0), anything else black.
    static QColor Colour(char letter);
    void SetItemSize(QSize size) { m_itemSize = size; }

private:
    struct Entry {
        std::uint32_t block, offset, size;
        char colour;
    };
    void Store(const QString& text, char colour);
    std::deque<Entry> m_entries;  // no copy of the whole index when it grows
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::uint32_t m_used = 0, m_capacity = 0;  // of the last block
    QSize m_itemSize;
};

class CBifLogList : public QListView, public CLogSink {
    Q_OBJECT
public:
    explicit CBifLogList(QWidget* parent = nullptr);
    ~CBifLogList() override;

    void OutputLine(char colour, char kind, const QString& text) override;
    BifLogModel& Model() { return m_model; }
    // Appends what is queued now; the event turn does it too.
    void Flush();

private:
    void FlushSoon();
    BifLogModel m_model;
    std::mutex m_lock;
    std::vector<BifLogModel::Line> m_queued;
    bool m_flushPosted = false;
    QElapsedTimer m_lastPaint;
    // The list view lays out all its rows again after each append, so with many rows appends come less often:
    // at most a tenth of the time goes to that.
    qint64 m_flushGap = 200;
};
