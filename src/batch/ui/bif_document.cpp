#include "batch/ui/bif_document.h"

#include "conversation/answers.h"
#include "foundation/basekit/safe_file.h"
#include "foundation/whole_file.h"

#include <QFile>

bool CQorinDocBif::Load(const QString& path)
{
    m_strText.clear();
    QString error;
    const std::optional<QByteArray> bytes = CQoTools::ReadWholeFile(path, CQoTools::FileOrigin::Named, error);
    if (!bytes)
        return false;
    m_strText = DecodeAnsi(*bytes);
    m_strText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_strPath = path;
    return true;
}

bool CQorinDocBif::Save(const QString& path, const QString& text, QString& error)
{
    std::string reason;
    const QByteArray bytes = EncodeAnsi(QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    if (!Tvl::SafeFile::write_all(
            path.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())), &reason)) {
        error = QString::fromStdString(reason);
        return false;
    }
    m_strPath = path;
    m_strText = text;
    return true;
}

QString CQorinDocBif::PlainTitle(QString title)
{
    while (title.endsWith(QLatin1Char('*')))
        title.chop(1);
    while (!title.isEmpty() && title.back().isSpace())
        title.chop(1);
    return title;
}

void CQorinDocBif::SetModifiedFlag(bool modified)
{
    m_strTitle = PlainTitle(m_strTitle);
    if (modified)
        m_strTitle += QStringLiteral(" *");
    m_modified = modified;
}
