// The image outputs of create_<ext>_file: the kind by the snapshot's display, the size of the image_size
// option, the export through the registered kind, the annotation and the report's image block.
#include "batch/script_pictures.h"

#include "batch/current_row.h"
#include "batch/html_report.h"
#include "batch/run_state.h"
#include "batch/statements.h"

#include "foundation/display_lookup.h"
#include "foundation/image_file.h"
#include "foundation/log.h"
#include "foundation/texts.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

std::map<PictureKind, PictureMaker>& Registry()
{
    static std::map<PictureKind, PictureMaker> makers;
    return makers;
}

struct KindText {
    PictureKind kind;
    const char* option;  // the chart option that selects it
    const char* failure;
    const char* box;
};
const KindText kKinds[] = {
    {PictureKind::Net, "", "failed to create the net control", "imgnet"},
    {PictureKind::Bar, "", "failed to create the bar control", "imgbar"},
    {PictureKind::LineChart, "line_chart", "failed to create the line chart", "imgbar"},
    {PictureKind::PieChart, "pie_chart", "failed to create the pie chart", "imgbar"},
    {PictureKind::VBarChart, "vbar_chart", "failed to create the vertical bar chart", "imgbar"},
    {PictureKind::HBarChart, "hbar_chart", "failed to create the horizontal bar chart", "imgbar"},
};

const KindText& TextOf(PictureKind kind)
{
    return *std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindText& k) { return k.kind == kind; });
}

int Limited(int value) { return std::clamp(value, 100, 6000); }

}  // namespace

int LeadingNumber(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
        ++at;
    const qsizetype digits = at;
    while (at < text.size() && text[at].isDigit())
        ++at;
    if (at == digits)
        return -1;
    return int(std::clamp(text.mid(start, at - start).toLongLong(), -1000000LL, 1000000LL));
}

ScriptImageSize ScriptImageSize::FromOption(const QString& text)
{
    ScriptImageSize size;
    if (text == QLatin1String("auto")) {
        size.automatic = true;
        size.width = 0;
        return size;
    }
    if (text.endsWith(QLatin1Char('%'))) {
        size.percent = LeadingNumber(text.chopped(1));
        return size;
    }
    size.width = Limited(LeadingNumber(text));
    const QStringList parts = CQoTools::Split2List(text, QStringLiteral(","), true);
    if (parts.size() == 1) {
        const int width = LeadingNumber(parts[0]);
        size.chart = QSize(width, int(width * 0.75));
    } else if (parts.size() == 2) {
        auto side = [](const QString& part) {
            const int n = LeadingNumber(part);
            return n < 0 ? 100 : Limited(n);
        };
        size.chart = QSize(side(parts[0]), side(parts[1]));
    }
    return size;
}

void RegisterScriptPicture(PictureKind kind, PictureMaker maker) { Registry()[kind] = std::move(maker); }

const PictureMaker* FindScriptPicture(PictureKind kind)
{
    auto found = Registry().find(kind);
    return found == Registry().end() || !found->second ? nullptr : &found->second;
}

