#include "payments.h"

#include <QHash>

#include <platform/money.h>

namespace invoicing {

using namespace platform::report;

QString openPaymentCondition()
{
    return QStringLiteral("opd_factuur_mut = 0 and coalesce(opd_totaal, 0) <> coalesce(opd_betaald, 0)");
}

QString paymentColumnTitle(const QString &column)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("opd_id"), QStringLiteral("Id")},
        {QStringLiteral("opd_opdracht"), QStringLiteral("Ordernummer")},
        {QStringLiteral("opd_bdr_id"), QStringLiteral("Bedrijfsnummer")},
        {QStringLiteral("opd_reiziger"), QStringLiteral("Debiteur")},
        {QStringLiteral("opd_datum"), QStringLiteral("Orderdatum")},
        {QStringLiteral("opd_factuurdatum"), QStringLiteral("Factuurdatum")},
        {QStringLiteral("opd_vervaldatum"), QStringLiteral("Vervaldatum")},
        {QStringLiteral("opd_netto"), QStringLiteral("Netto bedrag")},
        {QStringLiteral("opd_btw"), QStringLiteral("BTW")},
        {QStringLiteral("opd_totaal"), QStringLiteral("Totaal bedrag")},
        {QStringLiteral("opd_restant"), QStringLiteral("Restant")},
        {QStringLiteral("opd_betaald"), QStringLiteral("Betaald bedrag")},
        {QStringLiteral("opd_betaald_datum"), QStringLiteral("Betaaldatum")},
        {QStringLiteral("opd_factuur"), QStringLiteral("Factuurnummer")},
        {QStringLiteral("opd_order_mut"), QStringLiteral("Order")},
        {QStringLiteral("opd_factuur_mut"), QStringLiteral("Factuur")},
        {QStringLiteral("opd_bedrijf"), QStringLiteral("Bedrijf")},
        {QStringLiteral("opd_naam"), QStringLiteral("TAV / Afdeling")},
        {QStringLiteral("opd_straat"), QStringLiteral("Straat")},
        {QStringLiteral("opd_huisnummer"), QStringLiteral("Huisnummer")},
        {QStringLiteral("opd_adres_toevoeging"), QStringLiteral("Toevoeging")},
        {QStringLiteral("opd_postcode"), QStringLiteral("Postcode")},
        {QStringLiteral("opd_stad"), QStringLiteral("Plaats")},
        {QStringLiteral("opd_land"), QStringLiteral("Land")},
        {QStringLiteral("opd_btwnummer"), QStringLiteral("BTW nummer")},
        {QStringLiteral("opd_ref_klant"), QStringLiteral("Referentie klant")},
        {QStringLiteral("opd_betreft"), QStringLiteral("Betreft")},
        {QStringLiteral("opd_tekst"), QStringLiteral("Vaste tekst")},
        {QStringLiteral("opd_betalingskenmerk"), QStringLiteral("Kenmerk")},
        {QStringLiteral("opd_incasso"), QStringLiteral("Automatische incasso")},
        {QStringLiteral("opd_korting"), QStringLiteral("Korting toegepast")},
        {QStringLiteral("opd_vrijstelling"), QStringLiteral("BTW verrekenbaar")},
        {QStringLiteral("opd_afdruk"), QStringLiteral("Afgedrukt")},
        {QStringLiteral("opd_email"), QStringLiteral("Email")},
        {QStringLiteral("opd_digitaal"), QStringLiteral("Digitaal")},
        {QStringLiteral("opd_por_id"), QStringLiteral("Gebruiker")},
        {QStringLiteral("opd_info"), QStringLiteral("Notities")},
    };
    if (const auto it = titles.constFind(column.toLower()); it != titles.cend())
        return *it;
    QString title = column.mid(column.indexOf(QLatin1Char('_')) + 1).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return title;
}

QString stampedNotes(const QString &notes, const QDate &today)
{
    const QString day = today.toString(QStringLiteral("dd-MM-yyyy"));
    return notes.isEmpty() ? day : notes + QStringLiteral("\r\n") + day;
}

