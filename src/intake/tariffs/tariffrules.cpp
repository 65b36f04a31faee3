#include "tariffrules.h"

#include <intake/pricing.h>
#include <intake/referencerows.h>
#include <intake/tariffstore.h>

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/money.h>
#include <platform/programfolder.h>

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

QList<platform::SchemaFile> intakeTariffSchemaFiles();

namespace intake::tariffs {

namespace {

QString text(const QVariantMap &row, const char *column) { return row.value(QLatin1String(column)).toString(); }

platform::StoreRefusal information(const QString &message)
{
    return {message, platform::MessageKind::Information, QStringLiteral("Informatie")};
}

platform::StoreRefusal checkData(const QString &message, platform::MessageKind kind = platform::MessageKind::Warning)
{
    return {message, kind, QStringLiteral("Controle gegevens")};
}

} // namespace

QString programFolder()
{
    const QString folder = shell::session().programFolder();
    return folder.isEmpty() ? platform::programFolder() : folder;
}

platform::SchemaComponent schema() { return {QStringLiteral("intake_tariffs"), intakeTariffSchemaFiles(), {}}; }

const QList<TariffKind> &tariffKinds()
{
    static const QString unit = QStringLiteral("Prijs per km."), start = QStringLiteral("Vaste aanslag"),
                         hourly = QStringLiteral("Uurtarief"), kmRate = QStringLiteral("KM tarief");
    static const QList<TariffKind> kinds = {
        {0, QStringLiteral("Prijs per kilometer (eerste twee in extra bedrag) - G I"), {unit, start, {}, {}}},
        {1, QStringLiteral("Prijs per reiziger (prijs lopers + rollers) - G I"), {QStringLiteral("Prijs reiziger"), start, {}, {}}},
        {2, QStringLiteral("Prijs per route of vaste aanslag - G"), {QStringLiteral("Prijs route"), start, {}, {}}},
        {3, QStringLiteral("Prijs reistijd traject - G I"), {hourly, start, {}, {}}},
        {4, QStringLiteral("Vast bedrag (overname ingevoerd bedrag) - G I"), {QStringLiteral("Bedrag"), start, {}, {}}},
        {5, QStringLiteral("Prijs ((lopers * eenheid) + (rollers * extra)) - G I"),
         {QStringLiteral("Bedrag loper"), QStringLiteral("Bedrag roller"), {}, {}}},
        {6, QStringLiteral("Taximeter (geen berekening)"), {}},
        {7, QStringLiteral("Vrij in te voeren bedrag (geen berekening)"),
         {QStringLiteral("Bedrag loper"), QStringLiteral("Bedrag roller"), {}, {}}},
        {8, QStringLiteral("Prijs per kilometer met km begrenzing (minimum) - I"),
         {QStringLiteral("Tarief > grens"), QStringLiteral("Bedrag <= grens"), QStringLiteral("KM begrenzing"),
          QStringLiteral("Uurtarief / grenstarief")}},
        {9, QStringLiteral("Standaard kilometertarief - I"), {QStringLiteral("KM tarief"), start, {}, {}}},
        {10, QStringLiteral("Prijs per kilometer boven km begrenzing (maximum) - I"),
         {QStringLiteral("KM tarief > grens"), QStringLiteral("Basistarief"), QStringLiteral("KM grens basis"), {}}},
        {11, QStringLiteral("Prijs per kilometer met minimum km begrenzing / gemeentebijdrage - I"),
         {kmRate, start, QStringLiteral("KM grens"), {}}},
        {12, QStringLiteral("Belbus tarief conform belbus traject instellingen"), {hourly, start, {}, {}}},
        {13, QStringLiteral("Beladen (km * eenheid) + (minuten * extra) - G"),
         {kmRate, QStringLiteral("Uurtarief beladen"), {}, {}}},
        {14, QStringLiteral("Onbeladen (minuten * eenheid) + (km * extra)"), {hourly, kmRate, {}, {}}},
        {15, QStringLiteral("Regio tarief via postcode toelatingstabel"),
         {QStringLiteral("Tarief 1"), QStringLiteral("Tarief 2"), {}, {}}},
        {16, QStringLiteral("Reizigerstarief vanaf km begrenzing met gemeente bijdrage"),
         {kmRate, start, QStringLiteral("KM grens"), {}}},
        {17, QStringLiteral("Instaptarief, kilometerprijs, prijs per minuut - I"), {kmRate, start, {}, hourly}},
        {18, QStringLiteral("Kilometertarief + extra bedrag met kilometer opslag na grens"),
         {QStringLiteral("KM tarief > grens"), QStringLiteral("KM tarief < grens"), QStringLiteral("KM grens"), hourly}},
        {19, QStringLiteral("Prijs (reistijd traject * uurtarief) + ((lopers*eenheid) + (rollers*extra)) - G"),
         {QStringLiteral("Eenheid"), QStringLiteral("Extra"), QStringLiteral("Eenheid"), QStringLiteral("Extra")}},
        {20, QStringLiteral("Vast bedrag tussen locaties (vaste locatie tarieven)"), {}},
        {21, QStringLiteral("Kilometers traject met aan- en afrijden standplaats wagen / bedrijf"),
         {QStringLiteral("Tarief beladen km."), start, {}, QStringLiteral("Tarief onbeladen km.")}},
        {22, QStringLiteral("Kilometerstaffels + startkosten + wachttijd + tussenstops"),
         {QStringLiteral("Tussenstop"), start, {}, QStringLiteral("Wachttarief")}},
        {23, QStringLiteral("((Basepoint-to-basepoint tijd * uurtarief) + vaste aanslag) - G"), {hourly, start, {}, {}}},
        {24, QStringLiteral("((Beladen tijd * uurtarief) + vaste aanslag) - G"), {hourly, start, {}, {}}},
        {25, QStringLiteral("((Beladen kilometer * eenheid) + vaste aanslag) - G"), {unit, start, {}, {}}},
        {26, QStringLiteral("(Reiziger A-B afstand * eenheid) + vaste aanslag - G"), {unit, start, {}, {}}},
        {27, QStringLiteral("(Reiziger A-B reistijd * eenheid) + vaste aanslag - G"), {hourly, start, {}, {}}},
        {28, QStringLiteral("(Voorrijdkosten + (beladen uren * uurtarief) + (beladen kilometers * km tarief)) - G"),
         {hourly, start, {}, unit}},
    };
    return kinds;
}

const TariffKind &tariffKind(int kind)
{
    const QList<TariffKind> &kinds = tariffKinds();
    return kind >= 0 && kind < kinds.size() ? kinds[kind] : kinds[0];
}

const QList<QPair<int, QString>> &secondaryTariffKinds()
{
    static const QList<QPair<int, QString>> kinds = {
        {0, QStringLiteral("Prijs per kilometer (eerste twee in extra bedrag) *")},
        {1, QStringLiteral("Prijs per reiziger (prijs lopers + rollers) *")},
        {2, QStringLiteral("Prijs per route *")},
        {3, QStringLiteral("Prijs reistijd traject *")},
        {4, QStringLiteral("Vast bedrag (overname ingevoerd bedrag) *")},
        {5, QStringLiteral("Prijs ((lopers * eenheid) + (rollers * extra)) *")},
        {6, QStringLiteral("Taximeter (geen berekening)")},
        {7, QStringLiteral("Vrij in te voeren bedrag (geen berekening)")},
        {8, QStringLiteral("Prijs per kilometer met km begrenzing (minimum)")},
        {9, QStringLiteral("Prijs per kilometer (koerierdienst)")},
        {10, QStringLiteral("Prijs per kilometer boven km begrenzing (maximum)")},
        {11, QStringLiteral("Prijs per kilometer met minimum km begrenzing / gemeentebijdrage")},
        {12, QStringLiteral("Belbus tarief conform belbus traject instellingen")},
        {13, QStringLiteral("Beladen (minuten * eenheid) + (km * extra)")},
        {14, QStringLiteral("Onbeladen (minuten * eenheid) + (km * extra)")},
        {15, QStringLiteral("Regio tarief via postcode toelatingstabel")},
        {16, QStringLiteral("Reizigerstarief vanaf km begrenzing met gemeente bijdrage")},
        {17, QStringLiteral("Instaptarief, kilometerprijs, prijs per minuut")},
    };
    return kinds;
}

std::optional<platform::StoreRefusal> checkTariff(const QVariantMap &row)
{
    QVariantMap checked = row;
    if (auto refused = checkCompanyTariffRow(checked))
        return refused;
    if (row.value(QStringLiteral("bta_soort")).toInt() == 7 && row.value(QStringLiteral("bta_wachttarief")).toDouble() != 0)
        return information(QStringLiteral("Wachttarief moet nul zijn voor deze tariefsoort"));
    return std::nullopt;
}

QString copiedTariffDescription(const QString &source) { return (source + QStringLiteral(" (kopie)")).left(50); }

int copyTariff(platform::Db &db, int company, int tariffId)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from bedrijfstarieven where bta_id = :id and bta_bdr_id = :bdr"),
                          {{QStringLiteral(":id"), tariffId}, {QStringLiteral(":bdr"), company}});
    if (!q.next())
        return 0;
    const QSqlRecord rec = q.record();
    QStringList columns, values;
    QVariantMap binds;
    for (int i = 0; i < rec.count(); ++i) {
        const QString column = rec.fieldName(i).toLower();
        if (column == QLatin1String("bta_id") || column == QLatin1String("bta_xmltag"))
            continue;
        // Column names come from the table itself, never from outside; the values are bound.
        columns << column;
        values << QLatin1Char(':') + column;
        QVariant value = q.value(i);
        if (column == QLatin1String("bta_omschrijving"))
            value = copiedTariffDescription(value.toString());
        binds.insert(QLatin1Char(':') + column, value);
    }
    return int(db.insert(QStringLiteral("insert into bedrijfstarieven (%1) values (%2) returning bta_id")
                             .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                         binds));
}

