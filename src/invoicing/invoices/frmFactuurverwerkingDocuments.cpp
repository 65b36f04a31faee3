// The documents of the invoice screen: printing one invoice or a series, the PDF invoice, the
// digital invoice by e-mail, the previews, the address label and the payment confirmation. An
// invoice is marked printed, digital or sent only when the report ran, the PDF was written or
// the mail server accepted the mail.
#include "frmFactuurverwerking.h"

#include "frmFacturenSelecteren.h"
#include "invoicestore.h"
#include "invoiceactions.h"

#include <messaging/services.h>
#include <shell/company/companies.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace invoicing {

namespace {

using platform::Button;
using platform::MessageKind;

QString noLayout() { return shell::noLayoutRefusal(QStringLiteral("Factuur layout")); }

QString reportsFolder() { return QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten")); }

// A layout named without a folder lies in the program folder's Rapporten.
QString layoutPath(const QString &file)
{
    const QString f = file.trimmed();
    if (f.isEmpty() || QFileInfo(f).isAbsolute())
        return f;
    return QDir(reportsFolder()).filePath(f);
}

void popup(int number) { shell::host().ZorvanPOPUP(QStringLiteral("Afdrukken"), printedPopup(number)); }

QString invoicePdf(int debtor, int number)
{
    return shell::pdfPath(shell::host().reportContext(), shell::PdfDocument::Invoice, debtor, number);
}

} // namespace

struct TFFactuurverwerking::PrintChoice {
    bool companyExists = false;
    bool companyLayoutEmpty = true;
    bool multi = false;
    ChosenLayout layout;
    InvoiceCompany company;
};

TFFactuurverwerking::PrintChoice TFFactuurverwerking::invoiceLayout(int debtor)
{
    PrintChoice c;
    c.company = invoiceCompany(m_db, m_company);
    c.companyExists = c.company.exists;
    c.companyLayoutEmpty = c.company.bdr_factuur_layout.trimmed().isEmpty();
    c.multi = c.company.bdr_multi_factuur;
    if (!c.companyExists || c.companyLayoutEmpty)
        return c;
    const std::optional<InvoiceDebtor> d = invoiceDebtor(m_db, m_company, debtor);
    const std::optional<QString> sub = c.multi ? subcentralLayout(m_db, m_company, debtor) : std::nullopt;
    c.layout = chooseInvoiceLayout(d ? layoutPath(d->rei_factuurlayout) : QString(), c.multi,
                                   sub ? std::optional<QString>(layoutPath(*sub)) : std::nullopt,
                                   layoutPath(c.company.bdr_factuur_layout),
                                   [](const QString &file) { return QFileInfo(file).isFile(); });
    return c;
}

void TFFactuurverwerking::setInvoiceRange(int from, int to)
{
    shell::ReportFields &f = shell::host().reportFields();
    f.rap_type = shell::TZorvanRapport::Facturen;
    f.rap_factuur_vanaf = from;
    f.rap_factuur_tm = to;
}

void TFFactuurverwerking::AfdrukkenFactuur()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || !guardHeaderEditing())
        return;
    if (isOpen() && !m_lines.isEmpty()) {
        const Button answer = platform::showMessage(
            this, {MessageKind::Question, QStringLiteral("Controle gegevens"),
                   QStringLiteral("Wenst u de eerst factuur definitief te maken?"), Button::Yes | Button::No, Button::No});
        if (answer == Button::Yes) {
            try {
                finaliseOne(currentId(), FinalEntry::One, false);
            } catch (...) {
                platform::handleException(this);
            }
            return;
        }
    }
    const int number = row.value(QStringLiteral("opd_factuur")).toInt();
    const QVariantMap range = shell::openWindow(shell::WindowIds::SelectieScherm, QStringLiteral("Afdrukreeks"), this,
                                                QVariantList{number, number})
                                  .toMap();
    const int start = range.value(QStringLiteral("ReeksStart")).toInt();
    const int end = range.value(QStringLiteral("ReeksEinde")).toInt();
    bool shown = false;
    if (start > 0 && end > 0) {
        setInvoiceRange(start, end);
        try {
            if (range.value(QStringLiteral("ReeksStandaard"), true).toBool()) {
                const PrintChoice c = invoiceLayout(row.value(QStringLiteral("opd_reiziger")).toInt());
                if (c.companyExists && c.companyLayoutEmpty)
                    platform::warning(this, noLayout());
                else if (c.companyExists)
                    shown = shell::host().DoShowInvoice(c.layout.file);
            } else {
                const QString file = platform::askOpenFile(this, QStringLiteral("Afdrukken"), reportsFolder(),
                                                           QStringLiteral("Kavri Zorvan® rapporten (*.qr3)"));
                if (!file.isEmpty())
                    shown = shell::host().DoShowInvoice(file);
            }
        } catch (...) {
            platform::handleException(this);
        }
    }
    // Every final invoice of the company in the range, when the invoices were shown.
    if (shown && !isOpen() && end > 0
        && platform::showMessage(this, {MessageKind::Question, QString(),
                                        QStringLiteral("Factuur markeren als afgedrukt en verzonden?"),
                                        Button::Yes | Button::No})
               == Button::Yes) {
        try {
            markPrinted(m_db, m_company, start, end);
        } catch (...) {
            platform::handleException(this);
        }
        reopen(currentId());
    }
}