PaymentColour paymentColour(int factuurMut, const QVariant &betaald, const QVariant &totaal, const QDate &vervaldatum,
                            const QDate &today)
{
    if (factuurMut != 0)
        return PaymentColour::None;
    const platform::Decimal paid = platform::Decimal::fromVariant(betaald);
    const platform::Decimal total = platform::Decimal::fromVariant(totaal);
    // The later rule wins, as the list paints them in this order.
    PaymentColour c = PaymentColour::None;
    if (paid.isZero())
        c = vervaldatum.isValid() && vervaldatum < today ? PaymentColour::Red : PaymentColour::Yellow;
    if (paid > platform::Decimal() && paid != total)
        c = PaymentColour::Blue;
    if (paid == total)
        c = PaymentColour::Lime;
    return c;
}

namespace {

Element text(double left, double top, double width, const QString &t, bool bold = false)
{
    return textElement(left, top, width, t, bold);
}

Element company(double left, double top, double width, const QString &column, const QString &prefix = {})
{
    Element e = fieldElement(left, top, width, column, {}, QStringLiteral("Bedrijf"));
    e.text = prefix;
    return e;
}

} // namespace

Layout reminderLetterLayout(bool letterhead, const QDate &today)
{
    const QString day = today.toString(QStringLiteral("dd-MM-yyyy"));
    Layout l;
    l.title = QStringLiteral("Herinnering");
    l.previewFitsPage = true;
    l.page.left = 20;
    l.page.right = 15;
    l.page.top = 15;
    l.page.bottom = 15;
    const double width = l.page.sizeMm.width() - l.page.left - l.page.right;

    Dataset bedrijf;
    bedrijf.name = QStringLiteral("Bedrijf");
    bedrijf.sql = QStringLiteral("select bdr_bedrijfsnaam, bdr_telefoon, bdr_btwnummer, bdr_kvk, bdr_bankrelatie,"
                                 " coalesce(bdr_straat, '') || ' ' || coalesce(bdr_huisnummer, '') as bdr_adres,"
                                 " coalesce(bdr_postcode, '') || ' ' || coalesce(bdr_stad, '') as bdr_plaats,"
                                 " bdr_stad, bdr_aanmaning_voet from bedrijven where bdr_id = :Bedrijf");
    bedrijf.parameters = {{QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
    Dataset invoices;
    invoices.name = QStringLiteral("Opdrachten");
    invoices.sql = QStringLiteral(
        "select opd_factuur, opd_factuurdatum, opd_vervaldatum, opd_totaal, opd_restant, opd_bedrijf, opd_naam,"
        " coalesce(opd_straat, '') || ' ' || coalesce(opd_huisnummer, '') || ' ' || coalesce(opd_adres_toevoeging, '')"
        " as opd_adresregel, coalesce(opd_postcode, '') || ' ' || coalesce(opd_stad, '') as opd_plaatsregel"
        " from opdrachten where opd_reiziger = :Debiteur and opd_bdr_id = :Bedrijf and opd_factuur_mut = 0"
        " and coalesce(opd_totaal, 0) <> coalesce(opd_betaald, 0) order by opd_datum, opd_id");
    invoices.parameters = {{QStringLiteral("Debiteur"), QStringLiteral("integer"), 0},
                           {QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
    l.datasets << bedrijf << invoices;

    QList<Element> header;
    double y = 0;
    if (letterhead) {
        Element name = company(0, 0, width, QStringLiteral("bdr_bedrijfsnaam"));
        name.font.size = 14;
        name.font.bold = true;
        name.height = 7;
        header << name << company(0, 8, 80, QStringLiteral("bdr_telefoon"), QStringLiteral("Telefoon: "))
               << company(0, 13, 80, QStringLiteral("bdr_btwnummer"), QStringLiteral("BTW: "))
               << company(0, 18, 80, QStringLiteral("bdr_kvk"), QStringLiteral("KVK: "))
               << company(0, 23, 80, QStringLiteral("bdr_bankrelatie"), QStringLiteral("Bankrelatie: "))
               << company(100, 8, 75, QStringLiteral("bdr_adres")) << company(100, 13, 75, QStringLiteral("bdr_plaats"));
        y = 35;
    }
    Element place = company(0, y, 60, QStringLiteral("bdr_stad"));
    place.suffix = QStringLiteral(", ") + day;
    header << place;
    y += 10;
    for (const char *column : {"opd_bedrijf", "opd_naam", "opd_adresregel", "opd_plaatsregel"}) {
        header << fieldElement(0, y, 100, QLatin1String(column), {}, QStringLiteral("Opdrachten"));
        y += 5;
    }
    y += 8;
    Element title = text(0, y, width, QStringLiteral("HERINNERING"), true);
    title.font.size = 14;
    title.height = 7;
    header << title;
    y += 12;
    header << text(0, y, width, QStringLiteral("Geachte mevrouw/mijnheer,"));
    y += 10;
    header << text(0, y, width,
                   QStringLiteral("Onderstaand treft u een overzicht aan van openstaande facturen. Van één of meer van deze facturen"))
           << text(0, y + 5, width, QStringLiteral("is de vervaldatum verstreken."));
    y += 15;
    const QList<std::pair<QString, double>> columns{{QStringLiteral("Factuurkenmerk"), 0},
                                                    {QStringLiteral("Factuurdatum"), 35},
                                                    {QStringLiteral("Vervaldatum"), 70},
                                                    {QStringLiteral("Factuurbedrag"), 105},
                                                    {QStringLiteral("Saldo"), 140}};
    for (const auto &[caption, left] : columns) {
        Element e = text(left, y, 35, caption, true);
        if (left >= 105)
            e.align = Align::Right;
        header << e;
    }
    header << lineElement(y + 5.5, width);
    l.bands << band(BandKind::PageHeader, y + 7, header);

    const QString amount = QStringLiteral("#,##0.00");
    l.bands << band(BandKind::Detail, 5,
                    {fieldElement(0, 0, 35, QStringLiteral("opd_factuur")),
                     fieldElement(35, 0, 35, QStringLiteral("opd_factuurdatum"), QStringLiteral("dd-MM-yyyy")),
                     fieldElement(70, 0, 35, QStringLiteral("opd_vervaldatum"), QStringLiteral("dd-MM-yyyy")),
                     fieldElement(105, 0, 35, QStringLiteral("opd_totaal"), amount, {}, Align::Right),
                     fieldElement(140, 0, 35, QStringLiteral("opd_restant"), amount, {}, Align::Right)},
                    QStringLiteral("Opdrachten"));

    QList<Element> summary{lineElement(1, width)};
    Element total = fieldElement(0, 3, width, QStringLiteral("opd_restant"), amount);
    total.kind = ElementKind::Calc;
    total.func = CalcFunc::Sum;
    total.text = QStringLiteral("Op ") + day + QStringLiteral(" bedroeg het openstaande bedrag van de facturen € ");
    summary << total;
    double s = 13;
    const QStringList closing{
        QStringLiteral("Als u de vervallen facturen inmiddels heeft betaald, dan hebben uw betaling en deze herinnering"),
        QStringLiteral("elkaar gekruist en kunt u deze herinnering als niet verzonden beschouwen."), QString(),
        QStringLiteral("Heeft u nog niet alles betaald?"), QString(),
        QStringLiteral("Dan verzoeken wij u het bedrag van de vervallen facturen per direct over te maken op bovenstaande"),
        QStringLiteral("rekening onder vermelding van de factuurkenmerk."), QString(), QStringLiteral("Betalingstermijn"),
        QStringLiteral("Wij verzoeken u vriendelijk om alle volgende facturen in het vervolg voor de vervaldatum te voldoen."),
        QString(), QString(), QStringLiteral("Hoogachtend,")};
    for (const QString &line : closing) {
        if (!line.isEmpty())
            summary << text(0, s, width, line);
        s += 5;
    }
    s += 5;
    summary << company(0, s, width, QStringLiteral("bdr_bedrijfsnaam"));
    Element foot = company(0, s + 6, width, QStringLiteral("bdr_aanmaning_voet"));
    foot.height = 25;
    foot.wrap = true;
    summary << foot;
    l.bands << band(BandKind::Summary, s + 32, summary);
    return l;
}

} // namespace invoicing
