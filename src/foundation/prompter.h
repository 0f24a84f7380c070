#pragma once
// The one road to the user for every message box, question and file choice. The window layer registers the
// widget implementation; an unattended run keeps the logging one, which writes the box to the log and takes the
// default answer; tests script the answers. Button identifiers keep the values callers compare with (1 OK,
// 2 Cancel, 6 Yes, 7 No, or a custom button's own identifier).

#include <QString>
#include <QStringList>

#include <vector>

enum class MessageIcon { None, Error, Question, Warning, Information };

namespace MessageButton {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
constexpr int TryAgain = 246;  // the custom "Try again" button of failed requests
}  // namespace MessageButton

// Style values as callers pass them: an icon (16 error, 32 question, 48 warning, 64 information) plus a button
// set (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel) plus the default
// button (0, 256 second, 512 third).
namespace MessageStyle {
constexpr int Ok = 0;
constexpr int OkCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int IconError = 16;
constexpr int IconQuestion = 32;
constexpr int IconWarning = 48;
constexpr int IconInformation = 64;
constexpr int DefaultSecond = 256;
constexpr int DefaultThird = 512;
}  // namespace MessageStyle

struct PromptButton {
    int id = MessageButton::Ok;
    QString text;  // empty: the standard text of a standard identifier
};

struct MessageBoxRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    std::vector<PromptButton> buttons;  // in the order shown; never empty
    int defaultButton = MessageButton::Ok;  // an identifier of `buttons`; also the unattended answer
    bool logged = false;  // the prompter writes no log line: the caller logged the text, or it is a question

    // The buttons, icon and default of a style value, with custom buttons after the standard ones.
    static MessageBoxRequest FromStyle(
        const QString& caption, const QString& text, int style, const std::vector<PromptButton>& custom = {});
};

struct FileChoice {
    QString caption;
    QString path;  // the folder, or the file proposed
    QStringList filters;  // "Result documents (*.dat)", ...; empty for all files
    QString defaultSuffix;  // added to a saved name without one
    bool multiple = false;  // open several files
    bool confirmOverwrite = true;  // save: ask before replacing a file
    QString* chosenFilter = nullptr;  // receives the filter the user chose, when given
    QString initialFilter;  // the filter shown first; empty: the first of the list
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // The identifier of the button chosen; closing the box counts as Cancel where there is one.
    virtual int Ask(const MessageBoxRequest& request) = 0;
    // The chosen files, empty when the user cancelled.
    virtual QStringList ChooseOpenFiles(const FileChoice& choice) = 0;
    virtual QString ChooseSaveFile(const FileChoice& choice) = 0;
    virtual QString ChooseFolder(const QString& caption, const QString& folder) = 0;

    // The process's prompter; the logging one until the window layer registers its own.
    static Prompter& Process();
    static void SetProcess(Prompter* prompter);
};

// For runs without a user: boxes go to the log, each answered with its default; file choices are refused.
class LoggingPrompter : public Prompter {
public:
    int Ask(const MessageBoxRequest& request) override;
    QStringList ChooseOpenFiles(const FileChoice& choice) override;
    QString ChooseSaveFile(const FileChoice& choice) override;
    QString ChooseFolder(const QString& caption, const QString& folder) override;
};
