#include "toolkit/command_table.h"

#include "toolkit/icons.h"

CommandTable::CommandTable(QObject* parent) : QObject(parent) { }

CommandTable::~CommandTable() = default;

QAction* CommandTable::Add(const CommandSpec& spec)
{
    Entry& entry = m_entries[spec.id];
    entry.spec = spec;
    if (!entry.action) {
        entry.action = new QAction(this);
        entry.action->setObjectName(spec.id);
        const QString id = spec.id;
        connect(entry.action, &QAction::triggered, this, [this, id] { Run(id); });
    }
    QAction* action = entry.action;
    action->setText(spec.label);
    action->setToolTip(spec.toolTip.isEmpty() ? QString(spec.label).remove('&') : spec.toolTip);
    action->setStatusTip(spec.description);
    action->setCheckable(spec.kind != CommandKind::Button);
    if (!spec.icon.isEmpty())
        action->setIcon(Icons::Get(spec.icon));
    if (!spec.shortcut.isEmpty()) {
        action->setShortcut(spec.shortcut);
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    ApplyState(entry, State(spec.id));
    return action;
}

QAction* CommandTable::Action(const QString& id) const
{
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second.action;
}

const CommandSpec* CommandTable::Spec(const QString& id) const
{
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : &it->second.spec;
}

QStringList CommandTable::Ids() const
{
    QStringList ids;
    for (const auto& [id, entry] : m_entries)
        ids << id;
    return ids;
}

void CommandTable::SetHandler(const QString& id, Handler handler)
{
    m_entries[id].handler = std::move(handler);
    if (m_entries[id].action)
        ApplyState(m_entries[id], State(id));
}

void CommandTable::ClearHandler(const QString& id) { SetHandler(id, {}); }

void CommandTable::SetActiveTarget(CommandTarget* target)
{
    m_target = target;
    Refresh(RefreshReason::Activation);
}

CommandState CommandTable::State(const QString& id) const
{
    if (m_target && m_target->HandlesCommand(id))
        return m_target->CommandStatus(id);
    auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second.handler.run)
        return {};
    const Handler& handler = it->second.handler;
    return {!handler.enabled || handler.enabled(), handler.checked && handler.checked()};
}

bool CommandTable::Run(const QString& id)
{
    auto it = m_entries.find(id);
    const CommandState state = State(id);
    if (!state.enabled) {
        // A refused trigger must not leave a check box toggled by the click.
        if (it != m_entries.end())
            ApplyState(it->second, state);
        return false;
    }
    if (m_target && m_target->HandlesCommand(id))
        m_target->RunCommand(id);
    else
        it->second.handler.run();
    emit commandRun(id);
    Refresh(RefreshReason::Other);
    return true;
}

void CommandTable::Refresh(RefreshReason reason)
{
    for (auto& [id, entry] : m_entries)
        if (entry.action)
            ApplyState(entry, State(id));
    emit refreshed(reason);
}

void CommandTable::ApplyState(Entry& entry, const CommandState& state)
{
    entry.action->setEnabled(state.enabled);
    if (entry.action->isCheckable())
        entry.action->setChecked(state.checked);
}
