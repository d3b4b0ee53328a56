#pragma once
// Printed documents on paper or in PDF files: the pages the program's printer produced, and
// images of forms (PrintForm).
#include <QString>

#include "platform/canvas/Printer.h"

class QPrinter;

namespace vb {
class Form;
}

namespace face {

// Paints the job's pages on the printer, each page in its own orientation, with the origin at
// the corner of the paper. False when the printer cannot be used.
bool PaintJob(QPrinter& printer, const vb::PrintJob& job);
// Writes the job as a PDF file.
bool PrintToPdf(const vb::PrintJob& job, const QString& path);
// Prints an image of the form at the top left of a page in the printer's orientation, through
// the Host like every printed document.
void PrintFormImage(vb::Form& form);

}  // namespace face
