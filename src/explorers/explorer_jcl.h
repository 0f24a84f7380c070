#pragma once
// The JCL explorer: the document's rows (one data set of one DD statement of a job each) as a tree of jobs,
// their job-level DD statements and steps, the steps' DD statements and the data sets. "Create Netplan" on a
// job or step fetches its flow records once and draws them as the data-flow net.

#include "explorers/explorer.h"

class CJclNetData;

class CExplorerJcl : public CExplorer {
public:
    // Item kinds.
    enum Kind { kClient = 1, kEnvironment, kLibrary, kJob, kJobDd, kStep, kDataSet, kStepDd };

    CExplorerJcl(ExplorerHost& host, const ResultSource& document);

    void InitAll() override;
    bool HandleDblClk(ExplorerItem& item) override;
    ExplorerMenu MenuFor(const ExplorerItem& item) const override;
    void HandleMenuCommand(ExplorerItem& item, int command) override;

    const CCfg::_DEF::_NETPLAN_EXPLORER& Definition() const { return m_def; }
    // "NAME    /DISP"; the name alone when the disposition is empty.
    static QString GetDDText(const QString& name, const QString& disposition);
    // Field name -> position of the explorer's net definition; empty (box 274) without one.
    std::map<QString, int> GetFlowFieldNumbers() const;
    // The flow records of a job or step, or none.
    std::unique_ptr<CJclNetData> GetNetplanData(const ExplorerItem& item);
    // Draws the data flow of a job or step, fetching it when the item has none yet.
    void ShowNet(ExplorerItem& item);

private:
    CCfg::_DEF::_NETPLAN_EXPLORER m_def;
};
