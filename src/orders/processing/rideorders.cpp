#include "rideorders.h"

#include "orderstore.h"

#include <orders/lines/linestore.h>
#include <orders/pricing/pricelookup.h>

#include <invoicing/services.h>
#include <shell/company/companies.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/log.h>
#include <platform/textlimits.h>

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace orders {

namespace {

using platform::Decimal;

// Rides per transaction: few enough that a chunk stays short for the other workstations, many
// enough that its statements carry hundreds of rows each.
constexpr int kChunk = 500;

// What makes a ride (p) on a trip sheet the office closed one the office bills (see the README):
// completed, on account, with an amount, neither a care ride nor declared, and no standing ride's
// template ('#', from which the daily rides are made). A closed sheet is one of status 2;
// reopening one of its rides for changes reopens the sheet. The empty values
// are spelled out rather than taken through coalesce(): the server then estimates these
// conditions from the columns' statistics, where coalesce() made it take a month of rides for
// one and plan a loop over every line for each of them.
const QString kOnClosedSheet = QStringLiteral(
    " inner join ritstaten on lsn_id = p.pla_lsn and lsn_bdr_id = p.pla_bdr_id and lsn_status = 2");
const QString kBilledRide = QStringLiteral(
    "p.pla_status = 'V' and p.pla_rc = 1"
    " and p.pla_bedrag <> 0 and (p.pla_bedrag_2 is null or p.pla_bedrag_2 = 0)"
    " and (p.pla_vektis is null or p.pla_vektis = 0)"
    " and (p.pla_soortvervoer is null or p.pla_soortvervoer <> 'Z')"
    " and (p.pla_soortrit is null or p.pla_soortrit <> '#')");

// A ride (p) billed and charged by no line yet: it waits for the next run.
const QString kWaiting =
    kBilledRide + QStringLiteral(" and not exists (select 1 from opdrachtregels where reg_rit = p.pla_id)");

// The marked sheets (see below) and their rides, each by its own index. SQLite plans without
// statistics of the tables and would take the index of more columns: every closed sheet of the
// company, and for the rides their company and state, so every done ride of the history.
QString indexedBy(const platform::Db &db, const char *table, const char *index)
{
    return db.engine() == platform::Engine::SQLite ? QStringLiteral("%1 indexed by %2").arg(QLatin1String(table), QLatin1String(index))
                                                   : QString::fromLatin1(table);
}
QString markedSheets(const platform::Db &db, const char *alias = "ritstaten")
{
    return indexedBy(db, alias, "ritstaten_te_factureren");
}
QString ridesOfSheet(const platform::Db &db) { return indexedBy(db, "planning p", "planning_lsn"); }
// The rides by their keys: on SQLite no index of theirs but the key itself, so that a chunk's
// rides are looked up one by one instead of through every ride on the marked sheets.
QString ridesByKey(const platform::Db &db)
{
    return db.engine() == platform::Engine::SQLite ? QStringLiteral("planning p not indexed") : QStringLiteral("planning p");
}

// The rides billable now, without the condition on their key. They are read through the closed
// sheets marked as possibly holding one (lsn_te_factureren, kept by the database: see
// schema/tefactureren.sql), so a company's years of rides billed long ago are not visited again.
// `rides` names the rides' table as the statement reaches it (ridesOfSheet or ridesByKey).
QString billable(const platform::Db &db, const QString &rides)
{
    return QStringLiteral(" from ") + markedSheets(db, "ritstaten s") + QStringLiteral(" inner join ") + rides
           + QStringLiteral(" on p.pla_lsn = s.lsn_id and p.pla_bdr_id = s.lsn_bdr_id"
                            " left join reizigers t on t.rei_id = p.pla_reiziger and t.rei_bdr_id = p.pla_bdr_id"
                            " where s.lsn_bdr_id = :company and s.lsn_status = 2 and s.lsn_te_factureren = 1 and ")
           + kWaiting;
}

// Notes on lines made from rides what each charges: the ride's amount without VAT, its VAT
// percentage and its debtor as they stand, or nothing where the ride is no longer billed.
// `lines` is the condition on the lines (opdrachtregels) to note.
QString noteStatement(const QString &lines)
{
    const QString billed = QStringLiteral("case when ") + kBilledRide + QStringLiteral(" then ");
    return QStringLiteral("update opdrachtregels set reg_rit_netto = ") + billed
           + QStringLiteral("coalesce(p.pla_netto, 0) end, reg_rit_btw_perc = ") + billed
           + QStringLiteral("coalesce(p.pla_btw_perc, 0) end, reg_rit_reiziger = ") + billed
           + QStringLiteral("coalesce(p.pla_reiziger, 0) end from planning p where p.pla_id = opdrachtregels.reg_rit"
                            " and opdrachtregels.reg_automaat = 1 and ")
           + lines;
}

struct BillableRide {
    shell::InvoiceRide ride;
    Decimal pla_btw_perc;
    QString pla_soortvervoer;
    int traveller = 0;   // the ride's debtor when it is one of the company's, else 0
    int payer = 0;       // who pays for it: the traveller's paying body, or the traveller
    bool extraCosts = false;
};

// The company's settings that every ride of a run is billed by.
struct Billing {
    QDate today;
    int payTermDays = 0;
    invoicing::RideTextKind text = invoicing::RideTextKind::Route;
    QHash<QChar, std::optional<ArticlePriceValues>> articles;   // by transport kind
    std::optional<ArticlePriceValues> otherArticle;
    QList<VatChoice> activeVat, allVat;
};

// "Standaard faktuurtekst bij afsluiten ritstaat" as the nearest of the invoice screen's texts
// made from a ride: the pickup address alone takes the route, the texts with a remark or the
// transport kind take the passenger with the route, the ride and its time leave out the city.
invoicing::RideTextKind textKind(int con_faktuurtekst)
{
    switch (con_faktuurtekst) {
    case 2: case 5: case 6: return invoicing::RideTextKind::PassengerAndRoute;
    case 3: return invoicing::RideTextKind::PassengerAndReference;
    case 4: return invoicing::RideTextKind::RideAndTime;
    default: return invoicing::RideTextKind::Route;
    }
}

Billing billingOf(platform::Db &db, int company, const QDate &today)
{
    Billing b;
    b.today = today;
    if (const std::optional<shell::CompanyRow> c = shell::companyById(db, company))
        b.payTermDays = c->bdr_vervaldagen;
    const QVariantMap constants = shell::constantsRow(db, company);
    b.text = textKind(constants.value(QStringLiteral("con_faktuurtekst")).toInt());
    const auto article = [&](const char *column) -> std::optional<ArticlePriceValues> {
        const int id = constants.value(QLatin1String(column)).toInt();
        return id > 0 ? articleForPricing(db, company, id) : std::nullopt;
    };
    // The revenue article per transport kind: private, care, collective, airport, school,
    // train taxi; any other kind takes the article of "other".
    const std::pair<char, const char *> kinds[] = {{'P', "con_art_code_p"}, {'Z', "con_art_code_z"},
                                                   {'C', "con_art_code_c"}, {'L', "con_art_code_l"},
                                                   {'S', "con_art_code_s"}, {'T', "con_art_code_t"}};
    for (const auto &[kind, column] : kinds)
        b.articles.insert(QLatin1Char(kind), article(column));
    b.otherArticle = article("con_art_code_x");
    b.activeVat = vatChoices(db, true);
    b.allVat = vatChoices(db, false);
    return b;
}

const std::optional<ArticlePriceValues> &articleOf(const Billing &b, const QString &kind)
{
    const auto found = kind.size() == 1 ? b.articles.constFind(kind.at(0)) : b.articles.constEnd();
    return found != b.articles.constEnd() && found->has_value() ? *found : b.otherArticle;
}

// The VAT code of a ride's line: the article's own when it has the ride's percentage, else a
// code with that percentage, an active one first.
std::optional<QString> vatCodeOf(const Billing &b, const ArticlePriceValues &article, Decimal percentage)
{
    if (article.btw_perc && *article.btw_perc == percentage)
        return article.art_btw_id;
    for (const QList<VatChoice> *codes : {&b.activeVat, &b.allVat})
        for (const VatChoice &v : *codes)
            if (v.btw_perc == percentage)
                return v.btw_id;
    return std::nullopt;
}

// The keys of the rides billable now, in order: read once, so that each chunk reads its own
// rides by their keys. They are sorted here: ordered by the database, the keys would tempt it to
// walk the rides in key order instead of reading the few marked sheets.
QList<int> billableKeys(platform::Db &db, int company)
{
    QSqlQuery q = db.read(QStringLiteral("select p.pla_id") + billable(db, ridesOfSheet(db)), {{QStringLiteral(":company"), company}});
    QList<int> keys;
    while (q.next())
        keys << q.value(0).toInt();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The billable rides among `keys` (at most a chunk of them), in key order; a ride billed
// meanwhile by another run is no longer among them. The keys of a chunk lie anywhere in the
// company's history (a ride held back for months beside yesterday's): they are looked up one by
// one, in one statement for every chunk.
QList<BillableRide> billableRides(platform::Db &db, int company, QList<int>::const_iterator first,
                                  QList<int>::const_iterator last)
{
    static const QStringList places = [] {
        QStringList p;
        for (int i = 0; i < kChunk; ++i)
            p << QStringLiteral(":k%1").arg(i);
        return p;
    }();
    Q_ASSERT(last - first <= kChunk);
    QVariantMap binds{{QStringLiteral(":company"), company}};
    for (qsizetype i = 0; i < kChunk; ++i)
        binds.insert(places.at(i), first + i < last ? QVariant(first[i]) : QVariant());
    QSqlQuery q = db.exec(
        QStringLiteral("select p.pla_id, p.pla_datum, p.pla_tijdstip, p.pla_naam_reiziger, p.pla_referentie,"
                       " p.pla_ophstraat, p.pla_ophnummer, p.pla_ophpostcode, p.pla_ophstad, p.pla_besstraat,"
                       " p.pla_bestnummer, p.pla_bestpostcode, p.pla_beststad, p.pla_bedrag, p.pla_netto,"
                       " p.pla_btw_perc, p.pla_soortvervoer, t.rei_id, t.rei_betalende,"
                       " case when exists (select 1 from planningkosten where pko_pla_id = p.pla_id) then 1 else 0 end")
            + billable(db, ridesByKey(db)) + QStringLiteral(" and p.pla_id in (") + places.join(QLatin1String(", "))
            + QStringLiteral(") order by p.pla_id"),
        binds);
    QList<BillableRide> rides;
    while (q.next()) {
        BillableRide b;
        shell::InvoiceRide &r = b.ride;
        r.pla_id = q.value(0).toInt();
        r.pla_datum = q.value(1).toDateTime();
        r.pla_tijdstip = q.value(2).toDateTime();
        QString *texts[] = {&r.pla_naam_reiziger, &r.pla_referentie, &r.pla_ophstraat,   &r.pla_ophnummer,
                            &r.pla_ophpostcode,   &r.pla_ophstad,    &r.pla_besstraat,   &r.pla_bestnummer,
                            &r.pla_bestpostcode,  &r.pla_beststad};
        for (int i = 0; i < 10; ++i)
            *texts[i] = q.value(3 + i).toString();
        r.pla_bedrag = Decimal::fromVariant(q.value(13));
        r.pla_netto = Decimal::fromVariant(q.value(14));
        b.pla_btw_perc = Decimal::fromVariant(q.value(15));
        b.pla_soortvervoer = q.value(16).toString();
        b.traveller = q.value(17).toInt();
        // A debtor without a paying body pays himself.
        const int body = q.value(18).toInt();
        b.payer = body > 0 ? body : b.traveller;
        b.extraCosts = q.value(19).toInt() == 1;
        rides << b;
    }
    return rides;
}

// The rides each cause of refusal holds for, told in one line per cause.
class Refusals {
public:
    void add(const QString &cause, int ride) { m_rides[cause] << ride; }
    QStringList lines() const
    {
        QStringList out;
        for (auto it = m_rides.cbegin(); it != m_rides.cend(); ++it) {
            QStringList named;
            for (int i = 0; i < std::min<qsizetype>(it->size(), kNamed); ++i)
                named << QString::number(it->at(i));
            QString line = QStringLiteral("%1: rit %2").arg(it.key(), named.join(QLatin1String(", ")));
            if (it->size() > kNamed)
                line += QStringLiteral(" en %1 andere").arg(it->size() - kNamed);
            out << line;
        }
        return out;
    }

private:
    static constexpr qsizetype kNamed = 10;
    QMap<QString, QList<int>> m_rides;
};

// What a ride is charged with: its paying debtor, the transport kind's revenue article and the
// VAT code of the ride's percentage; nothing, and the cause noted, when one of them is missing.
struct Charge {
    const invoicing::OrderDebtor *payer = nullptr;
    const ArticlePriceValues *article = nullptr;
    QString vat;
};

std::optional<Charge> chargeOf(const Billing &b, const BillableRide &r, const QHash<int, invoicing::OrderDebtor> &payers,
                               Refusals &refusals)
{
    if (r.traveller == 0) {
        refusals.add(kRideWithoutDebtor, r.ride.pla_id);
        return std::nullopt;
    }
    const auto payer = payers.constFind(r.payer);
    if (payer == payers.constEnd()) {
        refusals.add(kRidePayerMissing, r.ride.pla_id);
        return std::nullopt;
    }
    const std::optional<ArticlePriceValues> &article = articleOf(b, r.pla_soortvervoer);
    if (!article) {
        refusals.add(rideWithoutArticle(r.pla_soortvervoer), r.ride.pla_id);
        return std::nullopt;
    }
    const std::optional<QString> vat = vatCodeOf(b, *article, r.pla_btw_perc);
    if (!vat) {
        refusals.add(kRideWithoutVatCode.arg(platform::shownAmount(r.pla_btw_perc)), r.ride.pla_id);
        return std::nullopt;
    }
    return Charge{&*payer, &*article, *vat};
}

// The payers of a run, each read once: those of the rides among them not read yet are added.
void readPayers(platform::Db &db, int company, const QList<BillableRide> &rides, QHash<int, invoicing::OrderDebtor> &payers)
{
    QSet<int> missing;
    for (const BillableRide &r : rides)
        if (r.traveller > 0 && !payers.contains(r.payer))
            missing.insert(r.payer);
    if (!missing.isEmpty())
        payers.insert(invoicing::orderDebtors(db, company, QList<int>(missing.cbegin(), missing.cend())));
}

// The headers of a run's orders, as the invoice screen would have them: a header for the paying
// debtor, an order made final to be invoiced. The orders of one payer differ only in the ride's
// reference: each payer's values are made once a run.
class OrderHeaders {
public:
    OrderHeaders(const Billing &b, int company) : m_billing(b), m_company(company) {}

    // The columns of every header of the run; empty before the first header is made.
    const QStringList &columns() const { return m_columns; }

    QVariantList of(const invoicing::OrderDebtor &payer, const QString &reference)
    {
        auto kept = m_byPayer.constFind(payer.rei_id);
        if (kept == m_byPayer.cend()) {
            const QVariantMap named = valuesFor(payer);
            if (m_columns.isEmpty()) {
                m_columns = named.keys();
                m_reference = m_columns.indexOf(QStringLiteral("opd_ref_klant"));
            }
            QVariantList values;
            values.reserve(m_columns.size());
            for (const QString &column : std::as_const(m_columns))
                values << named.value(column);
            kept = m_byPayer.insert(payer.rei_id, values);
        }
        QVariantList values = *kept;
        values[m_reference] = reference;
        return values;
    }

private:
    QVariantMap valuesFor(const invoicing::OrderDebtor &payer) const
    {
        const DocumentKind &kind = orderKind();
        QVariantMap header = newHeaderValues(kind, m_billing.today, 0, m_company, m_billing.payTermDays);
        header.insert(debtorHeaderValues(kind, payer));
        header.insert(QStringLiteral("opd_reiziger"), payer.rei_id);
        // The proof shows the due date the invoice will have: the payer's own term, as on the
        // invoice screen when a debtor is chosen.
        header.insert(QStringLiteral("opd_vervaldatum"), QDateTime(m_billing.today.addDays(payer.rei_vervaldagen), QTime(0, 0)));
        header.insert(QStringLiteral("opd_ref_klant"), QString());
        header.insert(QStringLiteral("opd_order_mut"), 0);
        header.insert(QStringLiteral("opd_factuur_mut"), 1);
        return header;
    }

    const Billing &m_billing;
    int m_company;
    QStringList m_columns;
    qsizetype m_reference = -1;
    QHash<int, QVariantList> m_byPayer;
};

// The order of a ride: its header, and its line charging the ride at its amount without VAT
// and with its VAT percentage, under the transport kind's revenue article.
OneLineOrders::Order orderOf(const Billing &b, int company, const BillableRide &r, const Charge &charge,
                             OrderHeaders &headers)
{
    OneLineOrders::Order o;
    o.header = headers.of(*charge.payer, r.ride.pla_referentie);
    o.line = newLine(orderKind(), 0, charge.payer->rei_id, company, b.today);
    o.line.datum = r.ride.pla_datum;
    o.line.ref_klant = r.ride.pla_referentie;
    o.line.rit = r.ride.pla_id;
    o.line.automaat = 1;
    // The ride as it was read: a change made since is told at the next run.
    o.line.ritNote = OrderLine::RideNote{r.ride.pla_netto, r.pla_btw_perc, r.traveller};
    LinePrice price;
    price.eenheidsprijs = r.ride.pla_netto;
    price.btw_perc = r.pla_btw_perc;
    price.btw_id = charge.vat;
    price.tekst = invoicing::rideLineText(b.text, r.ride);
    // The article is chosen as the trip sheet's credit note chooses it: price, text and VAT stay.
    PricingOptions options;
    options.wijzigen = false;
    o.line.price = priceLine(price, *charge.article, {}, options).line;
    return o;
}

// The booked extra costs of the order's ride, as making the invoice final would add them.
void addExtraCosts(platform::Db &db, int company, int order)
{
    for (const QVariantMap &cost : invoicing::extraCostLines(db, company, order)) {
        const LineWrite w = storeLine(db, orderKind(), company, lineFromColumns(db, company, cost));
        Q_ASSERT(w.id > 0);   // the order was made in this transaction and takes lines
    }
}

// A line made from a ride whose ride no longer stands as the line noted it: another amount
// without VAT, VAT percentage or debtor, or no longer billed at all.
struct ChangedCharge {
    int reg_id = 0, header = 0, ride = 0;
    Decimal aantal, eenheidsprijs, btw_perc;
    std::optional<Decimal> rit_netto, rit_btw_perc;
    bool headerOpen = false;

    // Whether a line of these values still charges what it was made from: nobody changed its
    // quantity or price since.
    bool untouched(Decimal quantity, Decimal price, Decimal percentage) const
    {
        return rit_netto && rit_btw_perc && quantity == Decimal::fromInt(1) && price == *rit_netto
               && percentage == *rit_btw_perc;
    }
};

// The changed rides of the company on a closed trip sheet (one reopened for changes waits).
QList<ChangedCharge> changedCharges(platform::Db &db, int company)
{
    const QString billed = QStringLiteral("(case when ") + kBilledRide + QStringLiteral(" then 1 else 0 end)");
    QSqlQuery q = db.exec(
        QStringLiteral("select l.reg_id, l.reg_opd_id, l.reg_rit, l.reg_aantal, l.reg_eenheidsprijs, l.reg_btw_perc,"
                       " l.reg_rit_netto, l.reg_rit_btw_perc,"
                       " case when o.opd_order_mut = 1 or o.opd_factuur_mut = 1 then 1 else 0 end"
                       " from opdrachtregels l inner join planning p on p.pla_id = l.reg_rit")
            + kOnClosedSheet
            + QStringLiteral(" inner join opdrachten o on o.opd_id = l.reg_opd_id"
                             " where l.reg_automaat = 1 and l.reg_rit > 0 and p.pla_bdr_id = :company and ((")
            + billed
            + QStringLiteral(" = 1 and (l.reg_rit_netto is null or l.reg_rit_btw_perc is null"
                             " or abs(coalesce(p.pla_netto, 0) - l.reg_rit_netto) >= 0.00005"
                             " or abs(coalesce(p.pla_btw_perc, 0) - l.reg_rit_btw_perc) >= 0.00005"
                             " or coalesce(p.pla_reiziger, 0) <> coalesce(l.reg_rit_reiziger, 0))) or (")
            + billed + QStringLiteral(" = 0 and l.reg_rit_netto is not null)) order by l.reg_rit"),
        {{QStringLiteral(":company"), company}});
    QList<ChangedCharge> out;
    const auto optional = [](const QVariant &v) {
        return v.isNull() ? std::nullopt : std::optional(Decimal::fromVariant(v));
    };
    while (q.next()) {
        ChangedCharge c;
        c.reg_id = q.value(0).toInt();
        c.header = q.value(1).toInt();
        c.ride = q.value(2).toInt();
        c.aantal = Decimal::fromVariant(q.value(3));
        c.eenheidsprijs = Decimal::fromVariant(q.value(4));
        c.btw_perc = Decimal::fromVariant(q.value(5));
        c.rit_netto = optional(q.value(6));
        c.rit_btw_perc = optional(q.value(7));
        c.headerOpen = q.value(8).toInt() == 1;
        out << c;
    }
    return out;
}

// The lines made from rides that are gone altogether (deleted with their trip sheet, say) of the
// company's orders: every one on an order not yet final, and those on a final invoice not named
// yet (their note still set).
QList<ChangedCharge> goneCharges(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select l.reg_id, l.reg_opd_id, l.reg_rit,"
                       " case when o.opd_order_mut = 1 or o.opd_factuur_mut = 1 then 1 else 0 end"
                       " from opdrachtregels l inner join opdrachten o on o.opd_id = l.reg_opd_id"
                       " where l.reg_automaat = 1 and l.reg_rit > 0 and o.opd_bdr_id = :company"
                       " and (o.opd_order_mut = 1 or o.opd_factuur_mut = 1 or l.reg_rit_netto is not null)"
                       " and not exists (select 1 from planning p where p.pla_id = l.reg_rit) order by l.reg_rit"),
        {{QStringLiteral(":company"), company}});
    QList<ChangedCharge> out;
    while (q.next()) {
        ChangedCharge c;
        c.reg_id = q.value(0).toInt();
        c.header = q.value(1).toInt();
        c.ride = q.value(2).toInt();
        c.headerOpen = q.value(3).toInt() == 1;
        out << c;
    }
    return out;
}

// Whether a withdrawal asks the line to stand as the job made it: a ride that is gone charges
// nothing, whatever the office made of its line.
enum class Withdraw { Untouched, Whatever };

// Takes the ride's charge off its order not yet final, in one transaction: the line made from it
// and the ride's other lines there (its extra costs), and the order itself when nothing else
// stands on it. False, and nothing taken off, when the line was changed (where that matters) or
// its order made final meanwhile.
bool withdrawCharge(platform::Db &db, int company, const ChangedCharge &c, Withdraw when = Withdraw::Untouched)
{
    const DocumentKind &kind = orderKind();
    platform::Transaction tx(db);
    const std::optional<OrderLine> line = readLine(db, kind, company, c.reg_id);
    if (!line || line->header != c.header
        || (when == Withdraw::Untouched && !c.untouched(line->aantal, line->price.eenheidsprijs, line->price.btw_perc)))
        return false;
    bool othersStay = false;
    for (const OrderLine &l : linesOf(db, kind, c.header)) {
        if (l.rit != c.ride)
            othersStay = true;
        else if (!deleteLine(db, kind, company, l.id))
            return false;
    }
    // An order the job made for the ride alone goes with it: an empty invoice waits for nobody.
    if (!othersStay)
        db.exec(QStringLiteral("delete from opdrachten where opd_id = :id and opd_bdr_id = :company"
                               " and (opd_order_mut = 1 or opd_factuur_mut = 1)"
                               " and not exists (select 1 from opdrachtregels where reg_opd_id = opdrachten.opd_id)"),
                {{QStringLiteral(":id"), c.header}, {QStringLiteral(":company"), company}});
    tx.commit();
    return true;
}

// Brings the lines made from rides in line with rides corrected since: a line as it was made,
// on an order not yet final, is taken off, and this run bills the ride again as it stands (or
// not at all, when it is no longer billed). Any other (its invoice final, or its price changed
// by the office) is named once: its note is then set to the ride as it stands.
platform::JobReport followChangedRides(platform::Db &db, int company, Refusals &refusals)
{
    platform::JobReport report;
    for (const ChangedCharge &c : changedCharges(db, company)) {
        if (c.headerOpen && c.untouched(c.aantal, c.eenheidsprijs, c.btw_perc)) {
            if (withdrawCharge(db, company, c))
                platform::logLine(QStringLiteral("Orders uit ritten: rit %1 werd gewijzigd, zijn regel is van order %2"
                                                 " gehaald om opnieuw gefactureerd te worden")
                                      .arg(c.ride)
                                      .arg(c.header));
            else
                ++report.skipped;
            continue;
        }
        refusals.add(c.headerOpen ? kRideChangedAfterEdit : kRideChangedAfterInvoice, c.ride);
        db.exec(noteStatement(QStringLiteral("opdrachtregels.reg_id = :id")), {{QStringLiteral(":id"), c.reg_id}});
    }
    for (const ChangedCharge &c : goneCharges(db, company)) {
        if (c.headerOpen) {
            if (withdrawCharge(db, company, c, Withdraw::Whatever))
                platform::logLine(QStringLiteral("Orders uit ritten: rit %1 bestaat niet meer, zijn regel is van order %2"
                                                 " gehaald")
                                      .arg(c.ride)
                                      .arg(c.header));
            else
                ++report.skipped;   // made final meanwhile: named by the next run
            continue;
        }
        refusals.add(kRideGoneAfterInvoice, c.ride);
        // Named once: the line no longer notes a ride.
        db.exec(QStringLiteral("update opdrachtregels set reg_rit_netto = null, reg_rit_btw_perc = null,"
                               " reg_rit_reiziger = null where reg_id = :id"),
                {{QStringLiteral(":id"), c.reg_id}});
    }
    return report;
}

// The orders of one chunk, with their extra costs, in one transaction. When another run
// charged one of the rides meanwhile (the database refuses its line), or a debtor's value does
// not fit its column, the chunk is written again ride by ride.
platform::JobReport writeOrders(platform::Db &db, int company, const OneLineOrders &orders,
                                const QList<bool> &extraCosts, Refusals &refusals)
{
    platform::JobReport report;
    const auto write = [&](const OneLineOrders &some, qsizetype first) {
        platform::Transaction tx(db);
        const QList<int> ids = insertOneLineOrders(db, company, some);
        for (qsizetype i = 0; i < ids.size(); ++i)
            if (extraCosts[first + i])
                addExtraCosts(db, company, ids[i]);
        tx.commit();
    };
    try {
        write(orders, 0);
        report.made = int(orders.orders.size());
        return report;
    } catch (const platform::InputRefused &) {
    } catch (const platform::DbError &e) {
        if (e.kind() != platform::DbFailure::DuplicateKey)
            throw;
    }
    for (qsizetype i = 0; i < orders.orders.size(); ++i) {
        try {
            write({orders.headerColumns, {orders.orders[i]}}, i);
            ++report.made;
        } catch (const platform::InputRefused &refused) {
            refusals.add(refused.message(), orders.orders[i].line.rit);
        } catch (const platform::DbError &e) {
            if (e.kind() != platform::DbFailure::DuplicateKey)
                throw;
            ++report.skipped;
        }
    }
    return report;
}

} // namespace

