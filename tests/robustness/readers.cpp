// One line per reader of outside text. A reader swallows the errors it is meant to give; anything else
// escaping is a fault.

#include "support/mutation.h"

using qorin::test::mutation_samples;

#include "libnetcomm/libvanta/ini.h"
#include "libnetcomm/libvanta/xml.h"

#include <string>

QORIN_MUTATION_READER(vanta_ini,
    mutation_samples("vanta_ini", {"[s]\na = 'x y' # n\nb=\"q\"\"q\" ; c\n[t]\nk=1\nk=2\n"}),
    [](std::string_view text) { Ini(".", Ini::duplicate_error).load(std::string(text).c_str()); });
QORIN_MUTATION_READER(vanta_xml,
    mutation_samples("vanta_xml",
        {"<?xml version='1.0'?><talvora><!-- a > b --><logger maxMsgLength='99'>"
         "<target formatter='line' sender='test' level='5' include='type;msgNr'>"
         "<line fileLength='3'/></target></logger><x v='a&lt;b'>t</x></talvora>"}),
    [](std::string_view text) { Xml::ConfigDocument("string", "prog").load(std::string(text).c_str()); });

#include "foundation/date_input.h"
#include "foundation/dates.h"

QORIN_MUTATION_READER(dates, mutation_samples("dates", {"29.2.2024", "2024-03-05 07:08:09", "TODAY-12:00", "*.2.*"}),
    [](std::string_view bytes) {
        const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        for (unsigned type : {4u, 5u, 6u, 7u, 11u, 14u, 101u, 105u}) {
            QString input = text, value;
            int digits = 0;
            CQoTools::ParseDateInput(input, value, digits, 8, type, true);
        }
        int date = 0, time = 0, fraction = 0;
        CQoTools::Str2Timestamp(text, date, time, fraction);
        CQoTools::Str2HHMMSS(text, time);
    });

#include "conversation/protocol.h"
#include "session.h"

// A turn of answers, one record a line, as the client collects them.
QORIN_MUTATION_READER(answers, mutation_samples("answers"), [](std::string_view text) {
    protocol::Answers answers;
    QString error;
    for (const QByteArray& record : QByteArray(text.data(), static_cast<qsizetype>(text.size())).split('\n'))
        protocol::AddAnswer(answers, record, error);
});
// Requests as the stand-in reads them, and the criteria texts it turns into bound SQL.
QORIN_MUTATION_READER(requests, mutation_samples("requests"), [](std::string_view text) {
    standin::SiteDisplay display;
    display.columns.push_back({"JOBNAME", 4, 8, 0, 1, true, 1, "Job"});
    display.columns.push_back({"APP", 4, 3, 0, 1, true, 9, "App"});
    for (const QByteArray& record : QByteArray(text.data(), static_cast<qsizetype>(text.size())).split('\n')) {
        auto request = protocol::ParseRequest({record});
        standin::Session::Where where;
        QString error;
        if (request)
            standin::Session::CriteriaWhere(display, request->criteria, where, error);
        standin::Session::FieldNumberWhere(display, record, where, error);
    }
});

#include "tables/document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// A document file as the program opens it.
QORIN_MUTATION_READER(dat, mutation_samples("dat"), [](std::string_view text) {
    const QString path =
        QDir::tempPath() + QStringLiteral("/qorin-mutation-%1.dat").arg(QCoreApplication::applicationPid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(text.data(), qint64(text.size()));
    file.close();
    DocumentParts parts;
    QString error;
    CQorinDocTab::ParseDocument(path, parts, error);
    QFile::remove(path);
});
