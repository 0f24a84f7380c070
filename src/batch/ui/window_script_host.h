#pragma once
// The host of a script run that has windows around it: each request runs on the worker behind a modal
// request dialog with its progress count and Cancel, so the window under it keeps painting. In batch mode
// the server's messages go to the log; otherwise the dialog shows them. The key choice and document windows
// come from the program above, which may leave them out.

#include "batch/script_host.h"

#include <QPointer>
#include <QWidget>

#include <functional>

struct WindowScriptServices {
    // The smart-card key dialog; empty: only a key that the script names can be used.
    std::function<bool(QWidget* parent, int keyType, const QString& keyName, QString& key)> chooseKey;
    // Shows a copy of the snapshot as a document window; empty: the program has no document windows.
    std::function<bool(const CBifData& snapshot)> openDocument;
};

class WindowScriptHost : public ScriptHost {
public:
    WindowScriptHost(QWidget* parent, WindowScriptServices services);

    ScriptLogon& Logon() override { return m_logon; }
    bool RunRequest(const Job& job, protocol::Answers& answers, ERequestStatus& status) override;
    bool ChooseKey(int keyType, const QString& keyName, QString& key) override;
    bool OpenDocument(const CBifData& snapshot) override;

private:
    QPointer<QWidget> m_parent;
    WindowScriptServices m_services;
    ScriptLogon m_logon;
};
