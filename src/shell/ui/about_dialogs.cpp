#include "shell/ui/about_dialogs.h"

#include "libnetcomm/netcomm.h"
#include "shell/ui/help.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The communication library's interface version that the program is built for.
constexpr const char* kNetcommVersion = "2.9.1";

QString CompilerText()
{
#if defined(__clang__)
    return QStringLiteral("Clang %1.%2.%3").arg(__clang_major__).arg(__clang_minor__).arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#else
    return QStringLiteral("unknown");
#endif
}
}  // namespace

QString CAbout::BuildText(const AboutInfo& info)
{
    QStringList lines;
    lines << info.title;
    lines << QStringLiteral("Version: ") + info.version;
    lines << QStringLiteral("Compiled: %1, %2")
                 .arg(info.buildDate.isEmpty() ? QStringLiteral(__DATE__) : info.buildDate,
                     info.buildTime.isEmpty() ? QStringLiteral(__TIME__) : info.buildTime);
    lines << info.chartKit;
    lines << (info.pkiVersion.isEmpty() ? QStringLiteral("PKI not initialized")
                                        : QStringLiteral("PKI Version ") + info.pkiVersion);
    lines << QStringLiteral("LIBNETCOMM Version ") + QString::fromLatin1(kNetcommVersion);
    lines << QStringLiteral("TCPCRYPT=1 support: %1").arg(cm_has_kvl_dll() ? "enabled" : "disabled");
    lines << QStringLiteral("Compiler: %1").arg(CompilerText());
    lines << QStringLiteral("Platform: x64");
    QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!info.serverVersion.isEmpty())
        text += QStringLiteral("%1: %2\r\n").arg(QStringLiteral("Server version"), info.serverVersion);
    return text;
}

CAbout::CAbout(const AboutInfo& info, QWidget* parent) : QDialog(parent), m_text(new QPlainTextEdit)
{
    setWindowTitle(QStringLiteral("Program information"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(info.title);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto* notice = new QLabel(info.notice);
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    m_text->setReadOnly(true);
    m_text->setObjectName(QStringLiteral("about_text"));
    m_text->setFont(info.font);
    m_text->setPlainText(QString(BuildText(info)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(title);
    layout->addWidget(notice);
    layout->addWidget(m_text, 1);
    layout->addWidget(buttons);
    AddHelpKey(this, "");
    resize(520, 360);
}

QString CAbout::Text() const { return m_text->toPlainText(); }

CAdminInfo::CAdminInfo(const admin::Notice& notice, const QFont& font, QWidget* parent)
    : QDialog(parent), m_notice(notice), m_edit(new QPlainTextEdit), m_ok(new QPushButton(QStringLiteral("OK")))
{
    setWindowTitle(QStringLiteral("Information"));
    setSizeGripEnabled(true);
    m_edit->setReadOnly(true);
    m_edit->setFont(font);
    m_edit->setPlainText(QString(notice.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    AddHelpKey(this, "hlp_first_steps");
    setMinimumSize(300, 200);
    resize(560, 380);
}

void CAdminInfo::showEvent(QShowEvent* event)
{
    // Showing the notice is what records its stamp.
    admin::RecordShown(m_notice);
    QDialog::showEvent(event);
}
