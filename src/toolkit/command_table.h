#pragma once
// One table of the window's commands. Each command is a QAction that ribbons, menus and shortcuts share;
// whether it is enabled or checked is decided by rules, first those of the active view, then the frame's.
// Qt has no idle loop for this, so the table is refreshed when something a rule reads changes: the active
// view, its selection, the connection or the busy flag. Running re-checks the rule, so a stale action
// cannot start a command that has become refused.

#include <QAction>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

enum class CommandKind { Button, Check, Radio };

struct CommandSpec {
    QString id;  // the command's name, e.g. "ID_LOGON"
    QString label;  // "Logon"; may hold "&" for a mnemonic
    QString keyTip;  // the key that selects it from the ribbon's key tips; may be empty
    QString description;  // status-bar text
    QString toolTip;  // empty: the label
    QString icon;  // name in the icon set; empty: none
    CommandKind kind = CommandKind::Button;
    QKeySequence shortcut = {};
};

struct CommandState {
    bool enabled = false;
    bool checked = false;
};

// A view (or any object with commands of its own) that the table routes to while it is active.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool HandlesCommand(const QString& id) const = 0;
    virtual CommandState CommandStatus(const QString& id) const = 0;
    virtual void RunCommand(const QString& id) = 0;
};

enum class RefreshReason { Activation, Selection, Connection, Busy, Other };

class CommandTable : public QObject {
    Q_OBJECT
public:
    explicit CommandTable(QObject* parent = nullptr);
    ~CommandTable() override;

    // Adds a command; a second spec with the same id replaces the texts and keeps the action.
    QAction* Add(const CommandSpec& spec);
    QAction* Action(const QString& id) const;
    const CommandSpec* Spec(const QString& id) const;
    QStringList Ids() const;

    // The frame's own handling of a command. A command nobody handles stays disabled.
    struct Handler {
        std::function<void()> run;
        std::function<bool()> enabled;  // empty: always enabled
        std::function<bool()> checked;  // empty: never checked
    };
    void SetHandler(const QString& id, Handler handler);
    void ClearHandler(const QString& id);

    // The active view; commands it handles go to it before the frame's handlers. Refreshes the table.
    void SetActiveTarget(CommandTarget* target);
    CommandTarget* ActiveTarget() const { return m_target; }

    CommandState State(const QString& id) const;
    // Runs the command when its rule allows it now; false when it was refused.
    bool Run(const QString& id);
    void Refresh(RefreshReason reason = RefreshReason::Other);

signals:
    void refreshed(RefreshReason reason);
    void commandRun(const QString& id);

private:
    struct Entry {
        CommandSpec spec;
        QAction* action = nullptr;
        Handler handler;
    };
    void ApplyState(Entry& entry, const CommandState& state);
    std::map<QString, Entry> m_entries;
    CommandTarget* m_target = nullptr;
};