QString rideWithoutArticle(const QString &kind)
{
    static const QHash<QString, QString> fields{{QStringLiteral("P"), QStringLiteral("Artikel particulier")},
                                                {QStringLiteral("Z"), QStringLiteral("Artikel zorg")},
                                                {QStringLiteral("C"), QStringLiteral("Artikel collectief")},
                                                {QStringLiteral("L"), QStringLiteral("Artikel luchthaven")},
                                                {QStringLiteral("S"), QStringLiteral("Artikel school")},
                                                {QStringLiteral("T"), QStringLiteral("Artikel treintaxi")}};
    return QStringLiteral("Geen omzetartikel ingesteld voor soort vervoer %1 (Bestand > Systeemtaken > Constanten, tabblad"
                          " Administratie, %2), ritten werden niet gefactureerd")
        .arg(kind, fields.value(kind, QStringLiteral("Artikel overig")));
}

std::optional<shell::RideOnInvoice> rideOnFinalInvoice(platform::Db &db, int company, const QList<int> &rides)
{
    QVariantMap binds{{QStringLiteral(":company"), company}};
    QStringList params;
    for (qsizetype i = 0; i < rides.size(); ++i) {
        const QString param = QStringLiteral(":r%1").arg(i);
        params << param;
        binds.insert(param, rides[i]);
    }
    if (params.isEmpty())
        return std::nullopt;
    QSqlQuery q = db.exec(QStringLiteral("select l.reg_rit, o.opd_factuur from opdrachtregels l"
                                         " inner join opdrachten o on o.opd_id = l.reg_opd_id"
                                         " where o.opd_bdr_id = :company and o.opd_order_mut = 0 and o.opd_factuur_mut = 0"
                                         " and l.reg_rit in (%1) order by l.reg_rit, o.opd_factuur")
                              .arg(params.join(QLatin1String(", "))),
                          binds);
    if (!q.next())
        return std::nullopt;
    return shell::RideOnInvoice{q.value(0).toInt(), q.value(1).toInt()};
}

