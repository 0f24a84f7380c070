#include "app/qorin_app.h"

#include <QPrintDialog>
#include <QPrinter>

QPrintDialog* CQorinApp::GetPrintDialog(QWidget* parent)
{
    m_printDialog.reset();
    Printer().setPrintRange(QPrinter::AllPages);
    auto dialog = std::make_unique<QPrintDialog>(m_printer.get(), parent);
    // All pages; no selection, page numbers or print to file; copies are the printer's business.
    dialog->setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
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
