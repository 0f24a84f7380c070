#include "wizards/wizard_path.h"

#include "foundation/log.h"

#include <QString>

WizardPath::WizardPath(std::vector<int> pageIds)
{
    for (int id : pageIds)
        AddPage(id);
}

void WizardPath::AddPage(int pageId)
{
    m_pageIds.push_back(pageId);
    m_previous.push_back(-1);
}

int WizardPath::GetPagePos(int pageId) const
{
    for (int at = 0; at < PageCount(); ++at)
        if (m_pageIds[at] == pageId)
            return at;
    CLog::Process().Trace(
        QStringLiteral("page not found: %1").arg(pageId), __FILE__, "CWizzChartSheetBase::GetPagePos", __LINE__);
    return -1;
}

bool WizardPath::Next(const WizzData& left, int nextPageId)
{
    m_history.push_back(left.Clone());
    const int from = m_current;
    const int to = GetPagePos(nextPageId);
    if (to < 0)
        return false;
    m_current = to;
    m_previous[to] = from;
    return true;
}

bool WizardPath::Back()
{
    const int previous = m_previous.at(m_current);
    if (previous < 0)
        return false;
    if (!m_history.empty())
        m_history.pop_back();
    m_current = previous;
    return true;
}

void WizardPath::Finish(const WizzData& last) { m_history.push_back(last.Clone()); }

const WizzData* WizardPath::Find(int pageId) const
{
    for (const auto& record : m_history)
        if (record->pageId == pageId)
            return record.get();
    return nullptr;
}
