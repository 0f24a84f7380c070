#include "explorers/expansion.h"

CExplorerResult::CExplorerResult(protocol::Answers& answers, int version)
    : m_commands(std::move(answers.commands)),
      m_table(std::move(answers.table)),
      m_legend(std::move(answers.legend)),
      m_rows(std::move(answers.rows)),
      m_version(version)
{
    if (!m_table)
        m_table = std::make_unique<CTcpHPTPnl>();
    if (!m_legend)
        m_legend = std::make_unique<CTcpHPSayLegend>();
}

CExplorerExpansion::CExplorerExpansion(protocol::Answers& answers, int version, std::map<int, QString> columns,
    const ExplorerItem* owner, const QString& name)
    : CExplorerResult(answers, version), m_columns(std::move(columns)), m_owner(owner), m_name(name)
{
}
