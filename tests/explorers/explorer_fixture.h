#pragma once
// An explorer's surroundings under test: the built-in definitions, a document written as cell texts, and a
// host that answers the requests from a script and records what the explorer asked of the view.

#include "explorers/expansion.h"
#include "explorers/explorer.h"
#include "netplan/net_fixture.h"

#include <deque>

namespace qorin::test {

// Answers of a request: columns (name, length) and rows of cell texts, under a graph id.
inline void FillAnswers(protocol::Answers& answers, const QString& graphId,
    const std::vector<std::pair<QString, int>>& columns, const std::vector<QStringList>& rows)
{
    FixtureSource source(graphId);
    for (const auto& [name, length] : columns)
        source.Column(name, length);
    answers.table = std::make_unique<CTcpHPTPnl>(source.header);
    answers.legend = std::make_unique<CTcpHPSayLegend>(source.legend);
    answers.commands = std::make_unique<CTcpHPLnCmd>();
    answers.commands->m_mapCommands[1] = {QStringLiteral("BROWSE"), QStringLiteral("Browse"), 1};
    for (const QStringList& row : rows) {
        source.Row(row);
        answers.rows.push_back(source.rows[source.rows.size() - 1]->Clone());
    }
}

class ExplorerFixtureHost : public ExplorerHost {
public:
    // A scripted answer: fills the answers and says whether the request succeeded.
    using Reply = std::function<bool(protocol::Answers&)>;

    ExplorerFixtureHost() { loaded = config.LoadDef(); }

    const CCfg& Config() const override { return config; }
    bool RunLineCommand(const requests::LineCommand& command, protocol::Answers& answers) override
    {
        commands.push_back(command);
        return Next(answers);
    }
    bool GetData(int display, const QString& criteria, protocol::Answers& answers) override
    {
        this->criteria.push_back(criteria);
        displays.push_back(display);
        return Next(answers);
    }
    bool ShowNet(const CExplorerResult& source, const QString& netClass) override
    {
        shown = &source;
        shownClass = netClass;
        return makes;
    }
    bool ShowGrid(const CExplorerResult& source) override
    {
        shown = &source;
        shownClass = QStringLiteral("grid");
        return makes;
    }
    void ClearControls() override
    {
        shown = nullptr;
        shownClass.clear();
        ++cleared;
    }
    void MarkNetRow(int row) override { marked.push_back(row); }
    void RefreshPanes() override { ++refreshed; }
    void RunDocumentLineCommand(int command, const std::vector<int>& rows) override
    {
        documentCommands.emplace_back(command, rows);
    }
    void RunSourceLineCommand(int command, const std::vector<int>& rows, const ResultSource& source) override
    {
        sourceCommands.emplace_back(command, rows);
        commandSource = &source;
    }
    void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs) override { details.push_back(pairs); }
    void ItemRemoving(ExplorerItem& item) override { removed.push_back(item.text); }

    TempDir dir;
    CCfg config;
    bool loaded = false;
    bool makes = true;
    std::deque<Reply> replies;
    std::vector<requests::LineCommand> commands;
    QStringList criteria;
    std::vector<int> displays;
    const ResultSource* shown = nullptr;
    QString shownClass;
    int cleared = 0;
    int refreshed = 0;
    std::vector<int> marked;
    std::vector<std::pair<int, std::vector<int>>> documentCommands;
    std::vector<std::pair<int, std::vector<int>>> sourceCommands;
    const ResultSource* commandSource = nullptr;
    std::vector<std::vector<std::pair<QString, QString>>> details;
    QStringList removed;

private:
    bool Next(protocol::Answers& answers)
    {
        if (replies.empty()) {
            ADD_FAILURE() << "unscripted request";
            return false;
        }
        Reply reply = std::move(replies.front());
        replies.pop_front();
        return reply(answers);
    }
};

// The texts of an item's children, in order.
inline QStringList Texts(const ExplorerItem& item)
{
    QStringList texts;
    for (const auto& child : item.children)
        texts << child->text;
    return texts;
}

inline ExplorerItem* Child(ExplorerItem& item, const QString& text)
{
    for (const auto& child : item.children)
        if (child->text == text)
            return child.get();
    return nullptr;
}

}  // namespace qorin::test
