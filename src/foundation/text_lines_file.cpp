#include "foundation/text_lines_file.h"

#include "foundation/basekit/safe_file.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "foundation/received_text.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"

#include <QFile>

TextSave WriteTextLines(const QString& path, const QStringList& lines, QString& error)
{
    const int page = CQoTools::TablePageCodePage();
    Tvl::SafeFile file(QFile::encodeName(path).toStdString());
    if (!file.open()) {
        error = QString::fromStdString(file.error());
        return TextSave::NotOpened;
    }
    for (const QString& line : lines) {
        const QByteArray bytes = CStdioFileEx::ToNarrow(line, page) + "\r\n";
        if (!file.write(std::string_view(bytes.constData(), size_t(bytes.size()))))
            break;
    }
    if (file.commit())
        return TextSave::Ok;
    error = QString::fromStdString(file.error());
    return TextSave::WriteFailed;
}

bool SaveTextLines(const QString& path, const QStringList& lines, const QString& failureTrace)
{
    QString error;
    switch (WriteTextLines(path, lines, error)) {
    case TextSave::Ok:
        return true;
    case TextSave::NotOpened:
        CQoTools::MessageBoxError(QStringLiteral("The file can't be opened."));
        return false;
    case TextSave::WriteFailed:
        // A write or close that failed is a failed save, not only a file that could not be opened.
        QO_TRACE(failureTrace + ": " + error);
        CQoTools::MessageBoxError(QStringLiteral("Failed to save the document. Please check the file name."));
        return false;
    }
    return false;
}

QString ChooseTextFileToSave(const QString& name)
{
    FileChoice choice;
    choice.caption = QStringLiteral("Save As");
    choice.path = name + QStringLiteral(".txt");
    choice.filters = {QStringLiteral("TXT file (*.txt)"), QStringLiteral("All files (*.*)")};
    choice.defaultSuffix = QStringLiteral("txt");
    return Prompter::Process().ChooseSaveFile(choice);
}
