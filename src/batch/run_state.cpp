#include "batch/run_state.h"

#include "tables/cell_text.h"

#include "foundation/files.h"
#include "foundation/log.h"

#include <QDir>
#include <QFileInfo>

const SharedRows CBifData::s_noRows;

std::unique_ptr<CBifData> CBifData::Clone() const
{
    auto copy = std::make_unique<CBifData>();
    copy->m_mapLoadInfo = m_mapLoadInfo;
    copy->m_nDisplayVersion = m_nDisplayVersion;
    copy->m_strTitle = m_strTitle;
    auto clone = [](const auto& part) {
        using T = typename std::decay_t<decltype(part)>::element_type;
        return part ? std::make_unique<T>(*part) : nullptr;
    };
    copy->m_pTcpHPTPnl = clone(m_pTcpHPTPnl);
    copy->m_pTcpHPLnCmd = clone(m_pTcpHPLnCmd);
    copy->m_pTcpHPSayLegend = clone(m_pTcpHPSayLegend);
    copy->m_pTcpHPResultSql = clone(m_pTcpHPResultSql);
    copy->m_pTcpHPSayBrowseDsn = clone(m_pTcpHPSayBrowseDsn);
    copy->m_rows = m_rows;  // rows are immutable and shared; the copy has its own order
    copy->m_setVirtualColumns = m_setVirtualColumns;
    copy->m_nBaseRowLength = m_nBaseRowLength;
    return copy;
}

void CBifData::RemoveVirtualColumns()
{
    if (m_pTcpHPTPnl)
        for (auto column = m_setVirtualColumns.rbegin(); column != m_setVirtualColumns.rend(); ++column)
            m_pTcpHPTPnl->m_mapColumns.erase(*column);
    if (m_nBaseRowLength <= 0 || !m_rows)
        return;
    SharedRows cut;
    cut.Reserve(m_rows->size());
    for (size_t at = 0; at < m_rows->size(); ++at)
        cut.Append(CTcpHPResultLine::FromString(m_rows->Row(at).substr(0, size_t(m_nBaseRowLength))));
    m_rows = std::move(cut);
}

CBifData* CBifDataManager::Find(const QString& title) const
{
    for (auto snapshot = m_snapshots.rbegin(); snapshot != m_snapshots.rend(); ++snapshot)
        if (title.isEmpty() || (*snapshot)->m_strTitle.compare(title, Qt::CaseInsensitive) == 0)
            return snapshot->get();
    return nullptr;
}

bool CBifLoopManager::Contains(const QString& title, const QString& value) const
{
    auto found = m_visited.find(title);
    return found != m_visited.end() && found->second.count(value);
}

CBifOptionManager::CBifOptionManager(QChar csvSeparator) : m_csvSeparator(csvSeparator)
{
    for (const char* name :
        {"stop_on_empty", "use_runtime_variables", "legend", "logfile", "load_pred", "load_succ", "title",
            "table_style", "table_color", "css", "sort", "arrange", "heading", "link", "image_size", "line_chart",
            "pie_chart", "vbar_chart", "hbar_chart", "csv_separator", "annotation", "annotation_column_variables"})
        Reset(QString::fromLatin1(name));
}

void CBifOptionManager::Reset(const QString& name)
{
    static const std::set<QString> flags = {"stop_on_empty", "use_runtime_variables", "legend", "logfile"};
    static const std::set<QString> texts = {
        "title", "css", "line_chart", "pie_chart", "vbar_chart", "hbar_chart", "annotation"};
    static const std::set<QString> lists = {"heading", "link"};
    if (flags.count(name))
        SetFlag(name, 0);
    else if (name == QLatin1String("load_pred") || name == QLatin1String("load_succ"))
        SetLevel(name, -1);
    else if (texts.count(name))
        SetString(name, {});
    else if (name == QLatin1String("table_style"))
        SetString(name, QStringLiteral("normal"));
    else if (name == QLatin1String("table_color"))
        SetString(name, QStringLiteral("white"));
    else if (name == QLatin1String("image_size"))
        SetString(name, QStringLiteral("auto"));
    else if (name == QLatin1String("sort"))
        SetMap(name, {});
    else if (name == QLatin1String("arrange")) {
        SetList(name, {});
        SetFlag(QStringLiteral("arrange_distinct"), 0);
    } else if (lists.count(name))
        SetList(name, {});
    else if (name == QLatin1String("csv_separator"))
        SetChar(name, m_csvSeparator);
    else if (name == QLatin1String("annotation_column_variables"))
        SetSet(name, {});
}