void TFFactuurverwerking::AfdrukkenSerie()
{
    if (!guardHeaderEditing())
        return;
    const Run run(*this);
    const int keep = currentId();
    TFFacturenSelecteren *list = selectionList(QStringLiteral("Facturen selecteren en afdrukken"),
                                               QStringLiteral("Toon definitieve facturen"),
                                               QStringLiteral("Selectie afdrukken"), true, [](const QVariantMap &row) {
                                                   return row.value(QStringLiteral("opd_factuur_mut")).toInt() == 0;
                                               });
    list->exec();
    if (list->Verwerken) {
        for (const SelectionRow &row : list->rows()) {
            list->step();
            if (m_closeAfterRun)
                break;
            if (!row.opd_actief)
                continue;
            try {
                if (list->VerwerkenMethode == 2) {
                    digitalInvoice(readInvoice(m_db, m_company, row.opd_id), false, false);
                    continue;
                }
                setInvoiceRange(row.opd_factuur, row.opd_factuur);
                const PrintChoice c = invoiceLayout(row.opd_reiziger);
                if (!c.companyExists)
                    continue;
                if (c.companyLayoutEmpty) {
                    platform::warning(this, noLayout());
                    continue;
                }
                if (!shell::host().DoPrintInvoice(c.layout.file))
                    continue;
                if (c.layout.source == LayoutSource::Debtor || (c.layout.source == LayoutSource::Company && !c.multi))
                    popup(row.opd_factuur);
                markPrinted(m_db, m_company, row.opd_factuur, row.opd_factuur);
            } catch (...) {
                platform::handleException(this);
            }
        }
    }
    releaseSelection();
    reopen(keep);
}

void TFFactuurverwerking::PdfFactuur()
{
    const QVariantMap row = currentRow();
    if (!actions().pdf || !guardHeaderEditing())
        return;
    const int number = row.value(QStringLiteral("opd_factuur")).toInt();
    const int debtor = row.value(QStringLiteral("opd_reiziger")).toInt();
    setInvoiceRange(number, number);
    bool written = false;
    try {
        const PrintChoice c = invoiceLayout(debtor);
        if (c.companyExists && c.companyLayoutEmpty) {
            platform::warning(this, noLayout());
            return;
        }
        if (c.companyExists) {
            written = shell::host().DoShowInvoiceAsPDF(c.layout.file, number, debtor);
            const bool always = c.layout.source == LayoutSource::Subcentral
                                || (c.layout.source == LayoutSource::Company && c.multi);
            if (always || (written && c.layout.source == LayoutSource::Company))
                popup(number);
        }
    } catch (...) {
        platform::handleException(this);
    }
    if (written && QFileInfo::exists(invoicePdf(debtor, number))) {
        try {
            markDigital(m_db, m_company, number, number);
        } catch (...) {
            platform::handleException(this);
        }
        reopen(currentId());
        return;
    }
    platform::showMessage(this, {MessageKind::Information, QStringLiteral("Controle PDF bestand"),
                                 QStringLiteral("Er is iets mis gegaan bij het aanmaken digitale factuur")});
}

