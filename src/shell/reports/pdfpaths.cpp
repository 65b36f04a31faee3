// Where the report calls put the PDF documents: shared by the main window's report calls and the
// parts that attach those documents to e-mails.
#include "reports.h"

#include <QDir>

namespace shell {

QString pdfFolder(const ReportContext &context, PdfDocument document)
{
    const QDir program(context.programFolder);
    switch (document) {
    case PdfDocument::Invoice:
        return context.PDFFacturen.isEmpty() ? program.filePath(QStringLiteral("PDF/Facturen")) : context.PDFFacturen;
    case PdfDocument::Order:
        return context.PDFOrders.isEmpty() ? program.filePath(QStringLiteral("PDF/Orders")) : context.PDFOrders;
    case PdfDocument::Offerte:
        return context.PDFOffertes.isEmpty() ? program.filePath(QStringLiteral("PDF/Offertes")) : context.PDFOffertes;
    case PdfDocument::Taxibon:
        return context.PDFTaxibonnen.isEmpty() ? program.filePath(QStringLiteral("PDF/Taxibon")) : context.PDFTaxibonnen;
    case PdfDocument::Planning:
        return program.filePath(QStringLiteral("Communicatie/Planning/PDF"));
    }
    return {};
}

QString pdfFileName(PdfDocument document, int who, int nummer)
{
    static const char *const prefixes[] = {"ZRV_INV_", "ZRV_ORD_", "ZRV_OFF_", "ZRV_BON_", "ZRV_PLA_"};
    return QLatin1String(prefixes[static_cast<int>(document)]) + QString::number(who) + QLatin1Char('_') +
           QString::number(nummer) + QLatin1String(".pdf");
}

QString pdfPath(const ReportContext &context, PdfDocument document, int who, int nummer)
{
    return QDir::cleanPath(pdfFolder(context, document) + QLatin1Char('/') + pdfFileName(document, who, nummer));
}

} // namespace shell
