#include "app/qorin_app.h"

#include <QPrintDialog>
#include <QPrinter>

QPrintDialog* CQorinApp::GetPrintDialog(QWidget* parent)
{
    m_printDialog.reset();
    Printer().setPrintRange(QPrinter::AllPages);
    auto dialog = std::make_unique<QPrintDialog>(m_printer.get(), parent);
    // All pages; no selection or page numbers; copies are the printer's business. A PDF file counts as a
    // printer, since a machine may have no other.
    dialog->setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize |
        QAbstractPrintDialog::PrintToFile);
    if (dialog->exec() != QDialog::Accepted)
        return nullptr;
    m_printDialog = std::move(dialog);
    return m_printDialog.get();
}

QPrinter& CQorinApp::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}