void noteChargedRides(platform::Db &db)
{
    db.exec(noteStatement(QStringLiteral("opdrachtregels.reg_rit > 0")));
}

void settleBilledSheets(platform::Db &db, std::optional<int> company)
{
    const QString waitingOnSheet = QStringLiteral(" and not exists (select 1 from ") + ridesOfSheet(db)
                                   + QStringLiteral(" where p.pla_lsn = ritstaten.lsn_id and p.pla_bdr_id = ritstaten.lsn_bdr_id and ")
                                   + kWaiting + QStringLiteral(")");
    QString marked = QStringLiteral("lsn_status = 2 and lsn_te_factureren = 1");
    QVariantMap binds;
    if (company) {
        marked += QStringLiteral(" and lsn_bdr_id = :company");
        binds.insert(QStringLiteral(":company"), *company);
    }
    platform::Transaction tx(db);
    if (db.engine() == platform::Engine::SQLite) {
        // One writer at a time: the statement reads the rides as they stand while it writes.
        db.exec(QStringLiteral("update ") + markedSheets(db) + QStringLiteral(" set lsn_te_factureren = 0 where ") + marked
                    + waitingOnSheet,
                binds);
        tx.commit();
        return;
    }
    // A writer that marks a sheet holds it until it commits. The sheets held by none are taken
    // first, without waiting for the others (which stay marked), and looked at in a statement of
    // their own: it sees every ride and line that a writer committed before the sheet was taken.
    // Looked at while taking them, a writer's change committed meanwhile would go unseen.
    QSqlQuery held = db.exec(QStringLiteral("select lsn_id from ritstaten where ") + marked
                                 + QStringLiteral(" order by lsn_id for update skip locked"),
                             binds);
    QStringList sheets;
    while (held.next())
        sheets << held.value(0).toString();
    if (!sheets.isEmpty())
        db.exec(QStringLiteral("update ritstaten set lsn_te_factureren = 0"
                               " where lsn_id = any(cast(string_to_array(:sheets, ',') as integer[]))")
                    + waitingOnSheet,
                {{QStringLiteral(":sheets"), sheets.join(QLatin1Char(','))}});
    tx.commit();
}

