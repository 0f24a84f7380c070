#pragma once
// An opener that starts nothing: it writes down the addresses and programs it was asked for, and names a
// registered program of its own for every file type.

#include "toolkit/opener.h"

namespace qorin::test {

class RecordingOpener : public Opener {
public:
    OpenResult OpenUrl(const QUrl& url) override { return urls << url.toString(), OpenResult {true, {}}; }
    OpenResult StartProgram(const QString& program, const QStringList& arguments, const QString&) override
    {
        started << QStringList {program} + arguments;
        return {starts, starts ? QString() : QStringLiteral("cannot start")};
    }
    QStringList ProgramFor(const QString&) const override { return registered; }

    QStringList urls;
    QList<QStringList> started;  // program, then its arguments
    QStringList registered {QStringLiteral("browser"), QStringLiteral("--new-window")};
    bool starts = true;
};

// Puts a recorder in place of the process's opener for its lifetime.
struct OpenerRecording {
    OpenerRecording()
    {
        auto owned = std::make_unique<RecordingOpener>();
        opener = owned.get();
        SetOpener(std::move(owned));
    }
    ~OpenerRecording() { SetOpener(nullptr); }
    RecordingOpener* opener;
};

}  // namespace qorin::test
