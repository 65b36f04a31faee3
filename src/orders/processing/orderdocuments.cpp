// The documents of the order and quote screens: preview, print series, PDF, e-mail and label.
#include "frmOrderverwerking.h"

#include <orders/sharedwindows.h>
#include <orders/documents/documents.h>
#include <orders/documents/frmSelectieScherm.h>

#include <invoicing/services.h>
#include <messaging/services.h>
#include <shell/company/companies.h>
#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QDir>

namespace orders {

namespace {

QString reportsFolder() { return QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten")); }

// The report kind and the range of one document (or a series) for the next report call.
void setReportRange(const DocumentOutput &output, int from, int to)
{
    shell::ReportFields &f = shell::host().reportFields();
    f.rap_type = output.reportType;
    f.rap_order_vanaf = from;
    f.rap_order_tm = to;
}

bool pdfOf(const DocumentKind &kind, const QString &layout, int number, int debtor)
{
    return kind.isOrder() ? shell::host().DoShowOrderAsPDF(layout, number, debtor)
                          : shell::host().DoShowOfferteAsPDF(layout, number, debtor);
}

} // namespace

QString TFOrderverwerking::layoutOrWarn()
{
    const DocumentOutput &output = documentOutput(m_kind);
    const QString layout = companyLayout(m_db, m_company, output, shell::session().programFolder());
    if (layout.isEmpty())
        platform::warning(this, shell::noLayoutRefusal(output.layoutCaption));
    return layout;
}

int TFOrderverwerking::documentNumber() const { return currentRow().value(m_kind.number).toInt(); }

void TFOrderverwerking::Voorbeeld()
{
    if (currentRow().isEmpty())
        return;
    const DocumentOutput &output = documentOutput(m_kind);
    setReportRange(output, documentNumber(), documentNumber());
    shell::host().DoShowInvoice(QDir(reportsFolder()).filePath(output.previewFile));
}

void TFOrderverwerking::Afdrukken()
{
    if (currentRow().isEmpty())
        return;
    const DocumentOutput &output = documentOutput(m_kind);
    const QVariantMap chosen = shell::openWindow(shell::WindowIds::SelectieScherm, QStringLiteral("Afdrukreeks"), this,
                                                 QVariantList{documentNumber(), documentNumber()})
                                   .toMap();
    const PrintRange range{chosen.value(QStringLiteral("ReeksStart")).toInt(), chosen.value(QStringLiteral("ReeksEinde")).toInt(),
                           chosen.value(QStringLiteral("ReeksStandaard")).toBool()};
    if (range.start <= 0 || range.end <= 0)
        return;
    setReportRange(output, range.start, range.end);
    try {
        if (range.standard) {
            if (const QString layout = layoutOrWarn(); !layout.isEmpty())
                shell::host().DoShowInvoice(layout);
            return;
        }
        const QString file = platform::askOpenFile(this, QStringLiteral("Afdrukken"), reportsFolder(),
                                                   QStringLiteral("Kavri Zorvan® rapporten (*.qr3)"));
        if (!file.isEmpty())
            shell::host().DoShowInvoice(file);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOrderverwerking::PdfDocument()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    const DocumentOutput &output = documentOutput(m_kind);
    setReportRange(output, documentNumber(), documentNumber());
    try {
        if (const QString layout = layoutOrWarn(); !layout.isEmpty())
            pdfOf(m_kind, layout, documentNumber(), row.value(m_kind.debtor).toInt());
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOrderverwerking::DigitaalDocument()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    const DocumentOutput &output = documentOutput(m_kind);
    const int number = documentNumber();
    const int debtor = row.value(m_kind.debtor).toInt();
    setReportRange(output, number, number);
    try {
        const QString layout = layoutOrWarn();
        if (layout.isEmpty())
            return;
        // The mail goes only with a PDF that was made; the PDF service has told what went wrong.
        if (!pdfOf(m_kind, layout, number, debtor))
            return;
        messaging::DocumentMail mail;
        mail.DocBijlage = shell::pdfPath(shell::host().reportContext(), output.pdf, debtor, number);
        mail.DocSoort = output.docSoort;
        mail.emasoort = output.emasoort;
        mail.docbron = output.docbron;
        mail.docsleutel = currentId();
        if (const std::optional<invoicing::OrderDebtor> d = invoicing::orderDebtor(m_db, m_company, debtor))
            mail.DocOntvanger = d->rei_email;
        mail.DocOnderwerp = output.subject + QString::number(number);
        mail.DocToelichting = mailBody(output, row.value(m_kind.date).toDate(), number,
                                       Decimal::fromVariant(row.value(m_kind.header("totaal"))),
                                       companySignature(m_db, m_company))
                                  .join(QLatin1Char('\n'));
        shell::openWindow(shell::WindowIds::VerzendenDocument, QStringLiteral("Verzenden document per email"), this,
                          QVariant::fromValue(mail));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOrderverwerking::DymoEtiket()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    const auto h = [&](const char *column) { return row.value(m_kind.header(column)).toString(); };
    QList<platform::LookupItem> countries;
    try {
        countries = shell::lookupList(shell::owners().countries, m_db, m_company, "landen");
    } catch (...) {
        platform::handleException(this);
    }
    const QStringList lines = labelLines(
        {h("bedrijf"), h("naam"), h("straat"), h("huisnummer"), h("adres_toevoeging"), h("postcode"), h("stad"), h("land")},
        [&countries](const QString &code) {
            for (const platform::LookupItem &c : countries)
                if (c.key.toString().compare(code, Qt::CaseInsensitive) == 0)
                    return c.text;
            return code;
        });
    printLabel(this, lines);
}

} // namespace orders