shell::RidesAwaitingBilling ridesAwaitingBilling(platform::Db &db, int company, const QDate &today)
{
    shell::RidesAwaitingBilling waiting;
    const QList<int> keys = billableKeys(db, company);
    waiting.rides = int(keys.size());
    if (keys.isEmpty())
        return waiting;
    const Billing billing = billingOf(db, company, today);
    // Every waiting ride is looked at, chunk by chunk as the job bills them: a cause that holds
    // back only a later ride is told as well.
    Refusals refusals;
    QHash<int, invoicing::OrderDebtor> payers;
    for (qsizetype first = 0; first < keys.size(); first += kChunk) {
        const qsizetype last = std::min<qsizetype>(keys.size(), first + kChunk) - 1;
        const QList<BillableRide> rides = billableRides(db, company, keys.cbegin() + first, keys.cbegin() + last + 1);
        readPayers(db, company, rides, payers);
        for (const BillableRide &r : rides)
            chargeOf(billing, r, payers, refusals);
    }
    waiting.refusals = refusals.lines();
    return waiting;
}

platform::JobReport ordersFromRides(platform::Db &db, int company, const QDateTime &now,
                                    const platform::JobProgress &progress)
{
    const Billing billing = billingOf(db, company, now.date());
    Refusals refusals;
    platform::JobReport report;
    try {
        report += followChangedRides(db, company, refusals);
        const QList<int> keys = billableKeys(db, company);
        const int total = int(keys.size());
        int done = 0;
        bool going = !progress || progress(0, total);
        QHash<int, invoicing::OrderDebtor> payers;
        OrderHeaders headers(billing, company);
        for (qsizetype first = 0; going && first < keys.size(); first += kChunk) {
            const qsizetype last = std::min<qsizetype>(keys.size(), first + kChunk) - 1;
            const QList<BillableRide> rides = billableRides(db, company, keys.cbegin() + first, keys.cbegin() + last + 1);
            readPayers(db, company, rides, payers);
            OneLineOrders orders;
            QList<bool> extraCosts;
            for (const BillableRide &r : rides)
                if (const std::optional<Charge> charge = chargeOf(billing, r, payers, refusals)) {
                    orders.orders << orderOf(billing, company, r, *charge, headers);
                    extraCosts << r.extraCosts;
                }
            orders.headerColumns = headers.columns();
            if (!orders.orders.isEmpty())
                report += writeOrders(db, company, orders, extraCosts, refusals);
            done += int(last - first + 1);
            going = !progress || progress(std::min(done, total), total);
        }
        // The sheets whose rides are all billed now, or were never billable, are no longer read.
        settleBilledSheets(db, company);
    } catch (const platform::DbError &e) {
        // Another writer kept the database (SQLite has one writer at a time) or the rows this
        // run needs longer than the connection waits. What is committed stays; the rides not
        // reached are billed by that other runner or by the next run.
        if (e.kind() != platform::DbFailure::Timeout)
            throw;
        report.refused << kDatabaseBusy;
    }
    report.refused += refusals.lines();
    return report;
}

} // namespace orders
