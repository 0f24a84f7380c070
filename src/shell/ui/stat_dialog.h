#pragma once
// The statistics of a table: one line of figures per column, computed once over all rows in document order,
// shown in a grid and copied, printed or saved as text or workbook.

#include "shell/statistics.h"

#include <QDialog>

class QLabel;
class QTableWidget;

class CStat : public QDialog {
    Q_OBJECT
public:
    CStat(const stats::Source& source, QWidget* parent = nullptr);
    CStat(const ResultSource& document, QWidget* parent = nullptr);
    ~CStat() override;

    const std::vector<stats::Line>& Lines() const { return m_lines; }
    QTableWidget* Grid() const { return m_grid; }
    // The time of computation, "MM/DD/YYYY - hh:mm:ss".
    QString TimeStamp() const { return m_stamp; }

    void OnCopy();
    void OnPrint();
    void OnSaveAs();
    // Writes the rows to path by its extension (any case), else by the chosen filter; false (with its box)
    // when the file could not be opened or written.
    bool SaveTo(const QString& path, const QString& filter);

private:
    void Build(const stats::Source& source);
    std::unique_ptr<stats::Source> m_own;
    std::vector<stats::Line> m_lines;
    QString m_stamp;
    QString m_title;
    QTableWidget* m_grid;
};
