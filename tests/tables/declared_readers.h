#pragma once
// An XML or HTML export read by readers that are not ours, each by the encoding that the file declares:
// xmllint (libxml2 and iconv), which must find it well-formed, and Python's codec of the name, strictly. Each
// gives the document's text with its references resolved (HTML's no-break spaces, which the writer puts for
// blanks, as blanks), empty when it refuses the file.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace qorin::test {

inline QString ProcessText(const QString& program, const QStringList& arguments, QString& error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        error += program + ": " + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    const QByteArray complaints = process.readAllStandardError();
    if (!complaints.isEmpty())
        error += program + ": " + QString::fromUtf8(complaints);
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct DeclaredReadings {
    QString xmllint;  // the text and, for XML, the attributes
    QString python;
    QString error;  // what a reader said
};

inline DeclaredReadings ReadDeclared(const std::string& path, bool html)
{
    DeclaredReadings read;
    const QString file = QString::fromStdString(path);
    const QStringList mode = html ? QStringList {"--html"} : QStringList {};
    read.xmllint = ProcessText("xmllint", mode + QStringList {"--xpath", "string(/)", file}, read.error);
    if (!html)
        read.xmllint += ProcessText("xmllint", {"--xpath", "//@*", file}, read.error);
    // Debian's interpreter, which has the packages of packages.txt.
    const QString json = ProcessText("/usr/bin/python3", {QORIN_READ_EXPORTS, "declared", file}, read.error);
    read.python = QJsonDocument::fromJson(json.toUtf8()).object().value("text").toString();
    if (html) {
        read.xmllint.replace(QChar(0xA0), QLatin1Char(' '));
        read.python.replace(QChar(0xA0), QLatin1Char(' '));
    }
    return read;
}

}  // namespace qorin::test