QVariantMap newTariffValues(int company, const QDate &today)
{
    QVariantMap v = newCompanyTariffRow(company);
    v.insert(QStringLiteral("bta_omschrijving"), QString());
    v.insert(QStringLiteral("bta_btw_id"), QString());
    v.insert(QStringLiteral("bta_air_iata"), QString());
    v.insert(QStringLiteral("bta_sub_id"), 0);
    v.insert(QStringLiteral("bta_index_opmerking"), QString());
    v.insert(QStringLiteral("bta_index_datum_huidig"), QDateTime(today, QTime(0, 0)));
    v.insert(QStringLiteral("bta_index_datum_volgend"), QDateTime(today.addDays(365), QTime(0, 0)));
    for (const char *amount : {"bta_bedrag", "bta_extra", "bta_km_grens", "bta_wachttarief", "bta_soort_opdracht",
                               "bta_bedrag_opdracht", "bta_extra_opdracht", "bta_km_grens_opdracht",
                               "bta_wachttarief_opdracht", "bta_soort_onder", "bta_bedrag_onder", "bta_extra_onder",
                               "bta_km_grens_onder", "bta_wachttarief_onder", "bta_marge"})
        v.insert(QLatin1String(amount), 0);
    return v;
}

int makeFirstTariff(platform::Db &db, int company, const QDate &today)
{
    if (db.scalar(QStringLiteral("select count(*) from bedrijfstarieven where bta_bdr_id = :bedrijf"),
                  {{QStringLiteral(":bedrijf"), company}})
            .toInt()
        != 0)
        return 0;
    // Passenger transport is taxed at the low rate; a database without it gets no tariff rather
    // than one with the wrong rate.
    const QString vat = invoicing::activeVatCodeOfRate(db, 9);
    if (vat.isEmpty())
        return 0;
    QVariantMap v = newTariffValues(company, today);
    v.insert(QStringLiteral("bta_omschrijving"), QStringLiteral("Standaard kilometertarief"));
    v.insert(QStringLiteral("bta_soort"), 9);
    v.insert(QStringLiteral("bta_bedrag"), platform::Decimal::fromCents(250).toVariant());
    v.insert(QStringLiteral("bta_extra"), platform::Decimal::fromCents(400).toVariant());
    v.insert(QStringLiteral("bta_btw_id"), vat);
    platform::TableStore store(db, {QStringLiteral("bedrijfstarieven"), QStringLiteral("bta_id"),
                                    QStringLiteral("bta_bdr_id"), QStringLiteral("bta_omschrijving, bta_id")},
                               company);
    return store.insert(v).toInt();
}

