#pragma once
// The pictures a script writes of its newest snapshot. Each kind (a net, a time-bar chart, one of the four
// business charts) registers how it builds itself over a snapshot and exports an image; the output statement
// does the rest the same way for all: the size of the image_size option, the own file or a new file in the
// report's folder, the annotation and the report's image block. A kind that is not registered fails with its
// creation error.

#include "foundation/prompter.h"

#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class CBifCmd;
class CBifData;
class CBifOptionManager;
class CCfg;

enum class PictureKind { Net, Bar, LineChart, PieChart, VBarChart, HBarChart };

// What an export wrote: the file (empty when nothing), the size it reports (0 x 0: the picture kept its own
// size) and a text it had to say.
struct ScriptImage {
    QString path;
    int width = 0;
    int height = 0;
    QString message;
};

// The image_size option as the exporters read it.
struct ScriptImageSize {
    bool automatic = false;
    int percent = 0;  // n% (-1 unreadable), else 0
    int width = 1600;  // nets and time bars: 0 for their own size
    QSize chart {1600, 1200};

    static ScriptImageSize FromOption(const QString& text);
};

class ScriptPicture {
public:
    virtual ~ScriptPicture() = default;
    // Writes `target` itself (targetIsFile) or a new file in the folder `target`; the message says why not.
    virtual ScriptImage Export(
        const QString& extension, const QString& target, bool targetIsFile, const ScriptImageSize& size) = 0;
};

// While a batch run builds or exports a picture, the boxes of its control go to the log: no one may have to
// close them.
class LoggedBoxes {
public:
    explicit LoggedBoxes(bool batch) : m_previous(batch ? &Prompter::Process() : nullptr)
    {
        if (m_previous)
            Prompter::SetProcess(&m_logging);
    }
    ~LoggedBoxes()
    {
        if (m_previous)
            Prompter::SetProcess(m_previous);
    }
    LoggedBoxes(const LoggedBoxes&) = delete;
    LoggedBoxes& operator=(const LoggedBoxes&) = delete;

private:
    Prompter* m_previous;
    LoggingPrompter m_logging;
};

struct PictureRequest {
    CBifCmd& statement;  // for reports
    CBifData& snapshot;
    const CBifOptionManager& options;
    QString chartName;  // business charts: the definition named by the chart option
    // Set by a maker whose own error is the statement's only one (a chart that is not stored).
    mutable bool reported = false;
};
// Builds the picture, or gives none after reporting what failed; the kind's creation error follows unless
// the maker set `reported`.
using PictureMaker = std::function<std::unique_ptr<ScriptPicture>(const PictureRequest& request)>;

void RegisterScriptPicture(PictureKind kind, PictureMaker maker);
const PictureMaker* FindScriptPicture(PictureKind kind);

// The leading decimal number as the C library reads it (blanks and a sign allowed); -1 when there is none.
int LeadingNumber(const QString& text);

// Nets of the configuration's netplan definitions.
void RegisterNetPictures(const CCfg& cfg);
// Time-bar charts of the configuration's bar definitions.
void RegisterBarPictures(const CCfg& cfg);
// Business charts of the user's chart definitions.
void RegisterChartPictures(const CCfg& cfg);

// Draws the annotation text (lines split at a written "\n") in a grey band under the image in the file, with
// the current scan row's values put in for the named columns; false when the picture was not saved. The
// trace of the text hides the run's secrets: the annotation statement put them in, not this one.
bool AddAnnotation(CBifCmd& statement, const QString& path, QString text, const std::set<QString>& columns);
// The size of an image with the annotation's lines below it; none when the annotation would add more than
// 64,000,000 pixels, which is refused before anything is drawn.
std::optional<QSize> AnnotatedSize(const QSize& image, const QStringList& lines, const QFontMetrics& metrics);
