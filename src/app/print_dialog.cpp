#include "app/qorin_app.h"
#include "toolkit/printing.h"

#include <QPrintDialog>
#include <QPrinter>

QPrintDialog* CQorinApp::GetPrintDialog(QWidget* parent)
{
    m_printDialog.reset();
    Printer().setPrintRange(QPrinter::AllPages);
    auto dialog = std::make_unique<QPrintDialog>(&Printer(), parent);
    // All pages; no selection or page numbers; copies are the printer's business. There is no box that sends a
    // printer's own output to a file; the PDF entry stands for the PDF printer a desktop always has.
    dialog->setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize |
        QAbstractPrintDialog::PrintToFile);
    if (dialog->exec() != QDialog::Accepted)
        return nullptr;
    m_printDialog = std::move(dialog);
    return m_printDialog.get();
}

QPrinter& CQorinApp::Printer() { return ApplicationPrinter(); }
