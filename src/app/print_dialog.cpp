#include "app/qorin_app.h"
#include "toolkit/printing.h"

#include <QPrintDialog>
#include <QPrinter>

QPrintDialog* CQorinApp::GetPrintDialog(QWidget* parent)
{
    m_printDialog.reset();
    Printer().setPrintRange(QPrinter::AllPages);
    auto dialog = std::make_unique<QPrintDialog>(&Printer(), parent);
    // All pages; no selection, page numbers or print to file; copies are the printer's business.
    dialog->setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog->exec() != QDialog::Accepted)
        return nullptr;
    m_printDialog = std::move(dialog);
    return m_printDialog.get();
}

QPrinter& CQorinApp::Printer() { return ApplicationPrinter(); }
