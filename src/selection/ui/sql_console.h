#pragma once
// The SQL console: one statement edited before it is sent, either as free SQL (the main window's "SQL"
// command) or as the changed SQL of a result (the views' "Show SQL"). It enforces the free-SQL setting and
// the server's capability, keeps statements in the free SQL library and in .sql files, and in the free-SQL
// use remembers the last statement between runs. It sends nothing itself.

#include <QDialog>

#include <optional>

class QMenu;
class QPlainTextEdit;
class QPushButton;

class CSql : public QDialog {
    Q_OBJECT
public:
    // A result's SQL; OK is enabled when a connection exists.
    CSql(const QString& sql, int okEnabled, QWidget* parent = nullptr);
    // The free-SQL form: starts with the remembered statement, remembers it on OK.
    explicit CSql(QWidget* parent = nullptr);

    void accept() override;
    void OnSaveToProfile();
    void OnSaveToFile();
    void OnSave();
    void OnLoadFromProfile();
    void OnLoadFromFile();
    // Writes the text with the active code page; false after message 159.
    bool WriteSqlFile(const QString& path);

    QString m_strSql;
    QString m_strBaseSql;
    QString m_strLibraryName;
    QString m_strFilePath;
    int m_nOkEnabled = 1;
    int m_nRemember = 0;
    int m_nChanged = 0;
    int m_nSourceModified = 0;
    QString m_strLastOk;

    QPlainTextEdit* Edit() const { return m_edit; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    // The text and buttons of a showing.
    void Prepare();
    void UpdateButtons();
    QString EditText() const;
    // The edit's text with white space cut at both ends; message 133 when nothing is left.
    bool ReadText(QString& text);

    QPlainTextEdit* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_built = false;
};

// The main window's free SQL: the console in its remembering form; the statement, or nothing when cancelled.
std::optional<QString> RunFreeSqlConsole(QWidget* parent);
