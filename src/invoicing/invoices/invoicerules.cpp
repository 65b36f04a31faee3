#include "invoicerules.h"

#include <platform/db.h>
#include <platform/mailtext.h>

namespace invoicing {

namespace {

QString filterCondition(InvoiceFilter filter)
{
    switch (filter) {
    case InvoiceFilter::None: return {};
    case InvoiceFilter::Printed: return QStringLiteral(" and opd_afdruk = 1");
    case InvoiceFilter::NotPrinted: return QStringLiteral(" and opd_afdruk = 0");
    case InvoiceFilter::Final: return QStringLiteral(" and opd_factuur_mut = 0");
    case InvoiceFilter::Open: return QStringLiteral(" and opd_factuur_mut = 1");
    case InvoiceFilter::OrderClosed: return QStringLiteral(" and opd_order_mut = 0");
    case InvoiceFilter::OrderOpen: return QStringLiteral(" and opd_order_mut = 1");
    case InvoiceFilter::Mailed: return QStringLiteral(" and opd_email = 1");
    case InvoiceFilter::NotMailed: return QStringLiteral(" and opd_email = 0");
    case InvoiceFilter::Digital: return QStringLiteral(" and opd_digitaal = 1");
    case InvoiceFilter::NotDigital: return QStringLiteral(" and opd_digitaal = 0");
    }
    return {};
}

QString searchColumn(InvoiceSearch search)
{
    switch (search) {
    case InvoiceSearch::None: return {};
    case InvoiceSearch::Reference: return QStringLiteral("opd_ref_klant");
    case InvoiceSearch::Subject: return QStringLiteral("opd_betreft");
    case InvoiceSearch::Name: return QStringLiteral("opd_naam");
    case InvoiceSearch::CompanyName: return QStringLiteral("opd_bedrijf");
    }
    return {};
}

QString joinedTrimmed(const QStringList &parts)
{
    QStringList trimmed;
    for (const QString &p : parts)
        trimmed << p.trimmed();
    return trimmed.join(QLatin1Char(' '));
}

} // namespace

InvoiceListQuery invoiceListQuery(const platform::Dialect &dialect, const InvoiceListState &s)
{
    InvoiceListQuery q;
    q.condition = QStringLiteral("opd_bdr_id = :company");
    q.binds.insert(QStringLiteral(":company"), s.company);
    if (s.subcentral) {
        q.condition += QStringLiteral(" and opd_reiziger in (select rei_id from reizigers where rei_actief = 1"
                                      " and rei_subcentrale = :sub)");
        q.binds.insert(QStringLiteral(":sub"), *s.subcentral);
    }
    // A month of a year, or a whole year, is a range of invoice dates that the index on the
    // company and invoice date serves; a month of every year compares the month itself.
    if (s.year > 0) {
        const QDate from(s.year, s.month > 0 ? s.month : 1, 1);
        q.condition += QStringLiteral(" and opd_factuurdatum >= :from and opd_factuurdatum < :to");
        q.binds.insert(QStringLiteral(":from"), from);
        q.binds.insert(QStringLiteral(":to"), s.month > 0 ? from.addMonths(1) : from.addYears(1));
    } else if (s.month > 0) {
        q.condition += QStringLiteral(" and %1 = :month").arg(dialect.datePart(platform::Dialect::Part::Month,
                                                                              QStringLiteral("opd_factuurdatum")));
        q.binds.insert(QStringLiteral(":month"), s.month);
    }
    q.condition += filterCondition(s.filter);
    if (const QString column = searchColumn(s.search); !column.isEmpty()) {
        q.condition += QStringLiteral(" and ") + dialect.ciLike(column, QStringLiteral(":text"));
        q.binds.insert(QStringLiteral(":text"), platform::likeContains(s.searchText));
    }
    q.order = s.sort == InvoiceSort::ByDebtor ? QStringLiteral(" order by opd_reiziger, opd_factuur_mut desc, opd_id desc")
                                              : QStringLiteral(" order by opd_factuur_mut desc, opd_factuur desc, opd_id desc");
    q.sql = QStringLiteral("select * from opdrachten where ") + q.condition + q.order;
    return q;
}

QDate newInvoiceDate(const QDate &today, int monthTab)
{
    if (monthTab <= 0 || monthTab == today.month())
        return today;
    return QDate(today.year(), monthTab, 1).addMonths(1).addDays(-1);
}

QVariantMap newInvoiceValues(const QDate &today, int monthTab, int company, int payTermDays)
{
    const QDateTime date(newInvoiceDate(today, monthTab), QTime(0, 0));
    // A new invoice is not sent: it starts unmarked, so the filter on mailed invoices lists
    // only what was mailed.
    return {{QStringLiteral("opd_factuurdatum"), date},
            {QStringLiteral("opd_datum"), date},
            {QStringLiteral("opd_vervaldatum"), date.addDays(payTermDays)},
            {QStringLiteral("opd_order_mut"), 0},
            {QStringLiteral("opd_factuur_mut"), 1},
            {QStringLiteral("opd_factuur"), 0},
            {QStringLiteral("opd_afdruk"), 0},
            {QStringLiteral("opd_digitaal"), 0},
            {QStringLiteral("opd_korting"), 0},
            {QStringLiteral("opd_vrijstelling"), 0},
            {QStringLiteral("opd_por_id"), 0},
            {QStringLiteral("opd_email"), 0},
            {QStringLiteral("opd_mut"), 1},
            {QStringLiteral("opd_tekst"), QString()},
            {QStringLiteral("opd_xmltag"), company},
            {QStringLiteral("opd_bdr_id"), company}};
}

QString invoiceName(const InvoiceDebtor &d)
{
    if (!d.rei_aanhefnaam.isEmpty())
        return d.rei_aanhefnaam;
    QStringList parts;
    for (const QString &p : {d.rei_voorletters, d.rei_tussenvoegsel, d.rei_naam})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts.join(QLatin1Char(' '));
}

QVariantMap debtorInvoiceValues(const InvoiceDebtor &d, const QDate &invoiceDate)
{
    return {{QStringLiteral("opd_reiziger"), d.rei_id},
            {QStringLiteral("opd_straat"), d.adr_straat},
            {QStringLiteral("opd_huisnummer"), d.adr_huisnummer + QLatin1Char(' ') + d.adr_toevoeging},
            {QStringLiteral("opd_stad"), d.adr_stad},
            {QStringLiteral("opd_postcode"), d.adr_postcode},
            {QStringLiteral("opd_land"), d.adr_land},
            {QStringLiteral("opd_bedrijf"), d.rei_bedrijfsnaam},
            {QStringLiteral("opd_naam"), invoiceName(d)},
            {QStringLiteral("opd_btwnummer"), d.rei_btwnummer},
            {QStringLiteral("opd_incasso"), d.rei_incasso},
            {QStringLiteral("opd_vervaldatum"), QDateTime(invoiceDate.addDays(d.rei_vervaldagen.value_or(0)), QTime(0, 0))},
            {QStringLiteral("opd_vrijstelling"), d.rei_vrijstelling_btw}};
}

InvoiceActions invoiceActions(const InvoiceState &s)
{
    InvoiceActions a;
    const bool open = s.exists && s.open;
    const bool final = s.exists && !s.open;
    a.editHeader = a.deleteInvoice = a.split = a.newLine = open;
    a.reopen = a.credit = final;
    a.lineActions = a.makeFinal = open && s.hasLine;
    a.rideTexts = a.lineActions && s.lineHasRide;
    a.discount = a.lineActions && s.korting == 0 && s.debtorDiscount > Decimal();
    a.pdf = a.digital = final && s.factuur > 0;
    a.paymentConfirmation = s.exists && s.betaald > Decimal();
    a.exemption = s.exemptionOffered;
    return a;
}

QString makeFinalHint(const InvoiceState &s, int storedLines)
{
    if (!s.exists || invoiceActions(s).makeFinal)
        return {};
    if (!s.open)
        return QStringLiteral("Deze factuur is al definitief");
    if (s.lineCount == 0 && storedLines == 0)
        return QStringLiteral("Deze factuur heeft nog geen factuurregels");
    if (s.lineCount == 0)
        return QStringLiteral("De factuurregels worden niet getoond: een artikel, BTW-code of grootboekrekening van de regels"
                              " ontbreekt");
    return QStringLiteral("Kies eerst een factuurregel");
}

Decimal discountedPrice(Decimal price, Decimal percent) { return price - price.percentOf(percent); }

QString discountedText(const QString &text, Decimal percent, QChar decimalSeparator)
{
    return text + QStringLiteral(" inclusief ") + percent.toString(2, decimalSeparator) + QStringLiteral(" % korting");
}

QString discountQuestion(Decimal percent, QChar decimalSeparator)
{
    return QStringLiteral("Wenst u eerst de factuurkorting van %1 % voor deze klant te boeken?")
        .arg(percent.toString(2, decimalSeparator));
}

std::optional<Decimal> exemptedPrice(Decimal price, Decimal vat, Decimal quantity)
{
    const std::optional<Decimal> perUnit = vat.divided(quantity);
    if (!perUnit)
        return std::nullopt;
    return price + *perUnit;
}

QString rideLineText(RideTextKind kind, const shell::InvoiceRide &r)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString route = QStringLiteral("Ophaaladres:") + crlf + r.pla_ophstraat.trimmed() + QLatin1Char(' ')
                          + r.pla_ophnummer.trimmed() + crlf + r.pla_ophpostcode.trimmed() + QLatin1Char(' ') + r.pla_ophstad
                          + crlf + QStringLiteral("Bestemming:") + crlf + r.pla_besstraat.trimmed() + QLatin1Char(' ')
                          + r.pla_bestnummer.trimmed() + crlf + r.pla_bestpostcode.trimmed() + QLatin1Char(' ')
                          + r.pla_beststad + crlf;
    switch (kind) {
    case RideTextKind::Route:
        return route;
    case RideTextKind::PassengerAndRoute:
        return r.pla_naam_reiziger.trimmed() + crlf + route;
    case RideTextKind::PassengerAndReference:
        return r.pla_naam_reiziger.trimmed() + crlf + r.pla_referentie.trimmed();
    case RideTextKind::RideAndTime:
        return QStringLiteral("Rit: %1 op %2 %3")
            .arg(QString::number(r.pla_id), r.pla_datum.date().toString(QStringLiteral("dd-MM-yyyy")),
                 r.pla_tijdstip.time().toString(QStringLiteral("hh:mm")));
    }
    return {};
}

