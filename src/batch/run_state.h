#pragma once
// The state of one script run, in four managers that every statement receives: the result snapshots, the
// options statements leave for later statements, the values recursive line commands have followed, and the
// one output file that stays open across statements. A snapshot is a result source: writers and controls
// read it as they read a document. Its rows are shared, so a copy for a scan costs a pointer per row.

#include "foundation/secret_text.h"
#include "tables/document.h"
#include "tables/export_file.h"
#include "tables/result_source.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CBifData : public ResultSource {
public:
    CBifData() = default;
    CBifData(const CBifData&) = delete;
    CBifData& operator=(const CBifData&) = delete;

    std::unique_ptr<CBifData> Clone() const;
    void RemoveVirtualColumns();
    bool HasRows() const { return m_rows.has_value(); }
    size_t RowCount() const { return m_rows ? m_rows->size() : 0; }

    const CTcpHPTPnl* GetTPnl() const override { return m_pTcpHPTPnl.get(); }
    const CTcpHPSayLegend* GetLegend() const override { return m_pTcpHPSayLegend.get(); }
    const CTcpHPLnCmd* GetLnCmd() const override { return m_pTcpHPLnCmd.get(); }
    const SharedRows& GetLines() const override { return m_rows ? *m_rows : s_noRows; }
    int GetDisplayVersion() const override { return m_nDisplayVersion; }
    const CTcpHPResultSql* GetResultSql() const override { return m_pTcpHPResultSql.get(); }

    LoadInfo m_mapLoadInfo;
    int m_nDisplayVersion = 0;
    QString m_strTitle;
    std::unique_ptr<CTcpHPTPnl> m_pTcpHPTPnl;
    std::unique_ptr<CTcpHPLnCmd> m_pTcpHPLnCmd;
    std::unique_ptr<CTcpHPSayLegend> m_pTcpHPSayLegend;
    std::unique_ptr<CTcpHPResultSql> m_pTcpHPResultSql;
    std::unique_ptr<CTcpHPSayBrowseDsn> m_pTcpHPSayBrowseDsn;
    std::optional<SharedRows> m_rows;  // none: no row vector at all
    std::set<int> m_setVirtualColumns;
    int m_nBaseRowLength = 0;

private:
    static const SharedRows s_noRows;
};

class CBifDataManager {
public:
    // Newest first; an empty title gives the newest.
    CBifData* Find(const QString& title) const;
    CBifData* Latest() const { return m_snapshots.empty() ? nullptr : m_snapshots.back().get(); }
    void Append(std::unique_ptr<CBifData> snapshot) { m_snapshots.push_back(std::move(snapshot)); }
    std::vector<std::unique_ptr<CBifData>> m_snapshots;
};

class CBifLoopManager {
public:
    void Add(const QString& title, const QString& value) { m_visited[title].insert(value); }
    bool Contains(const QString& title, const QString& value) const;

private:
    std::map<QString, std::set<QString>> m_visited;
};

class CBifOptionManager {
public:
    using Map = std::map<QString, QString>;
    using Set = std::set<QString>;
    using List = QStringList;

    // `csvSeparator` is the configured CSV separator.
    explicit CBifOptionManager(QChar csvSeparator = QLatin1Char(';'));
    void Reset(const QString& name);

    void SetString(const QString& name, const QString& value) { m_strings[name] = value; }
    void SetFlag(const QString& name, int value) { m_flags[name] = value; }
    void SetLevel(const QString& name, int value) { m_levels[name] = value; }
    void SetChar(const QString& name, QChar value) { m_chars[name] = value; }
    void SetMap(const QString& name, const Map& value) { m_maps[name] = value; }
    void SetSet(const QString& name, const Set& value) { m_sets[name] = value; }
    void SetList(const QString& name, const List& value) { m_lists[name] = value; }

    QString GetString(const QString& name) const { return Get(m_strings, name); }
    int GetFlag(const QString& name) const { return Get(m_flags, name); }
    int GetLevel(const QString& name) const { return Get(m_levels, name); }
    QChar GetChar(const QString& name) const { return Get(m_chars, name); }
    Map GetMap(const QString& name) const { return Get(m_maps, name); }
    Set GetSet(const QString& name) const { return Get(m_sets, name); }
    List GetList(const QString& name) const { return Get(m_lists, name); }

private:
    template <class T> static T Get(const std::map<QString, T>& map, const QString& name)
    {
        auto found = map.find(name);
        return found == map.end() ? T() : found->second;
    }
    QChar m_csvSeparator;
    std::map<QString, QString> m_strings;
    std::map<QString, int> m_flags;
    std::map<QString, int> m_levels;
    std::map<QString, Map> m_maps;
    std::map<QString, Set> m_sets;
    std::map<QString, List> m_lists;
    std::map<QString, QChar> m_chars;
};

// The one output file of a run. Its bytes go through the safe-file writer and reach the disk when the file is
// closed; a failed write, flush or rename there is the run's error, never a silent loss.
class CBifFileManager {
public:
    CBifFileManager() = default;
    CBifFileManager(const CBifFileManager&) = delete;
    CBifFileManager& operator=(const CBifFileManager&) = delete;
    ~CBifFileManager();

    // The open file when the path names it (any case), else a new one with its header; none on failure,
    // with the reason in the last error.
    ExportFile* GetFile(const QString& format, const QString& path, const QString& header, const QString& footer);
    // Writes the footer and closes the open file; false (last error set) when anything on the way failed.
    bool CloseFile();
    // Lets go of the open file without committing anything of it: the old file stays, and its temporary file
    // goes (for a writer that writes that file itself, or a file that only a failed statement wrote).
    void ReleaseFile();
    // Hands what the open file buffers to the disk; false, with the reason in the last error, when the disk
    // takes no more (a full disk, a quota, a size limit). Writers call it before they report success.
    bool Settle();
    // Called after every statement. One that succeeded keeps what the open file holds once it is on the disk;
    // a failed one takes back only its own part: what it appended is cut off, and a file it opened itself is
    // let go unwritten. So what earlier statements wrote, and the log reported, reaches the disk when the file
    // is closed. False when a statement that succeeded could not hand its output to the disk (last error set);
    // its part is then taken back as a failed one's.
    bool EndStatement(bool succeeded);
    ExportFile* File() const { return m_file.get(); }
    const QString& Format() const { return m_strFormat; }
    const QString& Path() const { return m_strPath; }
    // The run's secrets, cut out of what the manager traces and of ShownError where the path of the last file
    // stands in it: a path may be made of one, and the words around it stay.
    void MaskWith(const std::vector<SecretText>& secrets) { m_secrets = &secrets; }
    QString ShownError() const { return Shown(m_strLastError); }

    QString m_strLastError;

private:
    bool WriteText(const QString& text, const char* what);
    QString Shown(const QString& text) const;
    bool Finish();
    // The end of a close error: the safe-file writer replaced nothing, and the system's reason.
    QString KeptOld() const;
    std::unique_ptr<ExportFile> m_file;
    std::optional<size_t> m_kept;  // the size the last successful statement left; none for a file opened since
    QString m_strFormat;
    QString m_strPath;
    QString m_strHeader;
    QString m_strFooter;
    const std::vector<SecretText>* m_secrets = nullptr;
    QStringList m_quoted;  // the last file's path as named and as opened, which its errors quote
};

// Text for a script output file: the bytes of the active table page (the cells' encoding), else the ANSI code
// page; CR LF line ends. In an XML or HTML file (markup) as MarkupBytes writes it.
std::string ScriptFileText(const QString& text, bool markup = false);
