#pragma once
// The SQL page of the search dialog: the statement of the display in one edit box. The base SQL is what
// "&Reset" puts back; whether the edit is a free SQL is judged against the server's own SQL of the display
// (its column and table lists), which a loaded statement does not replace.

#include <QWidget>

#include <functional>

class QPlainTextEdit;

class CSearchSqlContainer : public QWidget {
    Q_OBJECT
public:
    explicit CSearchSqlContainer(QWidget* parent = nullptr);

    static bool SqlColumnsOrTablesDiffer(const QString& sql1, const QString& sql2);

    // Both the text and the base, and the reference for the change when it is the server's SQL.
    void SetSql(const QString& sql, bool serverSql);
    void ResetToBase();
    // The edit box's text taken into the SQL text.
    void TakeText();
    bool CheckSql();
    void DetectChanges();
    QPlainTextEdit* Edit() const { return m_edit; }

    QString m_strSql;
    QString m_strBaseSql;
    int m_nChanged = 0;
    QString m_strChange;
    QString m_strSavedName;
    bool m_bGlobal = false;
    // Fetches the server's SQL of the display when a loaded statement left it unknown; empty on failure.
    std::function<QString()> m_serverSqlProvider;

private:
    QString m_strServerSql;
    bool m_bServerSqlKnown = false;
    QPlainTextEdit* m_edit = nullptr;
};
