#pragma once
// What an explorer fetched for one item, as a result source that a net or grid reads in place: a category's
// line-command answer (its expansion) or a job's flow records. The item owns it; controls only point to it.

#include "conversation/protocol.h"
#include "tables/result_source.h"

#include <map>
#include <memory>

struct ExplorerItem;

class CExplorerResult : public ResultSource {
public:
    // Takes the line commands, description, legend and rows out of the answers.
    CExplorerResult(protocol::Answers& answers, int version);
    const CTcpHPTPnl* GetTPnl() const override { return m_table.get(); }
    const CTcpHPSayLegend* GetLegend() const override { return m_legend.get(); }
    const CTcpHPLnCmd* GetLnCmd() const override { return m_commands.get(); }
    const SharedRows& GetLines() const override { return m_rows; }
    int GetDisplayVersion() const override { return m_version; }
    // What new documents made of it carry in parentheses behind the document title.
    virtual QString Label() const = 0;

protected:
    std::unique_ptr<CTcpHPLnCmd> m_commands;
    std::unique_ptr<CTcpHPTPnl> m_table;
    std::unique_ptr<CTcpHPSayLegend> m_legend;
    SharedRows m_rows;
    int m_version;
};

// A category's answer. Its rows are read with the column names of the category's definition.
class CExplorerExpansion : public CExplorerResult {
public:
    CExplorerExpansion(protocol::Answers& answers, int version, std::map<int, QString> columns,
        const ExplorerItem* owner, const QString& name);
    const std::map<int, QString>& Columns() const { return m_columns; }
    const ExplorerItem* Owner() const { return m_owner; }
    QString Label() const override { return m_name; }

private:
    std::map<int, QString> m_columns;
    const ExplorerItem* m_owner;
    QString m_name;
};
