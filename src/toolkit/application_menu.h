#pragma once
// The menu behind the ribbon's "File" button: a column of large commands, some with a drop-down of
// sub-commands, and beside it the list of recent documents. Keys: a command's mnemonic runs it, its
// drop-down key opens the drop-down, arrows move, Escape closes.

#include <QFrame>
#include <QStringList>

#include <functional>
#include <map>

class CommandTable;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

class ApplicationMenu : public QFrame {
    Q_OBJECT
public:
    ApplicationMenu(CommandTable& commands, QWidget* parent);

    QToolButton* AddCommand(const QString& commandId);
    // A command with a drop-down: the drop-down starts with a label, then the sub-commands with their
    // descriptions. dropKey opens the drop-down.
    QToolButton* AddSplitCommand(
        const QString& commandId, const QString& dropKey, const QString& dropLabel, const QStringList& subCommands);
    void AddSeparator();

    void SetRecentTitle(const QString& title);
    void SetRecentDocuments(const QStringList& paths);
    QStringList RecentDocuments() const { return m_recent; }

    void Popup(const QPoint& global);
    QMenu* DropDown(const QString& commandId) const;
    QList<QToolButton*> Buttons() const { return m_buttons; }

signals:
    void recentDocumentChosen(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* MakeButton(const QString& commandId);
    CommandTable& m_commands;
    QVBoxLayout* m_left;
    QVBoxLayout* m_recentList;
    QLabel* m_recentTitle;
    QStringList m_recent;
    QList<QToolButton*> m_buttons;
    std::map<QToolButton*, QString> m_dropKeys;
};
