#pragma once
// How results become documents: the answers a request dialog collected are moved into a new result document
// (what moves depends on the road that asked), and the document travels to the view factory of its kind as
// a DocumentPayload. Also the rules that pick the kind and sort the files dropped or named at start.

#include "conversation/protocol.h"
#include "conversation/requests.h"
#include "tables/document.h"
#include "tables/document_payload.h"

#include <QString>
#include <QStringList>

#include <any>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace documents {

enum class Road { Display, LineCommand, Dependency };

// Moves the parts of the answers into a new document: table description, line commands, legend and rows
// always; the SQL text and a request copy for a display or free-SQL result; the line-command context for a
// line-command result. Display version and SQL flag as the road says. The answers keep what was not moved.
std::shared_ptr<CQorinDocTab> FromAnswers(protocol::Answers& answers, Road road, int version, int sqlFlag,
    const CSearchRequest* request, const requests::LineCommand* command);

// The document kind of a display kind: the same number, but default_view "T" opens the graphic kinds (2 to 5)
// as tables.
int KindForView(int kind, QChar defaultView);
// A result that was cut shows this in the caption bar.
QString MoreRecordsText();

// The file filters of the document templates in their order, as File > Open offers them.
QStringList TemplateFilters();

// The files to open, in the set's order: documents (".dat" in any case, longer than the extension) first,
// then scripts (".bif"); the rest is ignored.
struct OpenPlan {
    QStringList documents;
    QStringList scripts;
};
OpenPlan PlanOpenFiles(const std::set<QString>& files);

// The script variables of the command line that go into the set "BIF_CMD_LINE_VARS": all but the names
// longer than five characters that begin, in any case, with "#BIF_".
std::map<QString, QString> CommandLineVariables(const std::map<QString, QString>& variables);

// The recent-documents list after opening path: it moves to the front, once, and the list keeps `keep` entries.
QStringList AddRecentDocument(QStringList list, const QString& path, int keep = 10);

}  // namespace documents