QVariantMap newPeriodValues(const QVariantMap &tariff, const QDate &today)
{
    QVariantMap v{{QStringLiteral("btp_bta_id"), tariff.value(QStringLiteral("bta_id"))},
                  {QStringLiteral("btp_startdatum"), QDateTime(today, QTime(0, 0))},
                  {QStringLiteral("btp_einddatum"), QDateTime(today.addDays(365), QTime(0, 0))},
                  {QStringLiteral("btp_actief"), 1},
                  {QStringLiteral("btp_rei_id"), 0},
                  {QStringLiteral("btp_betalende"), 0}};
    for (const char *amount : {"bedrag", "extra", "km_grens", "wachttarief", "bedrag_opdracht", "extra_opdracht",
                               "km_grens_opdracht", "wachttarief_opdracht", "bedrag_onder", "extra_onder",
                               "km_grens_onder", "wachttarief_onder"})
        v.insert(QStringLiteral("btp_") + QLatin1String(amount),
                 tariff.value(QStringLiteral("bta_") + QLatin1String(amount)).toDouble());
    return v;
}

std::optional<platform::StoreRefusal> checkRegionRow(QVariantMap &row)
{
    if (text(row, "reg_postcode").trimmed().isEmpty())
        return checkData(QStringLiteral("Voer de cijfers in van een geldige postcode"),
                         platform::MessageKind::Information);
    return std::nullopt;
}