ChosenLayout chooseInvoiceLayout(const QString &debtorLayout, bool multiInvoice, const std::optional<QString> &subLayout,
                                 const QString &companyLayout, const std::function<bool(const QString &)> &usable)
{
    const auto fits = [&usable](const QString &file) { return !file.trimmed().isEmpty() && usable(file); };
    if (fits(debtorLayout))
        return {debtorLayout, LayoutSource::Debtor};
    if (multiInvoice && subLayout && fits(*subLayout))
        return {*subLayout, LayoutSource::Subcentral};
    return {companyLayout, LayoutSource::Company};
}

QStringList digitalInvoiceLetter(const DigitalLetter &l)
{
    const QString day = QStringLiteral("dd-MM-yyyy");
    return {QStringLiteral("Geachte heer/mevrouw,"),
            QString(),
            QStringLiteral("In de bijlage zenden wij uw digitale factuur met volgende gegevens:"),
            QString(),
            QStringLiteral("Factuurdatum: ") + l.factuurdatum.toString(day),
            QStringLiteral("Factuurnummer: ") + QString::number(l.factuur),
            QStringLiteral("Bedrag: ") + l.totaal.toString(2, QLatin1Char(',')),
            QStringLiteral("Gelieve deze factuur te betalen voor: ") + l.vervaldatum.toString(day),
            QString(),
            platform::automaticMailNotice(l.bdr_telefoon),
            QString(),
            QStringLiteral("Met vriendelijke groet,"),
            QString(),
            l.bdr_bedrijfsnaam,
            l.bdr_stad,
            QString(),
            QString()};
}

QStringList labelLines(const LabelAddress &a, const std::function<QString(const QString &)> &countryName)
{
    QStringList lines{a.bedrijf, a.naam, joinedTrimmed({a.straat, a.huisnummer, a.toevoeging}),
                      joinedTrimmed({a.postcode, a.stad})};
    const QString land = a.land.trimmed().toUpper();
    if (!land.isEmpty() && land != QLatin1String("NL"))
        lines << (countryName ? countryName(land).trimmed() : land);
    return lines;
}

QString printedPopup(int number) { return QStringLiteral("Document %1 werd afgedrukt").arg(number); }

} // namespace invoicing