bool CBifCmdCreateFile::WriteImage(CBifData& snapshot, CBifOptionManager& options, CBifFileManager& files)
{
    const CTcpHPTPnl* table = snapshot.GetTPnl();
    QString name = table ? table->DSPL_NAME : QString();
    if (name.isEmpty() && table && m_pParser->DisplayList()) {
        const auto names = m_pParser->DisplayList()->GetDisplayNames();
        auto found = names.find(table->DSPL_ID);
        if (found != names.end())
            name = found->second;
    }
    const int display = table ? CQoTools::GetDisplayKind(name) : 0;
    PictureKind kind = PictureKind::Net;
    QString chartName;
    if (display == CQoTools::DisplayKindTable) {
        const KindText* chart = nullptr;
        for (const KindText& k : kKinds)
            if (*k.option && !options.GetString(QLatin1String(k.option)).isEmpty()) {
                chart = &k;
                break;
            }
        if (!chart) {
            Error(
                QStringLiteral("no chart specified (missing line_chart, pie_chart, vbar_chart or hbar_chart options)"));
            return false;
        }
        kind = chart->kind;
        chartName = options.GetString(QLatin1String(chart->option));
    } else if (display == CQoTools::DisplayKindBarChart) {
        kind = PictureKind::Bar;
    } else if (display != CQoTools::DisplayKindNetplan) {
        Error(QStringLiteral(
            "the active document can't be exported as a graphic file because it doesn't contain graphic data"));
        return false;
    }
    QO_TRACE(QStringLiteral("CBifCmdCreateFile::WriteImage: ") + TextOf(kind).box);

    // Own file: the exporter writes the named file itself, so the file manager lets go of it unwritten.
    const bool own = m_bOpenedHere;
    const QString path = files.File() ? files.File()->Path() : QString();
    QString target = path;
    if (own) {
        files.ReleaseFile();
    } else {
        // The report's folder; a report named without one lies in the current folder.
        target = QFileInfo(path).path();
    }

    // An own file's known picture extension gives its type, so that name and bytes agree; a name of no picture
    // type, and a report's picture, take the statement's. What that type cannot be drawn as (a metafile of a
    // chart or time bar, which are drawn in pixels) becomes PNG, as a format of no writer does at the parse.
    QString extension = m_strFormat;
    if (own && CQoTools::PictureTypeOfPath(path))
        extension = QFileInfo(path).suffix().toLower();
    const bool drawing =
        !CQoTools::IsRasterPicture(CQoTools::PictureTypeOfExtension(extension).value_or(CQoTools::PictureType::Png));
    if (drawing && kind != PictureKind::Net) {
        Warning(QStringLiteral("requested graphic format is not supported, using PNG format instead"));
        extension = QStringLiteral("png");
    }

    const PictureMaker* maker = FindScriptPicture(kind);
    PictureRequest request {*this, snapshot, options, chartName};
    std::unique_ptr<ScriptPicture> picture = maker ? (*maker)(request) : nullptr;
    if (!picture) {
        if (!maker)
            QO_TRACE(QStringLiteral("no picture of this kind is registered"));
        if (!request.reported)
            Error(QLatin1String(TextOf(kind).failure));
        return false;
    }
    const ScriptImageSize size = ScriptImageSize::FromOption(options.GetString(QStringLiteral("image_size")));
    // The exporters trace the file they write, which may be named after a secret of the run: the run's
    // scope masks it, and what the annotation traces after.
    ScriptImage image = picture->Export(extension, target, own, size);
    picture.reset();
    if (image.path.isEmpty()) {
        Error("failed to export the graphic file: " + MaskedWithin(image.message, {path, target}));
        return false;
    }
    const QString annotation = options.GetString(QStringLiteral("annotation"));
    if (!annotation.isEmpty()) {
        AddAnnotation(*this, image.path, annotation, options.GetSet(QStringLiteral("annotation_column_variables")));
        // The block gives the size of the file written, its band included, so that a browser does not squash it.
        const QSize written = QImageReader(image.path).size();
        if (written.isValid()) {
            image.width = written.width();
            image.height = written.height();
        }
    }
    if (own) {
        Message(QStringLiteral("graphic file has been created successfully"));
        return true;
    }
    if (kind != PictureKind::Net && !image.message.isEmpty())
        Warning(MaskedWithin(image.message, {path, target}));
    const QString box = QLatin1String(TextOf(kind).box);
    QString block = HtmlTitleParagraph(snapshot.m_strTitle);
    block += size.percent >= 1 ? QStringLiteral("<div class=\"%1\" style=\"width:%2%;\">\n").arg(box).arg(size.percent)
                               : QStringLiteral("<div class=\"%1\">\n").arg(box);
    const QString source = AttributeEscape(QFileInfo(image.path).fileName());
    if (size.automatic)
        block += QStringLiteral("<img src=\"%1\">").arg(source);
    else if (size.percent < 1)
        block += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">\n")
                     .arg(source)
                     .arg(image.width)
                     .arg(image.height);
    else
        block += QStringLiteral("<img src=\"%1\" style=\"width:100%;\">\n").arg(source);
    block += QStringLiteral("</div>\n");
    ExportFile* report = files.File();
    if (report)
        report->Write(ScriptFileText(block, true));
    if (!report || report->Failed()) {
        Error("failed to write the image block: " + MaskedWithin(report ? report->Error() : path, {path}));
        return false;
    }
    Message(QStringLiteral("graphic file has been created successfully"));
    return true;
}