std::optional<platform::StoreRefusal> checkStation(QVariantMap &row)
{
    if (text(row, "nss_omschrijving").trimmed().isEmpty())
        return checkData(QStringLiteral("Voer een geldige omschrijving in"));
    if (text(row, "nss_code").trimmed().isEmpty())
        return checkData(QStringLiteral("Voer een geldige stationscode in"));
    if (text(row, "nss_alias").isEmpty())
        row.insert(QStringLiteral("nss_alias"), text(row, "nss_code"));
    return std::nullopt;
}

std::optional<platform::StoreRefusal> checkCallBus(QVariantMap &row)
{
    if (row.value(QStringLiteral("bel_route")).toInt() == 0)
        return checkData(QStringLiteral("Voer een geldig routenummer in voor dit rooster"));
    return std::nullopt;
}

std::optional<platform::StoreRefusal> checkExtraCost(QVariantMap &row)
{
    if (text(row, "pko_btw_id").isEmpty())
        return information(QStringLiteral("Voer eerst een geldig BTW tarief in"));
    if (row.value(QStringLiteral("pko_art_id")).toInt() == 0)
        return information(QStringLiteral("Voer eerst een geldig artikelnummer in"));
    row.insert(QStringLiteral("pko_bedrag"), platform::roundMoney(row.value(QStringLiteral("pko_aantal")).toDouble() *
                                                                  row.value(QStringLiteral("pko_bedrag_eenheid")).toDouble()));
    return std::nullopt;
}

std::optional<platform::StoreRefusal> checkTravelPass(QVariantMap &row)
{
    if (text(row, "vpn_pasnummer").trimmed().isEmpty())
        return checkData(QStringLiteral("Het invoeren van een pasnummer is verplicht"));
    return std::nullopt;
}

std::optional<platform::StoreRefusal> checkDistributionSetting(QVariantMap &row)
{
    if (text(row, "dpd_sv").trimmed().isEmpty() || row.value(QStringLiteral("dpd_tarief")).toInt() == 0)
        return checkData(QStringLiteral("Controleer de basisgegevens en probeer opnieuw"));
    return std::nullopt;
}

PostcodeInput parsePostcode(const QString &postcode, const QString &number)
{
    QString pc = postcode.toUpper();
    pc.remove(QLatin1Char(' '));
    PostcodeInput in;
    in.digits = pc.left(4);
    in.letters = pc.mid(4, 2);
    // The leading whole number of the typed house number ("12a" is 12).
    QString digits;
    for (const QChar c : number.trimmed()) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    in.number = digits.toInt();
    return in;
}

