#pragma once
// Orvel's JCL data-set flow: a row is one DD statement of a job step. Steps become program nodes, their data
// sets data-set nodes (a temporary one per library member, a permanent one per library key), a link runs
// in the direction of the data, and the steps of each job are chained in step order.

#include "netplan/net_kind.h"

class CNetCtrlGraphOrvelDsn : public CNetCtrlKind {
public:
    using CNetCtrlKind::CNetCtrlKind;

    // True when the data flows from the data set into the step.
    static bool IsInputDataSet(const QString& disposition, const QString& ddName, const QString& dataSet);

protected:
    const char* TraceMethod() const override { return "CNetCtrlGraphOrvelDsn::CreateNodesAndLinks"; }
    // The two passes, then the step chains.
    bool CreateNodesAndLinks(TextMeasurer& measurer) override;
    QStringList RequiredColumns() const override;
    void StartBuild() override;
    // The first pass counts the rows of every permanent data set, the second makes nodes and links.
    bool NodeRow(int row, const CRecordData& record) override;
    bool LinkRow(int row, const CRecordData& record) override;
    // Counting shows no progress; the pass that makes nodes and links shows "Creating nodes".
    const QString* PassText(int pass) const override { return pass == 0 ? nullptr : &kCreatingNodes; }

private:
    bool ChainSteps();
    std::map<Key, int> m_usage;
    NodeMap m_programs, m_datasets, m_temporaries;
    std::map<QString, std::map<int, int>> m_steps;  // job -> step number -> program node
};
