#pragma once
// The three option pages of a netplan display: "Graph options", "Node styles" and "Link styles". One object of
// each serves every netplan display; the dialog loads it with a display before showing it.

#include "config/cfg.h"
#include "options/ui/opt_page_base.h"

// "Graph options" (dialog 211). The dialog itself sets the display and its merged definition, then LoadDisplay
// refills the controls.
class COptNetGraph : public COptPageBase {
    Q_OBJECT
public:
    explicit COptNetGraph(OptContext& context, QWidget* parent = nullptr);
    ~COptNetGraph() override;

    void SetDisplay(const QString& graphId, const CCfg::_DEF::_NETPLAN& definition);
    void LoadDisplay();

    bool Check() override;
    bool IsUnchanged() const override;
    void CommitOriginal() override;
    void Write() override;

private:
    QString m_key;
    CCfg::_DEF::_NETPLAN m_working;
};

// "Node styles" (dialog 209).
class COptNetNode : public COptPageBase {
    Q_OBJECT
public:
    explicit COptNetNode(OptContext& context, QWidget* parent = nullptr);
    ~COptNetNode() override;

    void LoadDisplay(const QString& graphId);

    bool Check() override;
    bool IsUnchanged() const override;
    void CommitOriginal() override;
    void Write() override;

private:
    QString m_key;
};

// "Link styles" (dialog 210).
class COptNetLink : public COptPageBase {
    Q_OBJECT
public:
    explicit COptNetLink(OptContext& context, QWidget* parent = nullptr);
    ~COptNetLink() override;

    void LoadDisplay(const QString& graphId);

    bool Check() override;
    bool IsUnchanged() const override;
    void CommitOriginal() override;
    void Write() override;

private:
    QString m_key;
};
