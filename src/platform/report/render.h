#pragma once

#include "run.h"

class QPainter;
class QPrinter;

namespace platform::report {

// Draws one page with the painter set to millimetres from the paper's top-left corner
// (see setMillimetres); `base` is the layout's font. Used by the preview, the printer and the PDF file alike.
void drawPage(QPainter &painter, const Page &page, const FontSpec &base);

// The width in millimetres that `text` takes on one line in element `e`'s font, as drawn.
double textWidthMm(const Element &e, const FontSpec &base, const QString &text);
// The height in millimetres that `text` takes wrapped in element `e`'s width, as drawn.
double textHeightMm(const Element &e, const FontSpec &base, const QString &text);

// Scales a painter whose device has `dotsPerInch` so that one unit is a millimetre.
void setMillimetres(QPainter &painter, double dotsPerInch);

// What becomes of a run's pages once they are written: kept for a preview that shows them
// again, or released page by page, so a long report never holds more than the page drawn.
enum class WrittenPages { Keep, Release };

// Writes every page to a PDF file. The file appears under its name only when it is
// complete; an unwritable path throws ReportError and leaves nothing behind.
void writePdf(ReportRun &run, const QString &path, WrittenPages written = WrittenPages::Release);

// Prints every page on the printer as it is set up (page size and margins from the layout).
// Returns false when the printer could not start.
bool printReport(ReportRun &run, QPrinter &printer, WrittenPages written = WrittenPages::Release);

// Sets the printer's paper to the layout's page, orientation included, without margins.
void setupPrinter(QPrinter &printer, const Layout &layout);

} // namespace platform::report
