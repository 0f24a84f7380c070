#pragma once
// The three option pages of a netplan display: "Graph options", "Node styles" and "Link styles". One object of
// each serves every netplan display; the dialog loads it with a display before showing it.

#include "config/cfg.h"
#include "options/ui/opt_page_base.h"

#include <memory>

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

    const CCfg::_DEF::_NETPLAN& Working() const { return m_working; }

private:
    struct Controls;
    void Fill();
    void FollowRules();
    bool Fail(const QString& text, QWidget* focus);
    CCfg::_DEF::_NETPLAN::_CLUSTER_FORMAT* SelectedLevel();
    void LevelChosen();
    void ClusterColourChosen(int which, int index);
    void ClusterFontChanged();
    void BundlingClicked();
    void ResetClicked();

    QString m_key;
    CCfg::_DEF::_NETPLAN m_working;
    CCfg::_DEF::_NETPLAN m_snapshot;
    bool m_locked = false;
    std::unique_ptr<Controls> m_ui;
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

    const CCfg::_DEF::_NETPLAN& Working() const { return m_working; }

private:
    struct Controls;
    void FillList();
    CCfg::_DEF::_NETPLAN::_NODE* Selected();
    void ShowSelected();
    void FollowAuto();
    void Changed();
    void ColourChosen(int which, int index);
    void AutoClicked();
    void StepWidth(int step);
    void FontClicked();
    void AddClicked();
    void RemoveClicked();
    void EditClicked();
    void ResetClicked();

    QString m_key;
    CCfg::_DEF::_NETPLAN m_working;
    CCfg::_DEF::_NETPLAN m_snapshot;
    const CCfg::_UNIVERSAL_NETPLAN* m_names = nullptr;
    bool m_locked = false;
    std::unique_ptr<Controls> m_ui;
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

    const CCfg::_DEF::_NETPLAN& Working() const { return m_working; }

private:
    struct Controls;
    void FillList();
    CCfg::_DEF::_NETPLAN::_LINK* Selected();
    void ShowSelected();
    void ShowSample();
    void FollowAnnotation();
    void ColourChosen(int which, int index);
    void AnnotationClicked();
    void FontClicked();
    void AddClicked();
    void RemoveClicked();
    void SampleMoved();
    void ResetClicked();

    QString m_key;
    CCfg::_DEF::_NETPLAN m_working;
    CCfg::_DEF::_NETPLAN m_snapshot;
    const CCfg::_UNIVERSAL_NETPLAN* m_names = nullptr;
    CCfg::_DEF::_NETPLAN::_NODE m_sample;
    bool m_locked = false;
    std::unique_ptr<Controls> m_ui;
};
