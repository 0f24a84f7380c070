#pragma once
// A small frame with a few commands and a view that handles some of them, shared by the window tests.

#include "toolkit/busy_flag.h"
#include "toolkit/frame_window.h"
#include "toolkit/result_data.h"
#include "toolkit/view_host.h"

#include <QLabel>
#include <QMenu>

#include <set>

class TestView : public DocumentView {
public:
    explicit TestView(QString title, std::set<QString> handled = {"ID_COPY"})
        : m_widget(new QLabel(title)),
          m_title(std::move(title)),
          m_handled(std::move(handled)),
          m_number(NextObjectNumber())
    {
    }
    ~TestView() override = default;

    QWidget* Widget() override { return m_widget; }
    int Kind() const override { return KindTable; }
    QString Title() const override { return m_title; }
    QString RibbonCategory() const override { return QStringLiteral("Table"); }
    bool QueryClose() override { return allowClose; }
    int ObjectNumber() const override { return m_number; }
    bool HandlesCommand(const QString& id) const override { return m_handled.count(id) > 0; }
    CommandState CommandStatus(const QString&) const override { return {hasSelection, false}; }
    void RunCommand(const QString& id) override { ran << id; }
    void FillRibbonMenu(const QString& id, QMenu& menu) override { menu.addMenu(id)->addAction(m_title); }

    bool hasSelection = true;
    bool allowClose = true;
    QStringList ran;

private:
    QWidget* m_widget;
    QString m_title;
    std::set<QString> m_handled;
    int m_number;
};
