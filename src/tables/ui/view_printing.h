#pragma once
// Print and Print Preview of a document view: the preview shows the pages on the program's printer, printing
// asks for the printer first. Every view with pages goes this way, so that the dialogs and the failure box
// are the same everywhere.

#include <functional>

class PrintSource;
class ProgramServices;
class QPrinter;
class QWidget;

// `print` prints on the chosen printer (the source's pages when empty); a failure of those shows its box.
void PrintOrPreview(ProgramServices& program, PrintSource& source, bool preview, QWidget* parent,
    const std::function<void(QPrinter& printer)>& print = {});
