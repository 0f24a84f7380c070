#pragma once
// The program as a view sees it, without a main frame: it keeps what the view asks of it.

#include "config/cfg.h"
#include "conversation/requests.h"
#include "tables/document.h"
#include "tables/program_services.h"

#include <QPrinter>

namespace qorin::test {

class FakeProgramServices : public ProgramServices {
public:
    struct Opened {
        int kind;
        QString title;
        documents::DocumentPayload payload;
    };
    struct DepRequest {
        QString title, graphId;
        int predLevel, succLevel;
        QStringList keys;
    };

    void RunLineCommand(
        const requests::LineCommand& command, const QString& title, const QString& header, QWidget*) override
    {
        lineCommands.push_back(command);
        lineCommandTitles << title + QLatin1Char('|') + header;
    }
    void RunDepByLevel(const QString& title, const QString& graphId, int predLevel, int succLevel,
        const QStringList& keys, QWidget*) override
    {
        depRequests.push_back({title, graphId, predLevel, succLevel, keys});
    }
    Rerun RerunSearch(int, const CSearchRequest&, int, int, QWidget*) override { return Rerun::Done; }
    DocumentView* CreateDocument(int kind, const QString& title, documents::DocumentPayload payload) override
    {
        opened.push_back({kind, title, std::move(payload)});
        return nullptr;
    }
    DocumentView* CreateDocumentFromData(int kind, const QString& title, DocumentParts) override
    {
        opened.push_back({kind, title, {}});
        return nullptr;
    }
    const CTcpHPSayVersion* ServerVersion() const override { return nullptr; }
    bool Connected() const override { return false; }
    CTcp* Connection() const override { return nullptr; }
    void PublishSession() override { ++published; }
    CCfg& Config() override { return cfg; }
    QPrinter& Printer() override { return printer; }
    QPrintDialog* GetPrintDialog(QWidget*) override { return nullptr; }
    void ShowHelp(const QString& topic) override { helpTopics << topic; }
    void ShowStatistics(const CQorinDocTab&, QWidget*) override { }
    void ShowRowDetails(const CQorinDocTab&, int row, QWidget*) override { detailRows.push_back(row); }
    void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs, QWidget*) override { details = pairs; }

    CCfg cfg;
    QPrinter printer;
    std::vector<requests::LineCommand> lineCommands;
    QStringList lineCommandTitles;
    std::vector<DepRequest> depRequests;
    std::vector<Opened> opened;
    int published = 0;
    QStringList helpTopics;
    std::vector<int> detailRows;
    std::vector<std::pair<QString, QString>> details;
};

}  // namespace qorin::test
