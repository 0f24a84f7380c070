#pragma once
// One row, or one object that stands for rows, as names and values; copied, printed or saved as padded lines.

#include "shell/row_details.h"

#include <QDialog>

class QTableWidget;

class CRowDetails : public QDialog {
    Q_OBJECT
public:
    CRowDetails(details::Items items, QWidget* parent = nullptr);
    CRowDetails(
        const CRecordData& record, const CTcpHPTPnl& table, const CTcpHPSayLegend& legend, QWidget* parent = nullptr);

    const details::Items& Items() const { return m_items; }
    QTableWidget* Grid() const { return m_grid; }
    void OnCopy();
    void OnPrint();
    void OnSaveAs();
    // False (with the box shown) when the file could not be written whole.
    bool SaveTo(const QString& path);

private:
    void Build();
    details::Items m_items;
    QTableWidget* m_grid;
};
