#pragma once
// A frame for a view under test: keeps nothing but its command table and the category it was asked to show.

#include "tables/document_payload.h"
#include "toolkit/busy_flag.h"
#include "toolkit/view_host.h"

#include <QWidget>

namespace qorin::test {

// A view of some kind on a document, as far as a frame sees one.
class StubView : public DocumentView {
public:
    StubView(int kind, const void* document) : m_kind(kind), m_document(document) { }
    QWidget* Widget() override { return &m_widget; }
    int Kind() const override { return m_kind; }
    QString Title() const override { return {}; }
    int ObjectNumber() const override { return 0; }
    const void* DocumentIdentity() const override { return m_document; }
    bool HandlesCommand(const QString&) const override { return false; }
    CommandState CommandStatus(const QString&) const override { return {}; }
    void RunCommand(const QString&) override { }

private:
    int m_kind;
    const void* m_document;
    QWidget m_widget;
};

class QuietViewHost : public ViewHost {
public:
    DocumentView* NewDocument(int, std::any) override { return nullptr; }
    DocumentView* AddDocument(std::unique_ptr<DocumentView>) override { return nullptr; }
    void CloseDocument(DocumentView*) override { }
    DocumentView* ActiveDocument() const override { return nullptr; }
    std::vector<DocumentView*> Documents() const override { return {}; }
    DocumentView* FindDocument(int) const override { return nullptr; }
    void SetStatusTexts(const QStringList&) override { }
    void SetStatusPanes(const QStringList&) override { }
    void SetLegend(const std::vector<const legend::CLegendDescriptor*>&) override { }
    void ClearLegend() override { }
    void AddSearchResult(std::unique_ptr<CResultData>) override { }
    void ShowCaptionBar(const QString&, const QString&) override { }
    void HideCaptionBar() override { }
    BusyFlag& Busy() override { return busy; }
    CommandTable& Commands() override { return commands; }
    void ShowRibbonCategory(const QString& name) override { category = name; }

    BusyFlag busy;
    CommandTable commands;
    QString category;
};

// A frame that keeps the documents it is asked to open and its status panes.
class RecordingViewHost : public QuietViewHost {
public:
    struct Opened {
        int kind;
        documents::DocumentPayload payload;
    };
    DocumentView* NewDocument(int kind, std::any payload) override
    {
        opened.push_back({kind, std::any_cast<documents::DocumentPayload>(payload)});
        return nullptr;
    }
    void SetStatusPanes(const QStringList& texts) override { panes = texts; }

    std::vector<Opened> opened;
    QStringList panes;
};

// The recording frame that also shows views and activates one.
class ShowingViewHost : public RecordingViewHost {
public:
    std::vector<DocumentView*> Documents() const override { return shown; }
    void ActivateDocument(DocumentView* view) override { activated = view; }

    std::vector<DocumentView*> shown;
    DocumentView* activated = nullptr;
};

}  // namespace qorin::test