bool TFFactuurverwerking::digitalInvoice(const QVariantMap &row, bool asking, bool presetSender)
{
    const int number = row.value(QStringLiteral("opd_factuur")).toInt();
    const int debtor = row.value(QStringLiteral("opd_reiziger")).toInt();
    if (row.isEmpty() || number <= 0)
        return false;
    setInvoiceRange(number, number);
    const PrintChoice c = invoiceLayout(debtor);
    if (!c.companyExists) {
        platform::showMessage(this, {MessageKind::Information, QStringLiteral("Informatie"), noLayout()});
        return false;
    }
    if (c.companyLayoutEmpty)
        return false;
    const bool made = shell::host().DoShowInvoiceAsPDF(c.layout.file, number, debtor);
    if (c.layout.source == LayoutSource::Subcentral || (c.layout.source == LayoutSource::Company && c.multi)
        || (made && c.layout.source == LayoutSource::Company))
        popup(number);
    // An invoice is mailed only with its PDF; the PDF service has told what went wrong.
    const QString attachment = invoicePdf(debtor, number);
    if (!made || !QFileInfo::exists(attachment))
        return false;
    const std::optional<InvoiceDebtor> d = invoiceDebtor(m_db, m_company, debtor);
    messaging::DocumentMail mail;
    mail.DocBijlage = attachment;
    mail.emasoort = 8;
    mail.docbron = 5;
    mail.docsleutel = row.value(QStringLiteral("opd_id")).toInt();
    mail.DocSoort = QStringLiteral("FACTUUR");
    if (c.company.bdr_voorwaarden_sturen && QFileInfo::exists(c.company.bdr_voorwaarden))
        mail.Voorwaarden = c.company.bdr_voorwaarden;
    mail.DocOntvanger = d ? d->rei_email_2 : QString();
    mail.DocOnderwerp = QStringLiteral("Uw digitale factuur ") + QString::number(number);
    mail.DocToelichting = digitalInvoiceLetter({row.value(QStringLiteral("opd_factuurdatum")).toDate(),
                                                row.value(QStringLiteral("opd_vervaldatum")).toDate(), number,
                                                Decimal::fromVariant(row.value(QStringLiteral("opd_totaal"))),
                                                c.company.bdr_telefoon, c.company.bdr_bedrijfsnaam, c.company.bdr_stad})
                              .join(QLatin1Char('\n'));
    if (presetSender)
        mail.AfzenderEmail = QStringLiteral("info");
    const bool sent = shell::openWindow(shell::WindowIds::VerzendenDocument, QStringLiteral("Verzenden document per email"),
                                        this, QVariant::fromValue(mail))
                          .toBool();
    if (!sent || row.value(QStringLiteral("opd_factuur_mut")).toInt() != 0)
        return sent;
    if (asking
        && platform::showMessage(this, {MessageKind::Question, QString(),
                                        QStringLiteral("Factuur markeren als digitaal verzonden?"), Button::Yes | Button::No})
               != Button::Yes)
        return sent;
    markSent(m_db, m_company, number, number);
    if (asking)
        reopen(row.value(QStringLiteral("opd_id")).toInt());
    return sent;
}

void TFFactuurverwerking::DigitaleFactuur()
{
    if (!actions().digital || !guardHeaderEditing())
        return;
    try {
        digitalInvoice(currentRow(), true, true);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFFactuurverwerking::Voorbeeld()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    if (!isOpen() || m_lines.isEmpty())
        return previewInvoice(row.value(QStringLiteral("opd_factuur")).toInt());
    shell::ReportFields &f = shell::host().reportFields();
    f.rap_type = shell::TZorvanRapport::Orders;
    f.rap_order_vanaf = f.rap_order_tm = row.value(QStringLiteral("opd_opdracht")).toInt();
    shell::host().DoShowInvoice(QDir(reportsFolder()).filePath(QStringLiteral("ZorvanOrderVoorbeeld.qr3")));
}

void TFFactuurverwerking::DymoEtiket()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    const auto h = [&](const char *column) { return row.value(QLatin1String(column)).toString(); };
    QList<platform::LookupItem> countries;
    try {
        countries = shell::lookupList(shell::owners().countries, m_db, m_company, "landen");
    } catch (...) {
        platform::handleException(this);
    }
    const QStringList lines =
        labelLines({h("opd_bedrijf"), h("opd_naam"), h("opd_straat"), h("opd_huisnummer"), h("opd_adres_toevoeging"),
                    h("opd_postcode"), h("opd_stad"), h("opd_land")},
                   [&countries](const QString &code) {
                       for (const platform::LookupItem &c : countries)
                           if (c.key.toString().compare(code, Qt::CaseInsensitive) == 0)
                               return c.text;
                       return code;
                   });
    // The label printer's window belongs to the vehicles' devices.
    shell::openWindow(shell::WindowIds::DymoEtiket, QStringLiteral("Etiketten"), this, lines);
}

void TFFactuurverwerking::Betalingsbevestiging()
{
    const QVariantMap row = currentRow();
    if (!actions().paymentConfirmation)
        return;
    try {
        sendPaymentConfirmation(this, m_db, m_company, row.value(QStringLiteral("opd_reiziger")).toInt(),
                                row.value(QStringLiteral("opd_factuur")).toInt());
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace invoicing
