#pragma once
// What a view asks of the program beyond its frame: the server requests that open new documents, the
// session, the configuration, the printer and the program's dialogs. The main frame and the application
// answer it; a view holds it beside its ViewHost and never sees either of them.

#include "tables/document_payload.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class CCfg;
class CQorinDocTab;
class CSearchRequest;
class CTcp;
class CTcpHPSayVersion;
class DocumentView;
class QPrintDialog;
class QPrinter;
class QWidget;
struct DocumentParts;
namespace requests {
struct LineCommand;
}

class ProgramServices {
public:
    virtual ~ProgramServices() = default;

    // A line command on rows of a document; the answer opens as a browse window or a new document titled
    // `title`. `header` is the view's table header, which names the source language. A null parent stands
    // for the main window.
    virtual void RunLineCommand(
        const requests::LineCommand& command, const QString& title, const QString& header, QWidget* parent) = 0;
    // A net's request for the predecessors and successors of a node by levels.
    virtual void RunDepByLevel(const QString& title, const QString& graphId, int predLevel, int succLevel,
        const QStringList& keys, QWidget* parent) = 0;
    // A changed SQL sent once: display 0 sends free SQL. TryAgain: the user wants the console back. `kind` is a
    // display kind, as CreateDocument takes it.
    enum class Rerun { Done, TryAgain };
    virtual Rerun RerunSearch(int display, const CSearchRequest& request, int kind, int version, QWidget* parent) = 0;
    // New documents, logged and kept like any other.
    virtual DocumentView* CreateDocument(int kind, const QString& title, documents::DocumentPayload payload) = 0;
    virtual DocumentView* CreateDocumentFromData(int kind, const QString& title, DocumentParts parts) = 0;

    // The logon's server version; null while not connected.
    virtual const CTcpHPSayVersion* ServerVersion() const = 0;
    virtual bool Connected() const = 0;
    // The session's connection for a view's own requests; null while not connected.
    virtual CTcp* Connection() const = 0;
    // Makes the session known to the selection dialogs (the SQL console) before one opens.
    virtual void PublishSession() = 0;

    virtual CCfg& Config() = 0;
    // The application's printer, and the print dialog that asks for it; no dialog when the user cancelled.
    virtual QPrinter& Printer() = 0;
    virtual QPrintDialog* GetPrintDialog(QWidget* parent) = 0;

    virtual void ShowHelp(const QString& topic) = 0;
    virtual void ShowStatistics(const CQorinDocTab& document, QWidget* parent) = 0;
    // The details dialog of one document row, or of given name and value pairs.
    virtual void ShowRowDetails(const CQorinDocTab& document, int row, QWidget* parent) = 0;
    virtual void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs, QWidget* parent) = 0;
};
