#pragma once
// The path through a wizard's pages, free of widgets: the pages' ids in sheet order, the page from which Next
// led to each page, and the history of page records. Next appends a snapshot of the page left and Back drops
// the last one, so the history always holds the pages on the path from the first page to the current one.

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A fault of a page's input: the text shown and the id of the control that gets the focus (0: none). An
// empty text shows nothing (the user declined a question).
struct WizardFault {
    QString text;
    int control = 0;
};
using WizardCheck = std::optional<WizardFault>;

// The data record of one page. Each page owns one and edits it; the history holds snapshots.
struct WizzData {
    explicit WizzData(int pageId) : pageId(pageId) { }
    virtual ~WizzData() = default;
    virtual std::unique_ptr<WizzData> Clone() const = 0;
    int pageId;  // the id of the page that owns the record
};

// The Clone of a record class D.
template <class D> struct WizzRecord : WizzData {
    using WizzData::WizzData;
    std::unique_ptr<WizzData> Clone() const override { return std::make_unique<D>(static_cast<const D&>(*this)); }
};

class WizardPath {
public:
    explicit WizardPath(std::vector<int> pageIds = {});
    void AddPage(int pageId);
    int PageCount() const { return static_cast<int>(m_pageIds.size()); }
    int PageId(int index) const { return m_pageIds.at(index); }
    // The sheet index of the page with that id; -1 with a trace line when no page has it.
    int GetPagePos(int pageId) const;

    int Current() const { return m_current; }
    // The index of the page from which Next led to page `index`; -1 for the first page.
    int Previous(int index) const { return m_previous.at(index); }
    // Makes page `index` current without touching history or previous indices (the first showing).
    void Start(int index = 0) { m_current = index; }

    // Appends a snapshot of `left` and moves to the page `nextPageId`. When no page has that id the snapshot
    // stays, the page does not change and false is returned.
    bool Next(const WizzData& left, int nextPageId);
    // Drops the last snapshot and returns to the previous page; false (and nothing done) on a first page.
    bool Back();
    // The snapshot of the final page, appended on Finish.
    void Finish(const WizzData& last);

    const std::vector<std::unique_ptr<WizzData>>& History() const { return m_history; }
    // The first snapshot of that page, or none.
    const WizzData* Find(int pageId) const;
    template <class D> const D* Find(int pageId) const { return dynamic_cast<const D*>(Find(pageId)); }

private:
    std::vector<int> m_pageIds;
    std::vector<int> m_previous;
    std::vector<std::unique_ptr<WizzData>> m_history;
    int m_current = 0;
};
