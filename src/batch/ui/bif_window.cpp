#include "batch/ui/bif_window.h"

#include "batch/script_run.h"
#include "batch/ui/bif_log_list.h"

#include "foundation/log.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

const char* const kSilent = "#BIF_SILENT#";

}  // namespace

CBif::CBif(BatchWindowSetup setup, QWidget* parent) : QDialog(parent), m_setup(std::move(setup))
{
    setWindowTitle(QStringLiteral("Batch Interface - logs"));
    setObjectName(QStringLiteral("batch_window"));
    m_list = new CBifLogList(this);
    m_list->setObjectName(QStringLiteral("batch_log"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("batch_ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CBif::accept);
    // 453 x 255 dialog units of the 8-point dialog font.
    resize(680, 415);
    m_ok->resize(75, 23);
    CLog::Process().SetOutputWindow(m_list);
    QTimer::singleShot(0, this, &CBif::Run);
}

CBif::~CBif()
{
    if (CLog::Process().OutputWindow() == m_list)
        CLog::Process().SetOutputWindow(nullptr);
}

void CBif::Run()
{
    m_running = true;
    m_ok->setEnabled(false);
    if (m_setup.writeStartLines)
        m_setup.writeStartLines();
    WindowScriptHost host(this, m_setup.services);
    const ScriptRunResult result = RunScriptFile(m_setup.script, m_setup.variables, &host, m_setup.csvSeparator);
    m_nExitCode = result.exitCode;
    m_running = false;
    m_ok->setEnabled(true);
    m_list->Flush();
    emit runFinished(m_nExitCode);
    if (result.exitReached || m_setup.variables.count(QString::fromLatin1(kSilent)))
        accept();
}

void CBif::Leave()
{
    // No log window any more: later lines go to the file alone.
    if (CLog::Process().OutputWindow() == m_list)
        CLog::Process().SetOutputWindow(nullptr);
}

void CBif::accept()
{
    if (m_running)
        return;
    Leave();
    QDialog::accept();
}

void CBif::reject()
{
    // Escape or the close button while the script runs would leave it without its window.
    if (m_running)
        return;
    Leave();
    QDialog::reject();
}

void CBif::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int cx = width(), cy = height();
    m_list->setGeometry(10, 10, cx - 20, cy - 45);
    m_ok->move((cx - m_ok->width()) / 2, cy - 28);
}

void CBif::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && m_setup.help) {
        m_setup.help(QStringLiteral("hlp_scripts_cmd"));
        return;
    }
    QDialog::keyPressEvent(event);
}

int RunBatchWindow(BatchWindowSetup setup)
{
    CBif window(std::move(setup));
    window.show();
    if (QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.exec();
    return window.ExitCode();
}