std::optional<QSize> AnnotatedSize(const QSize& image, const QStringList& lines, const QFontMetrics& metrics)
{
    // What an annotation may add to its picture: 64,000,000 pixels, a quarter of a gigabyte drawn.
    constexpr double kMaxAdded = 64000000.0;
    const double own = double(image.width()) * image.height();
    const double height = image.height() + double(lines.size()) * metrics.height() + 10;
    const double widest = (kMaxAdded + own) / height;
    int width = image.width();
    for (const QString& line : lines) {
        // Measured in parts, and only as far as it may reach: a long line would overrun the font's sums.
        double advance = 0;
        for (qsizetype at = 0; at < line.size() && advance + 20 <= widest; at += 4096)
            advance += metrics.horizontalAdvance(line.mid(at, 4096));
        if (advance + 20 > widest)
            return std::nullopt;
        width = std::max(width, int(advance) + 20);
    }
    if (width * height - own > kMaxAdded)
        return std::nullopt;
    return QSize(width, int(height));
}

bool AddAnnotation(CBifCmd& statement, const QString& path, QString text, const std::set<QString>& columns)
{
    QO_TRACE("Creating annotation: " + statement.MaskedForRun(text));
    if (!columns.empty()) {
        CurrentRow row(*statement.m_pParser);
        if (!row.Available()) {
            statement.Error(QStringLiteral(
                "the current line is not available (no parent scan block found), variables can't be replaced"));
        } else if (!row.Build()) {
            statement.Error(QStringLiteral("failed to get record data of a line, variables can't be replaced"));
        } else {
            for (const QString& name : columns) {
                const CRecordData::CField* field = row.Field(name);
                if (!field) {
                    statement.Error("variable " + statement.MaskedForRun(name) +
                        " can't be replaced because the column was not found in the result set");
                    continue;
                }
                text.replace(QLatin1Char('%') + name + QLatin1Char('%'), field->GetText());
            }
        }
    }
    QImage image;
    if (!CQoTools::ImportImage(path, image)) {
        statement.Error(QStringLiteral("the created image can't be opened for adding an annotation"));
        return false;
    }
    QFont font(QStringLiteral("Consolas"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setWeight(QFont::Normal);
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    font.setPixelSize(qRound(10 * (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0));
    const QFontMetrics metrics(font);
    const QStringList lines = CQoTools::Split2List(text, QStringLiteral("\\n"), true);
    // A picture too large to draw drops the annotation without a message, before anything is drawn.
    const std::optional<QSize> size = AnnotatedSize(image.size(), lines, metrics);
    if (!size) {
        QO_TRACE(QStringLiteral("the annotated picture would be too large: ") + statement.MaskedForRun(path));
        return false;
    }
    const int w = size->width(), h = size->height();
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.drawImage((w - image.width()) / 2, 0, image);
        painter.fillRect(QRect(QPoint(0, image.height() - 1), QPoint(w, h)), QColor(237, 237, 237));
        painter.setFont(font);
        painter.setPen(Qt::black);
        int y = image.height() + 5;
        for (const QString& line : lines) {
            painter.drawText(QRect(10, y, w - 20, h - 5 - y), Qt::AlignLeft | Qt::TextSingleLine, line);
            y += metrics.height();
        }
    }
    image = QImage();
    return CQoTools::ExportImage(picture, path);
}