QString invalidPostcodeText() { return QStringLiteral("Ongeldige combinatie postcode / huisnummer"); }

const QList<int> &calculatorKinds()
{
    static const QList<int> kinds{0, 9, 1, 3, 8, 10, 17, 22};
    return kinds;
}

CalculatorPrice calculatorPrice(platform::Db &db, const TariffRow &tariff, double km, int minutes,
                                std::optional<int> travellers)
{
    CalculatorPrice out;
    const int kind = tariff.bta_soort;
    if (!calculatorKinds().contains(kind))
        return out;
    // Less than one whole kilometre is no distance for the calculator.
    if (int(km) == 0)
        km = 0;
    const double extra = platform::roundMoney(tariff.bta_extra);
    if (kind == 1 && !travellers) {
        out.priced = true;
        out.toeslag = extra;
        out.ritPrijs = platform::roundMoney(tariff.bta_bedrag);
        return out;
    }

    RideRow ride;
    ride.isNewRow = true;
    ride.pla_tarief_bedrijf = tariff.bta_id;
    ride.pla_km_sqr = km;
    ride.pla_minuten = minutes;
    ride.pla_lopers = travellers.value_or(0);
    PricingInputs in;
    in.tariff = tariff;
    // The calculator leaves the start amount out of the price of kinds 1 and 3.
    if (kind == 1 || kind == 3)
        in.tariff->bta_extra = 0;
    if (kindNeedsBand(kind) && km > 0)
        in.bandAmount = TariffStore(db).bandAmount(tariff.bta_id, km);
    const PriceResult total = priceRide(ride, in);
    if (!total.priced)
        return out;
    out.priced = true;
    out.teBetalen = total.pla_bedrag;
    out.toeslag = extra;
    out.ritPrijs = platform::roundMoney(total.pla_bedrag - extra);
    switch (kind) {
    case 1:
    case 3: out.ritPrijs = total.pla_bedrag; break;
    case 8:
        if (km <= tariff.bta_km_grens) {
            out.toeslag = 0;
            out.ritPrijs = total.pla_bedrag;
        }
        break;
    case 10:
        out.toeslag = 0;
        out.ritPrijs = total.pla_bedrag;
        break;
    case 17: {
        // The minutes' part is the same calculation without the distance and start amounts.
        PricingInputs minutesOnly = in;
        minutesOnly.tariff->bta_bedrag = 0;
        minutesOnly.tariff->bta_extra = 0;
        out.uurTarief = priceRide(ride, minutesOnly).pla_bedrag;
        out.ritPrijs = platform::roundMoney(total.pla_bedrag - extra - *out.uurTarief);
        break;
    }
    case 22:
        if (in.bandAmount)
            out.uurTarief = 0.0;
        break;
    default: break;
    }
    return out;
}

QList<TariffRow> calculatorTariffs(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select bta_id, bta_omschrijving, bta_soort, bta_bedrag, bta_extra, bta_wachttarief,"
                                         " bta_km_grens from bedrijfstarieven where bta_bdr_id = :bdr"
                                         " and bta_soort in (0, 9, 1, 3, 8, 10, 17, 22) order by bta_omschrijving"),
                          {{QStringLiteral(":bdr"), company}});
    QList<TariffRow> out;
    while (q.next()) {
        TariffRow t;
        t.bta_id = q.value(0).toInt();
        t.bta_bdr_id = company;
        t.bta_soort = q.value(2).toInt();
        t.bta_bedrag = q.value(3).toDouble();
        t.bta_extra = q.value(4).toDouble();
        t.bta_wachttarief = q.value(5).toDouble();
        t.bta_km_grens = q.value(6).toDouble();
        out.append(t);
    }
    return out;
}

