#include "tables/ui/view_printing.h"

#include "foundation/message_boxes.h"
#include "tables/program_services.h"
#include "toolkit/printing.h"

#include <QPrintDialog>
#include <QPrinter>

void PrintOrPreview(ProgramServices& program, PrintSource& source, bool preview, QWidget* parent,
    const std::function<void(QPrinter& printer)>& print)
{
    if (preview) {
        ShowPrintPreview(source, parent, &program.Printer());
        return;
    }
    QPrintDialog* dialog = program.GetPrintDialog(parent);
    if (!dialog)
        return;
    if (print) {
        print(*dialog->printer());
        return;
    }
    const PrintOutcome outcome = PrintTo(source, *dialog->printer());
    if (!outcome.ok && !outcome.error.isEmpty())
        CQoTools::MessageBoxError(outcome.error);
}
