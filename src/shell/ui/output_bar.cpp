#include "shell/ui/output_bar.h"

#include "foundation/clipboard.h"
#include "foundation/texts.h"
#include "shell/ui/help.h"
#include "toolkit/fixed_font.h"
#include "toolkit/themes.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include <map>

COutputBar::COutputLst::COutputLst(QWidget* parent) : QListView(parent)
{
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFont(FixedPitchFont(9));
    m_model.colourOf = [](char colour) -> QColor {
        return colour == 'R' || colour == 'B' || colour == 'G' ? LogColour(colour) : QColor();
    };
}

void COutputBar::COutputLst::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copySelected = menu.addAction(QStringLiteral("&Copy selected"));
    QAction* copyAll = menu.addAction(QStringLiteral("Copy &all"));
    menu.addSeparator();
    QAction* clear = menu.addAction(QStringLiteral("Clea&r"));
    const QModelIndexList selected = selectionModel()->selectedRows();
    copySelected->setEnabled(!selected.isEmpty());
    clear->setEnabled(m_model.rowCount() > 0);
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copySelected) {
        std::vector<int> rows;
        for (const QModelIndex& index : selected)
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        CQoTools::CopyToClipboard(m_model.CopyText(rows));
    } else if (chosen == copyAll) {
        CQoTools::CopyToClipboard(m_model.CopyText({}));
    } else if (chosen == clear) {
        m_model.Clear();
    }
}

COutputBar::COutputBar(bool debugMode, int lineLimit, QWidget* parent)
    : QWidget(parent), m_tabs(new QTabWidget), m_log(new COutputLst), m_script(new COutputLst)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    layout->addWidget(m_tabs);
    m_tabs->addTab(m_log, QStringLiteral("  Log  "));
    if (debugMode) {
        m_network = new COutputLst;
        m_trace = new COutputLst;
        m_tabs->addTab(m_network, QStringLiteral("  Network  "));
        m_tabs->addTab(m_trace, QStringLiteral("  Trace  "));
    }
    m_tabs->addTab(m_script, QStringLiteral("  Script  "));
    SetLineLimit(lineLimit);
    AddHelpKey(this, "hlp_output_bar");
    connect(&ThemeNotifier::Instance(), &ThemeNotifier::themeChanged, this, [this] {
        for (char kind : {'L', 'N', 'T', 'S'})
            if (COutputLst* list = List(kind))
                list->viewport()->update();
    });
}

COutputBar::COutputLst* COutputBar::List(char kind) const
{
    switch (kind) {
    case 'L':
        return m_log;
    case 'N':
        return m_network;
    case 'T':
        return m_trace;
    case 'S':
        return m_script;
    default:
        return nullptr;
    }
}

void COutputBar::SetLineLimit(int limit)
{
    for (char kind : {'L', 'N', 'T', 'S'})
        if (COutputLst* list = List(kind))
            list->Model().SetLimit(limit);
}

void COutputBar::OutputLine(char colour, char kind, const QString& text)
{
    if (!List(kind))
        return;
    bool queue = false;
    {
        std::lock_guard guard(m_lock);
        m_pending.push_back({colour, kind, text});
        if (!m_flushQueued && QThread::currentThread() != thread()) {
            m_flushQueued = true;
            queue = true;
        }
    }
    if (queue)
        QMetaObject::invokeMethod(this, &COutputBar::Flush, Qt::QueuedConnection);
    else if (QThread::currentThread() == thread())
        Flush();
}

void COutputBar::Flush()
{
    std::vector<Pending> pending;
    {
        std::lock_guard guard(m_lock);
        pending.swap(m_pending);
        m_flushQueued = false;
    }
    std::map<char, std::vector<OutputListModel::Item>> batches;
    for (const Pending& line : pending) {
        auto& batch = batches[line.kind];
        for (const QString& part : CQoTools::Split2List(line.text, QStringLiteral("\n"), true))
            batch.push_back({part, line.colour});
    }
    for (auto& [kind, batch] : batches) {
        COutputLst* list = List(kind);
        if (!list)
            continue;
        list->Model().Append(batch);
        list->scrollToBottom();
    }
}

void COutputBar::ClearStatusPage()
{
    Flush();
    m_tabs->setCurrentWidget(m_script);
    m_script->Model().Clear();
}
