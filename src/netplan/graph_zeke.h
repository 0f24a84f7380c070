#pragma once
// Zeke's event nets: a row is the dependency of a successor event on another event (by a dependency code
// such as EOJ), a triggering data set, a variable or a program. One node per successor event and per data
// set, variable and program; one link per row, typed by its code. The two kinds only name the columns.

#include "netplan/net_kind.h"

class CNetCtrlGraphZeke : public CNetCtrlKind {
public:
    using CNetCtrlKind::CNetCtrlKind;

    virtual QString GetSubsystemField() const = 0;
    virtual QString GetPredIdField() const = 0;
    virtual QString GetSuccIdField() const = 0;
    virtual QString GetPredProgramField() const = 0;
    virtual QString GetPredVariableField() const = 0;
    virtual QString GetPredDatasetField() const = 0;
    virtual QString GetDependencyField() const = 0;
    virtual QString GetSuccTypeField() const = 0;

protected:
    QStringList RequiredColumns() const override;
    void StartBuild() override;
    bool NodeRow(int row, const CRecordData& record) override;
    bool LinkRow(int row, const CRecordData& record) override;

private:
    // The map and key column of a predecessor that is no event (DSN, VAR, PGM); none for other codes.
    std::pair<NodeMap*, QString> ObjectSide(const QString& code);
    QStringList KeyColumns(const QString& last) const;
    NodeMap m_datasets, m_variables, m_programs, m_events;
};

class CNetCtrlGraphZekeEvent : public CNetCtrlGraphZeke {
public:
    using CNetCtrlGraphZeke::CNetCtrlGraphZeke;
    QString GetSubsystemField() const override { return QStringLiteral("ZE3ZEKSB"); }
    QString GetPredIdField() const override { return QStringLiteral("ZE3PID"); }
    QString GetSuccIdField() const override { return QStringLiteral("ZE3SID"); }
    QString GetPredProgramField() const override { return QStringLiteral("ZE3PPGM"); }
    QString GetPredVariableField() const override { return QStringLiteral("ZE3PVAR"); }
    QString GetPredDatasetField() const override { return QStringLiteral("ZE3PDSN"); }
    QString GetDependencyField() const override { return QStringLiteral("ZE3DEP"); }
    QString GetSuccTypeField() const override { return QStringLiteral("ZE3STYPE"); }
};

class CNetCtrlGraphZekePlan : public CNetCtrlGraphZeke {
public:
    using CNetCtrlGraphZeke::CNetCtrlGraphZeke;
    QString GetSubsystemField() const override { return QStringLiteral("ZE5ZEKSB"); }
    QString GetPredIdField() const override { return QStringLiteral("ZE5PID"); }
    QString GetSuccIdField() const override { return QStringLiteral("ZE5SID"); }
    QString GetPredProgramField() const override { return QStringLiteral("ZE5PPGM"); }
    QString GetPredVariableField() const override { return QStringLiteral("ZE5PVAR"); }
    QString GetPredDatasetField() const override { return QStringLiteral("ZE5PDSN"); }
    QString GetDependencyField() const override { return QStringLiteral("ZE5DEP"); }
    QString GetSuccTypeField() const override { return QStringLiteral("ZE5STYPE"); }
};