std::string ScriptFileText(const QString& text, bool markup)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return markup ? MarkupBytes(lines) : EncodeShownText(lines).toStdString();
}

CBifFileManager::~CBifFileManager() { CloseFile(); }

QString CBifFileManager::Shown(const QString& text) const
{
    return m_secrets ? MaskSecretsWithin(*m_secrets, text, m_quoted) : text;
}

ExportFile* CBifFileManager::GetFile(
    const QString& format, const QString& path, const QString& header, const QString& footer)
{
    if (!m_strPath.isEmpty() && path.compare(m_strPath, Qt::CaseInsensitive) == 0) {
        if (!m_file) {
            m_strLastError = "no valid file handle exists for file: " + path;
            QO_TRACE(Shown(m_strLastError));
        }
        return m_file.get();
    }
    if (m_file && !Finish()) {
        QO_TRACE(QStringLiteral("failed to write the footer"));
        return nullptr;
    }
    QString native = CQoTools::MakeValidFilePath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    QString folder = QFileInfo(native).path();
    if (native.contains(QLatin1Char('/')))
        QDir().mkdir(folder);  // one level; an existing folder or a failure shows at the open
    m_strPath = path;
    m_quoted = {path, native};
    m_strFormat = format;
    m_strHeader = header;
    m_strFooter = footer;
    m_file = std::make_unique<ExportFile>(native);
    m_kept.reset();
    if (!m_file->Open()) {
        m_file.reset();
        m_strLastError = "failed to open file: " + path;
        QO_TRACE(Shown(m_strLastError));
        return nullptr;
    }
    if (!WriteText(m_strHeader, "header")) {
        QO_TRACE(QStringLiteral("failed to write the header"));
        return nullptr;
    }
    m_strLastError.clear();
    return m_file.get();
}

bool CBifFileManager::WriteText(const QString& text, const char* what)
{
    if (text.isEmpty() || !m_file)
        return true;
    m_file->Write(ScriptFileText(text, m_strFormat == QLatin1String("xml") || m_strFormat == QLatin1String("htm")));
    if (!m_file->Failed())
        return true;
    m_strLastError = QStringLiteral("failed to write %1 information to file: ").arg(what) + m_strPath + KeptOld();
    QO_TRACE(Shown(m_strLastError));
    m_file.reset();  // closed once; the safe-file writer leaves the old file
    return false;
}

QString CBifFileManager::KeptOld() const
{
    const QString reason = m_file ? m_file->Reason() : QString();
    return QStringLiteral(", it keeps its old content") + (reason.isEmpty() ? QString() : " (" + reason + ")");
}

bool CBifFileManager::Finish()
{
    if (!WriteText(m_strFooter, "footer"))
        return false;
    bool committed = m_file->Commit();
    if (!committed) {
        // The script's name of the file: the temporary file beside it that failed is gone.
        m_strLastError = "failed to write file: " + m_strPath + KeptOld();
        QO_TRACE(Shown(m_strLastError));
    }
    m_file.reset();
    m_kept.reset();
    return committed;
}

bool CBifFileManager::CloseFile()
{
    bool ok = true;
    if (m_file) {
        ok = Finish();
        if (!ok)
            QO_TRACE(QStringLiteral("failed to write the footer"));
    }
    m_strPath.clear();
    m_strFormat.clear();
    m_strHeader.clear();
    m_strFooter.clear();
    if (ok)
        m_strLastError.clear();
    return ok;
}

bool CBifFileManager::Settle()
{
    if (!m_file || m_file->Settle())
        return true;
    m_strLastError = m_file->Error();
    return false;
}

bool CBifFileManager::EndStatement(bool succeeded)
{
    if (!m_file)
        return true;
    const bool settled = succeeded && Settle();
    if (settled) {
        m_kept = m_file->Size();
        return true;
    }
    if (!m_kept)
        ReleaseFile();
    else if (!m_file->Truncate(*m_kept))
        QO_TRACE("the failed statement's part of " + Shown(m_strPath) + " cannot be taken back");
    return !succeeded;
}

void CBifFileManager::ReleaseFile()
{
    m_file.reset();  // never committed: the target is left to its writer
    m_kept.reset();
    m_strPath.clear();
    m_strFormat.clear();
    m_strHeader.clear();
    m_strFooter.clear();
}
