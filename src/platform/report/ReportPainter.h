#pragma once
// Painting laid-out pages: on any QPainter (preview, printer) and into a PDF file.
#include "platform/report/ReportPage.h"

#include <QFont>
#include <functional>

class QPainter;

namespace report {

struct PageSetup;

// The font of `font` with its pixel size in units of 1/`unitsPerMm` millimetre.
QFont fontFor(const FontSpec &font, double unitsPerMm);

// Height in mm that `text` needs when wrapped to `widthMm`.
double wrappedHeight(const QString &text, const FontSpec &font, double widthMm);

// Paints `page` with the painter's origin at the paper's top-left corner and `pixelsPerMm`
// device pixels to the millimetre. The paper itself (white) is the caller's.
void paintPage(QPainter &painter, const ReportPage &page, double pixelsPerMm);

// Writes every page to `path`; `keepGoing`, asked before each page, may stop the writing
// (the file is then incomplete). Answers false with `error` set when the file cannot be written.
bool writePdf(const QList<ReportPage> &pages, const QString &path, QString *error = nullptr,
              const std::function<bool(int pagesDone)> &keepGoing = {});

} // namespace report
