// The time from a browse answer's rows to the first painted screen: the browse window with its colours
// against a plain text view of the same text. Prints both, best of five, and "ratio R" (ours over plain).
// Usage: browse-open FILE (one line per row, as the sample site's members are stored)
#include "browse/browse_text.h"
#include "browse/ui/browse_window.h"
#include "config/user_records.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Waits until the widget's viewport has painted once.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

double Best(const std::function<QWidget*(FirstPaint&)>& open)
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        FirstPaint paint;
        QElapsedTimer timer;
        timer.start();
        QWidget* window = open(paint);
        window->show();
        while (!paint.painted)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        delete window;
        QApplication::processEvents();
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: browse-open FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "browse-open: cannot read %s\n", argv[1]);
        return 1;
    }
    ResultRows rows;
    int number = 0;
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (const QByteArray& line : lines)
        rows.push_back(
            CTcpHPResultLine::FromString(QByteArray::number(++number).rightJustified(6, '0') + "     " + line)
                .release());
    CTcpHPSayBrowseDsn answer;
    answer.m_strDsn = QStringLiteral("PROD.LDG.COBOL");
    answer.m_strMember = QStringLiteral("BIGLEDGR");
    const double plain = Best([&](FirstPaint& paint) {
        auto* view = new QPlainTextEdit;
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setPlainText(browse::BrowseText(rows));
        view->viewport()->installEventFilter(&paint);
        view->resize(900, 640);
        return view;
    });
    const double ours = Best([&](FirstPaint& paint) {
        BrowseServices services;
        services.colours = DefaultHighlightColors();
        auto* window = new CBrowse2(answer, nullptr, rows, false, QStringLiteral("COBOL"), services);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->findChild<QPlainTextEdit*>()->viewport()->installEventFilter(&paint);
        return window;
    });
    DeleteRows(rows);
    std::printf(
        "lines %d\nplain text view %.3f s\nbrowse window %.3f s\nratio %.2f\n", number, plain, ours, ours / plain);
    return 0;
}
