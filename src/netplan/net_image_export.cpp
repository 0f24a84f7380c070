// The image export of a net, interactive and for scripts.

#include "netplan/net_ctrl.h"
#include "netplan/net_export.h"
#include "netplan/wait_cursor.h"

#include "foundation/files.h"
#include "foundation/image_file.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"

void CNetCtrl::Export()
{
    FileChoice choice;
    choice.caption = QStringLiteral("Export");
    choice.path = QStringLiteral("Export");
    choice.filters = {QStringLiteral("JPG - JPEG (*.jpg)"), QStringLiteral("PNG - Portable Network Graphics (*.png)"),
        QStringLiteral("BMP - Windows Bitmap (*.bmp)"), QStringLiteral("TIF - TIFF (*.tif)"),
        QStringLiteral("WMF - Windows Metafile (*.wmf)"), QStringLiteral("EMF - Windows Enhanced Metafile (*.emf)")};
    choice.defaultSuffix = QStringLiteral("jpg");
    const QString path = Prompter::Process().ChooseSaveFile(choice);
    if (path.isEmpty())
        return;
    const auto format = CQoTools::PictureTypeOfPath(path);
    if (!format) {
        CQoTools::MessageBoxError(CQoTools::kUnsupportedPictureFormat);
        return;
    }
    WaitCursor wait(m_host && m_host->HasWindow());
    QString error;
    if (!netplan::WriteNetImage(
            m_scene, RenderOptions(), *format, netplan::InteractiveImageSize(m_scene.extent.size()), path, error))
        CQoTools::MessageBoxError(error);
}

CNetCtrl::BifExportResult CNetCtrl::BifExport(
    const QString& extension, const QString& target, int width, QString& error, bool targetIsFile)
{
    const auto format = netplan::ScriptImageFormat(extension);
    if (!format) {
        error = CQoTools::kUnsupportedPictureFormat;
        return {};
    }
    const QString path = targetIsFile ? target : CQoTools::GetTempFileName(target, QStringLiteral("net"), extension);
    if (path.isEmpty()) {
        CLog::Process().Trace(QString(), "NetCtrl", "CNetCtrl::BifExport", __LINE__);
        return {};
    }
    const QSize requested = netplan::ScriptImageSize(m_scene.extent.size(), width);
    const QSize size = requested.isEmpty() ? netplan::OwnImageSize(m_scene.extent.size()) : requested;
    if (!netplan::WriteNetImage(m_scene, RenderOptions(), *format, size, path, error))
        return {};
    if (requested.isEmpty())
        return {path, 0, 0};
    return {path, requested.width(), requested.height()};
}
