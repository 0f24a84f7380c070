#pragma once
// The seam between the window that hosts documents and the views that show them. A view reaches the frame
// only through ViewHost (new document, status panes, legend, result pane, caption bar, busy flag); the frame
// reaches a view only through DocumentView. Views are made by document kind from factories registered at
// start-up, so the frame never names a view class.

#include "toolkit/command_table.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class BusyFlag;
class CResultData;
class QMenu;
class ViewHost;
namespace legend {
class CLegendDescriptor;
}

// Document kinds: the order of the document templates, counted from 1.
enum DocumentKind : int {
    KindTable = 1,
    KindNetplan = 2,
    KindNetplanExplorer = 3,
    KindTableNetplanExplorer = 4,
    KindTimeBar = 5,
    KindLineChart = 6,
    KindPieChart = 7,
    KindBarChart = 8,
    KindScript = 9,
};

class DocumentView : public CommandTarget {
public:
    ~DocumentView() override = default;

    virtual QWidget* Widget() = 0;
    virtual int Kind() const = 0;
    virtual QString Title() const = 0;
    virtual QIcon Icon() const { return {}; }
    // The help topic for F1; empty: none.
    virtual QString HelpTopic() const { return {}; }
    // The ribbon category made active when the view is activated; empty: leave the ribbon as it is.
    virtual QString RibbonCategory() const { return {}; }
    // The framework's save prompt: false keeps the document open.
    virtual bool QueryClose() { return true; }
    // Called when the view becomes the active one (fill the legend and status panes here).
    virtual void Activated() { }
    // The descriptors the legend pane shows for the view, owned by the view; the base has none.
    virtual std::vector<const legend::CLegendDescriptor*> GetLegendColumns() const { return {}; }
    // Hands GetLegendColumns to the legend pane: on activation and after the view has built its contents.
    void UpdateLegend(ViewHost& host) const;
    // What activating a view shows: its ribbon category, these status panes and its legend.
    void ShowActivated(ViewHost& host, const QStringList& panes) const;
    // The number from NextObjectNumber() that search results name it by.
    virtual int ObjectNumber() const = 0;
    // The document the view shows, so that the views of one document find each other; null: none.
    virtual const void* DocumentIdentity() const { return nullptr; }
    // A ribbon menu button of the view's commands is about to open: fill its emptied menu; the base adds nothing.
    virtual void FillRibbonMenu(const QString& /*commandId*/, QMenu& /*menu*/) { }

    // Whether a search-result tab made by the control of that number still belongs to the view: a view that
    // replaces its net answers false for the nets it had before.
    virtual bool OwnsResult(int /*creatorNumber*/) const { return true; }
    // The search-result pane's three hand-backs; the base ignores them.
    virtual void ShowResultObject(int /*id*/, int /*kind*/) { }
    virtual void SelectResultObjects(const std::vector<int>& /*ids*/, int /*kind*/) { }
    virtual void ResultObjectsCommand(const std::vector<int>& /*ids*/, int /*command*/, int /*kind*/) { }
};

class ViewHost {
public:
    virtual ~ViewHost() = default;

    // Makes the view for kind from its registered factory and shows it as the active document. The payload
    // is whatever that kind's factory takes (a document, a result); null when no factory or it refused.
    virtual DocumentView* NewDocument(int kind, std::any payload) = 0;
    // Shows a view that the caller made itself.
    virtual DocumentView* AddDocument(std::unique_ptr<DocumentView> view) = 0;
    virtual void CloseDocument(DocumentView* view) = 0;
    virtual DocumentView* ActiveDocument() const = 0;
    virtual std::vector<DocumentView*> Documents() const = 0;
    virtual DocumentView* FindDocument(int objectNumber) const = 0;
    // Brings a shown view to the front as the active document.
    virtual void ActivateDocument(DocumentView* /*view*/) { }
    // The first view of that kind on the document, or null.
    DocumentView* FindView(const void* document, int kind) const
    {
        for (DocumentView* view : Documents())
            if (document && view->DocumentIdentity() == document && view->Kind() == kind)
                return view;
        return nullptr;
    }

    // The status bar's text panes, replaced as a whole.
    virtual void SetStatusTexts(const QStringList& texts) = 0;
    // The active view's own panes; a text "label##TOOLTIP:details" becomes a button whose menu lists the
    // details' lines.
    virtual void SetStatusPanes(const QStringList& texts) = 0;

    // The legend pane shows copies of these descriptors; a list equal to the one shown changes nothing.
    virtual void SetLegend(const std::vector<const legend::CLegendDescriptor*>& descriptors) = 0;
    virtual void ClearLegend() = 0;

    // A new tab in the search-result pane, which is shown.
    virtual void AddSearchResult(std::unique_ptr<CResultData> result) = 0;

    // The message bar under the ribbon; an empty reload menu offers no "Reload" button.
    virtual void ShowCaptionBar(const QString& text, const QString& reloadMenu) = 0;
    virtual void HideCaptionBar() = 0;

    virtual BusyFlag& Busy() = 0;
    virtual CommandTable& Commands() = 0;
    // Makes a ribbon category active when it is visible.
    virtual void ShowRibbonCategory(const QString& name) = 0;
};

inline void DocumentView::UpdateLegend(ViewHost& host) const { host.SetLegend(GetLegendColumns()); }
inline void DocumentView::ShowActivated(ViewHost& host, const QStringList& panes) const
{
    host.ShowRibbonCategory(RibbonCategory());
    host.SetStatusPanes(panes);
    UpdateLegend(host);
}

// Factories by document kind, registered at start-up.
using ViewFactory = std::function<std::unique_ptr<DocumentView>(ViewHost& host, std::any payload)>;

class ViewRegistry {
public:
    void Register(int kind, ViewFactory factory) { m_factories[kind] = std::move(factory); }
    bool Has(int kind) const { return m_factories.count(kind) > 0; }
    std::unique_ptr<DocumentView> Create(int kind, ViewHost& host, std::any payload) const
    {
        auto it = m_factories.find(kind);
        return it == m_factories.end() ? nullptr : it->second(host, std::move(payload));
    }

private:
    std::map<int, ViewFactory> m_factories;
};
