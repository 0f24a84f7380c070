#pragma once
// The batch window's log: a list of coloured lines fed by the log. Lines may arrive on any thread; they are
// queued and appended once per event turn with one scroll, so a scan that logs two lines a row stays cheap.
// Only log lines (kind L) and status lines (S) are shown; trace and protocol lines are not.

#include "foundation/log_sink.h"

#include <QAbstractListModel>
#include <QColor>
#include <QElapsedTimer>
#include <QListView>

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
    const Line& At(int row) const { return m_lines[size_t(row)]; }
    // R red (192, 0, 0), B blue (0, 0, 255), G green (0, 128, 0), anything else black.
    static QColor Colour(char letter);
    void SetItemSize(QSize size) { m_itemSize = size; }

private:
    std::vector<Line> m_lines;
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
    BifLogModel m_model;
    std::mutex m_lock;
    std::vector<BifLogModel::Line> m_queued;
    bool m_flushPosted = false;
    QElapsedTimer m_lastPaint;
};
