#pragma once
// Printed documents on paper or in PDF files: the pages the program's printer produced, and
// images of forms (PrintForm).
#include <string>

#include "platform/canvas/Printer.h"

class QPrinter;

namespace vb {
class Form;
}

namespace face {

// Paints the job's pages on the printer, each page in its own orientation, with the origin at
// the corner of the paper. False when the printer cannot be used.
bool PaintJob(QPrinter& printer, const vb::PrintJob& job);
// Writes the job as a PDF file at `path` (program text), which it replaces only once the file is
// complete. Returns an empty text, or why the file could not be written.
std::string PrintToPdf(const vb::PrintJob& job, const std::string& path);
// Prints an image of the form at the top left of a page in the printer's orientation, through
// the Host like every printed document; a page that cannot be printed is reported in a message
// box.
void PrintFormImage(vb::Form& form);

}  // namespace face
