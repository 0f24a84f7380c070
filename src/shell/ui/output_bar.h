#pragma once
// The output pane: the log's lines as they are written, one list per kind (log, and in debug mode network
// and trace, and the script's status lines), coloured by severity and bounded by the user's line limit.
// Lines from the request worker are queued and added on the window thread in batches, so the worker never
// waits for the window and a burst costs one scroll.

#include "foundation/log_sink.h"
#include "shell/output_model.h"

#include <QListView>
#include <QWidget>

#include <mutex>
#include <vector>

class QTabWidget;

class COutputBar : public QWidget, public CLogSink {
    Q_OBJECT
public:
    class COutputLst : public QListView {
    public:
        explicit COutputLst(QWidget* parent = nullptr);
        OutputListModel& Model() { return m_model; }

    protected:
        void contextMenuEvent(QContextMenuEvent* event) override;

    private:
        OutputListModel m_model;
    };

    COutputBar(bool debugMode, int lineLimit, QWidget* parent = nullptr);

    // CLogSink, from any thread.
    void OutputLine(char colour, char kind, const QString& text) override;
    void ClearStatusPage() override;

    // The list of a kind letter ('L', 'N', 'T', 'S'); null for a list that is not shown.
    COutputLst* List(char kind) const;
    QTabWidget* Tabs() const { return m_tabs; }
    void SetLineLimit(int limit);
    // Adds what is queued now; the window thread calls it.
    void Flush();

private:
    struct Pending {
        char colour;
        char kind;
        QString text;
    };
    QTabWidget* m_tabs;
    COutputLst* m_log;
    COutputLst* m_network = nullptr;
    COutputLst* m_trace = nullptr;
    COutputLst* m_script;
    std::mutex m_lock;
    std::vector<Pending> m_pending;
    bool m_flushQueued = false;
};
