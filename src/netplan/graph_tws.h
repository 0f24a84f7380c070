#pragma once
// Scheduler plans in which a row is one typed dependency: a job or schedule after a job, schedule, file,
// resource or prompt. One node per successor and per file, resource or prompt (a prompt once per waiting
// successor), one link per pair. The two concrete kinds only name the columns of their plan tables.

#include "netplan/net_kind.h"

class CNetCtrlGraphTws : public CNetCtrlKind {
public:
    using CNetCtrlKind::CNetCtrlKind;

    virtual QString GetSysField() const = 0;
    virtual QString GetPredIdField() const = 0;
    virtual QString GetSuccIdField() const = 0;
    virtual QString GetPredCpuField() const = 0;
    virtual QString GetPredNameField() const = 0;
    virtual QString GetPredTextField() const = 0;
    virtual QString GetPredTypeField() const = 0;
    virtual QString GetTypeField() const = 0;

protected:
    QStringList RequiredColumns() const override;
    void StartBuild() override { m_nodes.clear(); }
    bool NodeRow(int row, const CRecordData& record) override;
    bool LinkRow(int row, const CRecordData& record) override;

private:
    // The node kind of a type code on one side, with its key columns; none for another code.
    struct Side {
        QString type;
        QStringList key;
        bool cluster = false;
    };
    std::optional<Side> PredSide(const QString& code) const;
    std::optional<Side> SuccSide(const QString& code, bool asPredecessor) const;
    std::map<QString, NodeMap> m_nodes;  // by node type id
};

class CNetCtrlGraphTwsVrex : public CNetCtrlGraphTws {
public:
    using CNetCtrlGraphTws::CNetCtrlGraphTws;
    QString GetSysField() const override { return QStringLiteral("TWSSYS"); }
    QString GetPredIdField() const override { return QStringLiteral("TWDPREDID"); }
    QString GetSuccIdField() const override { return QStringLiteral("TWDSUCCID"); }
    QString GetPredCpuField() const override { return QStringLiteral("TWDPREDCPU"); }
    QString GetPredNameField() const override { return QStringLiteral("TWDPREDNAME"); }
    QString GetPredTextField() const override { return QStringLiteral("TWDPREDTEXT"); }
    QString GetPredTypeField() const override { return QStringLiteral("TWDPREDTYPE"); }
    QString GetTypeField() const override { return QStringLiteral("TWSTYPE"); }
};

class CNetCtrlGraphTwsKesp : public CNetCtrlGraphTws {
public:
    using CNetCtrlGraphTws::CNetCtrlGraphTws;
    QString GetSysField() const override { return QStringLiteral("TW1SYS"); }
    QString GetPredIdField() const override { return QStringLiteral("TW2PREDID"); }
    QString GetSuccIdField() const override { return QStringLiteral("TW2SUCCID"); }
    QString GetPredCpuField() const override { return QStringLiteral("TW2PREDCPU"); }
    QString GetPredNameField() const override { return QStringLiteral("TW2PREDNAME"); }
    QString GetPredTextField() const override { return QStringLiteral("TW2PREDTEXT"); }
    QString GetPredTypeField() const override { return QStringLiteral("TW2PREDTYPE"); }
    QString GetTypeField() const override { return QStringLiteral("TW1TYPE"); }
};