QList<QPair<int, QString>> calculatorTariffNames(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select bta_id, bta_omschrijving from bedrijfstarieven where bta_bdr_id = :bdr"
                                         " and bta_soort in (0, 9, 1, 3, 8, 10, 17, 22) order by bta_omschrijving"),
                          {{QStringLiteral(":bdr"), company}});
    QList<QPair<int, QString>> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QString nextCouponReference(platform::Db &db, int company)
{
    const QVariantMap binds{{QStringLiteral(":bdr"), company}};
    db.exec(QStringLiteral("insert into couponnummers (cnr_bdr_id, cnr_laatste) values (:bdr, 0)"
                           " on conflict (cnr_bdr_id) do nothing"),
            binds);
    const int number = db.updateReturning(QStringLiteral("update couponnummers set cnr_laatste = cnr_laatste + 1"
                                                         " where cnr_bdr_id = :bdr returning cnr_laatste"),
                                          binds)
                           .toInt();
    return QStringLiteral("TB%1-%2").arg(company).arg(number, 8, 10, QLatin1Char('0'));
}

QString couponValueLine(double value, int kind)
{
    return QStringLiteral("Waarde: ") + QLocale().toString(value, 'f', 2) +
           (kind == 0 ? QStringLiteral("%") : QString());
}

QVariantMap newCouponValues(const QDate &today)
{
    const QDateTime now(today, QTime(0, 0));
    return {{QStringLiteral("cou_waarde"), 0},      {QStringLiteral("cou_soort"), 0},
            {QStringLiteral("cou_actief"), 1},      {QStringLiteral("cou_datum"), now},
            {QStringLiteral("cou_vervaldatum"), QDateTime(today.addDays(365), QTime(0, 0))},
            {QStringLiteral("cou_gebruik"), now},   {QStringLiteral("cou_rit"), 0},
            {QStringLiteral("cou_debiteur"), 0},    {QStringLiteral("cou_opmerking"), QString()}};
}

QList<int> createCouponSeries(platform::Db &db, int company, int modelId, int count, bool withDebtor,
                              bool withExtraLines, const std::function<void(int)> &progress)
{
    QSqlQuery m = db.exec(QStringLiteral("select cou_waarde, cou_opmerking, cou_soort, cou_vervaldatum, cou_debiteur,"
                                         " cou_extra_1, cou_extra_2, cou_extra_3 from coupons"
                                         " where cou_id = :id and cou_bdr_id = :bdr"),
                          {{QStringLiteral(":id"), modelId}, {QStringLiteral(":bdr"), company}});
    QList<int> made;
    if (!m.next())
        return made;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    QVariantMap binds{{QStringLiteral(":waarde"), m.value(0)},
                      {QStringLiteral(":bdr"), company},
                      {QStringLiteral(":opmerking"), m.value(1)},
                      {QStringLiteral(":soort"), m.value(2)},
                      {QStringLiteral(":verval"), m.value(3)},
                      {QStringLiteral(":debiteur"), withDebtor ? m.value(4).toInt() : 0},
                      {QStringLiteral(":e1"), withExtraLines ? m.value(5) : QVariant(QString())},
                      {QStringLiteral(":e2"), withExtraLines ? m.value(6) : QVariant(QString())},
                      {QStringLiteral(":e3"), withExtraLines ? m.value(7) : QVariant(QString())},
                      {QStringLiteral(":vandaag"), today}};
    for (int i = 0; i < count; ++i) {
        // Each voucher stands on its own: one that fails stops the series, those before it stay.
        platform::Transaction tx(db);
        binds.insert(QStringLiteral(":ref"), nextCouponReference(db, company));
        made.append(int(db.insert(
            QStringLiteral("insert into coupons (cou_bdr_id, cou_referentie, cou_waarde, cou_soort, cou_actief, cou_datum,"
                           " cou_vervaldatum, cou_gebruik, cou_rit, cou_debiteur, cou_opmerking, cou_extra_1, cou_extra_2,"
                           " cou_extra_3) values (:bdr, :ref, :waarde, :soort, 1, :vandaag, :verval, :vandaag, 0,"
                           " :debiteur, :opmerking, :e1, :e2, :e3) returning cou_id"),
            binds)));
        tx.commit();
        if (progress)
            progress(made.size());
    }
    return made;
}

} // namespace intake::tariffs
