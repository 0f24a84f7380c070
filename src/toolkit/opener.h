#pragma once
// The one way out of the program to a web page, a help file or another program. Programs start from an
// argument vector, never through a shell, so texts that end up in arguments cannot change what runs.
// There is no desktop handler to rely on, so URLs go to a configurable handler program, and the whole
// opener can be replaced (tests record what would have been opened).

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

struct OpenResult {
    bool ok = false;
    QString error;  // why it failed, for the trace
};

// Why a program that started ended with an error soon after (a launcher that finds no viewer, a browser that
// refuses to run); called on the window thread.
using StartFailure = std::function<void(const QString& why)>;

class Opener {
public:
    virtual ~Opener() = default;
    // A web address or a local file (file: URL) in the user's viewer.
    virtual OpenResult OpenUrl(const QUrl& url) = 0;
    // Starts program with exactly these arguments; the working folder applies to the child only.
    virtual OpenResult StartProgram(
        const QString& program, const QStringList& arguments, const QString& workingFolder = {}) = 0;
    // As OpenUrl and StartProgram, and a program that ends with an error within a few seconds is reported to
    // `failed`; one that runs on is taken to show what it was given. An opener that cannot tell reports nothing.
    virtual OpenResult OpenUrlWatched(const QUrl& url, const StartFailure& /*failed*/) { return OpenUrl(url); }
    virtual OpenResult StartProgramWatched(
        const QString& program, const QStringList& arguments, const StartFailure& /*failed*/)
    {
        return StartProgram(program, arguments);
    }
    // False when no program is there to show URLs.
    virtual bool CanOpenUrls() const { return true; }
    // The program and its leading arguments that the desktop registers for the file's type; empty: none.
    virtual QStringList ProgramFor(const QString& /*file*/) const { return {}; }
};

// Starts detached processes. URLs go to the handler program (by default the first of "xdg-open",
// "gio" with "open", found on the PATH), with the URL as its last argument.
class ProcessOpener : public Opener {
public:
    ProcessOpener();
    // An empty program clears the handler: URLs then fail with a clear error.
    void SetUrlHandler(const QString& program, const QStringList& leadingArguments = {});
    QString UrlHandler() const { return m_handler; }

    OpenResult OpenUrl(const QUrl& url) override { return OpenUrlWatched(url, {}); }
    bool CanOpenUrls() const override { return !m_handler.isEmpty(); }
    QStringList ProgramFor(const QString& file) const override;
    OpenResult StartProgram(
        const QString& program, const QStringList& arguments, const QString& workingFolder = {}) override;
    OpenResult OpenUrlWatched(const QUrl& url, const StartFailure& failed) override;
    // Not detached, so that its end can be seen; nothing ends it, neither the watch's end nor the program's.
    OpenResult StartProgramWatched(
        const QString& program, const QStringList& arguments, const StartFailure& failed) override;

private:
    QString m_handler;
    QStringList m_handlerArguments;
};

// The desktop's default application for a MIME type ("xdg-mime query default"), as the program and the
// arguments of its desktop entry before the file or URL; empty when none is registered or found.
QStringList DefaultApplicationFor(const QString& mimeType);

// The process's opener; a ProcessOpener until one is set.
Opener& TheOpener();
// Takes the opener over; null restores the default.
void SetOpener(std::unique_ptr<Opener> opener);
