#include "loginchecks.h"

#include "placeholders.h"

#include <shell/services.h>

#include <platform/db.h>

#include <QSqlQuery>

namespace messaging {

namespace {

// An empty date counts as the client's zero date: it is due, and its notice shows that date.
const QDate kZeroDate(1899, 12, 30);

QDate dateOf(const QVariant &v)
{
    const QDateTime dt = toDateTime(v);
    return dt.isValid() ? dt.date() : kZeroDate;
}

QString shown(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

QString stamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("dd-MM hh:mm"));
}

void append(const CheckOutput &out, const char *list, const Notice &n)
{
    if (out.board)
        out.board->append(QString::fromLatin1(list), n);
}

void clear(const CheckOutput &out, const char *list)
{
    if (out.board)
        out.board->clear(QString::fromLatin1(list));
}

void report(const CheckOutput &out)
{
    if (out.report)
        out.report(std::current_exception());
}

bool installed(platform::Db &db, const QString &table, const CheckOutput &out, const QString &what)
{
    if (db.tableExists(table))
        return true;
    if (out.notAvailable)
        out.notAvailable(what);
    return false;
}

} // namespace

CheckSwitches CheckSwitches::fromSession(const shell::Session &s)
{
    CheckSwitches c;
    c.wag_apk = s.por_con_wag_apk;
    c.wag_vergunning = s.por_con_wag_vergunning;
    c.wag_taxameter = s.por_con_wag_taxameter;
    c.wag_onderhoud = s.por_con_wag_onderhoud;
    c.per_vergunning = s.por_con_per_vergunning;
    c.per_opleiding = s.por_con_per_opleiding;
    c.per_contract = s.por_con_per_contract;
    c.klachten = s.por_con_klachten;
    c.per_documenten = s.por_con_per_documenten;
    return c;
}

LeadTimes LeadTimes::fromConstants(const shell::ConstantsRow &c)
{
    LeadTimes l;
    l.apk = c.integer(QStringLiteral("con_controle_apk"));
    l.onderhoud = c.integer(QStringLiteral("con_controle_onderhoud"));
    l.taxameters = c.integer(QStringLiteral("con_controle_taxameters"));
    l.opleidingen = c.integer(QStringLiteral("con_controle_opleidingen"));
    l.chauffeurspas = c.integer(QStringLiteral("con_controle_chauffeurspas"));
    l.contract = c.integer(QStringLiteral("con_controle_contract"));
    l.werkboekje = c.integer(QStringLiteral("con_controle_werkboekje"));
    return l;
}

int GebruikersBerichten(platform::Db &db, int user, const CheckOutput &out, const QDateTime &now)
{
    const int count =
        db.scalar(QStringLiteral("select count(*) as aantal from berichtengebruikers"
                                 " where bge_markeergelezen = 0 and bge_ontvanger = :gebruiker"
                                 " and bge_verzender <> :gebruikerextra"),
                  {{QStringLiteral(":gebruiker"), user}, {QStringLiteral(":gebruikerextra"), user}})
            .toInt();
    if (count > 0) {
        const QString text =
            QString::number(count) + QStringLiteral(" ongelezen bericht(en) in de brievenbus");
        if (out.popup)
            out.popup(QStringLiteral("Brievenbus melding"), text);
        if (out.log)
            out.log(stamp(now) + QStringLiteral(" - ") + text);
    }
    return count;
}

void CheckKeuringen(platform::Db &db, int company, const CheckSwitches &on, const LeadTimes &lead,
                    const CheckOutput &out, const QDateTime &now)
{
    const QDate today = now.date();
    const auto vehicle = [](const QSqlQuery &q, int kavri, int kenteken) {
        return std::pair{q.value(kavri).toString(), q.value(kenteken).toString()};
    };
    if (on.wag_apk || on.wag_vergunning) {
        try {
            QSqlQuery q = db.exec(
                QStringLiteral("select wag_id, wag_kavri, wag_apk, wag_vergunning, wag_kenteken from wagens"
                               " where wag_bdr_id = :bedrijf and wag_actief = 1"
                               " and (wag_apk < :limit1 or wag_vergunning < :limit2)"
                               " order by wag_apk"),
                {{QStringLiteral(":bedrijf"), company},
                 {QStringLiteral(":limit1"), now.addDays(lead.apk)},
                 {QStringLiteral(":limit2"), now.addDays(lead.apk)}});
            bool first = true;
            while (q.next()) {
                if (first) {
                    clear(out, "JvWagens");
                    clear(out, "JvVergunningen");
                    first = false;
                }
                const auto [n, k] = vehicle(q, 1, 4);
                const QDate apk = dateOf(q.value(2)), licence = dateOf(q.value(3));
                if (on.wag_apk && apk < today.addDays(lead.apk))
                    append(out, "JvWagens",
                           {{},
                            QStringLiteral("Wagen %1 met kenteken %2 inplannen voor volgende APK keuring")
                                .arg(n, k),
                            n,
                            {},
                            {},
                            QStringLiteral("Vervaldatum: ") + shown(apk)});
                if (on.wag_vergunning && licence < today.addDays(lead.apk))
                    append(out, "JvVergunningen",
                           {{},
                            QStringLiteral("Vergunning wagen %1 met kenteken %2 controleren").arg(n, k),
                            n,
                            {},
                            {},
                            QStringLiteral("Vervaldatum: ") + shown(licence)});
            }
        } catch (...) {
            report(out);
        }
    }
    if (on.wag_onderhoud) {
        try {
            QSqlQuery q = db.exec(
                QStringLiteral("select wag_id, wag_kavri, wag_kenteken from wagens"
                               " where wag_id in (select opw_wag_id from onderhoudplanning"
                               " where (opw_kilometers - :kilometers) < wagens.wag_kmstand"
                               " and opw_afgemeld = 0 and opw_bdr_id = :bedrijf)"
                               " and wag_bdr_id = :bedrijf order by wagens.wag_kavri"),
                {{QStringLiteral(":kilometers"), lead.onderhoud}, {QStringLiteral(":bedrijf"), company}});
            bool first = true;
            while (q.next()) {
                if (first) {
                    clear(out, "JvOnderhoud");
                    first = false;
                }
                const auto [n, k] = vehicle(q, 1, 2);
                append(out, "JvOnderhoud",
                       {{},
                        QStringLiteral("Wagen %1 met kenteken %2  inplannen onderhoud (werkplaats)").arg(n, k),
                        n,
                        {},
                        {},
                        QStringLiteral("Controle: ") + shown(today)});
            }
        } catch (...) {
            report(out);
        }
    }
    if (on.wag_taxameter) {
        try {
            QSqlQuery q = db.exec(
                QStringLiteral("select wag_id, wag_kavri, wag_taxameter_keuring, wag_kenteken from wagens"
                               " where wag_bdr_id = :bedrijf and wag_actief = 1"
                               " and wag_taxameter_keuring < :limit"
                               " and wag_taxameter_keuring is not null order by wag_taxameter_keuring"),
                {{QStringLiteral(":bedrijf"), company},
                 {QStringLiteral(":limit"), now.addDays(lead.taxameters)}});
            bool first = true;
            while (q.next()) {
                if (first) {
                    clear(out, "JvTaxameters");
                    first = false;
                }
                const auto [n, k] = vehicle(q, 1, 3);
                const QDate due = dateOf(q.value(2));
                if (due < today.addDays(lead.taxameters))
                    append(
                        out, "JvTaxameters",
                        {{},
                         QStringLiteral("Wagen %1 met kenteken %2  inplannen keuring taxameter ").arg(n, k),
                         n,
                         {},
                         {},
                         QStringLiteral("Controle: ") + shown(due)});
            }
        } catch (...) {
            report(out);
        }
    }
}

void CheckOpleidingen(platform::Db &db, int company, const CheckSwitches &on, const LeadTimes &lead,
                      const CheckOutput &out, const QDateTime &now)
{
    if (!on.per_vergunning && !on.per_opleiding && !on.per_contract && !on.per_documenten)
        return;
    const QDate today = now.date();
    try {
        QSqlQuery q = db.exec(
            QStringLiteral(
                "select chf_kavri, chf_id, chf_gebdat, chf_voornaam, chf_tussenvoegsel, chf_naam, "
                "chf_functie,"
                " chf_vergunning, chf_zoeknaam, chf_tx_chauffeurspas, chf_uitdienst, chf_tx_arrbeid_verval,"
                " chf_tx_rijbewijs, chf_type_contract, chf_tx_legitimatie, chf_tx_werkboekje_verval,"
                " chf_tx_werkboekje, chf_actief from chauffeurs"
                " where chf_actief = 1 and chf_bdr_id = :bedrijf"
                " and (chf_uitdienst is null or not (chf_uitdienst < :now))"
                " order by chf_vergunning"),
            {{QStringLiteral(":bedrijf"), company}, {QStringLiteral(":now"), now}});
        bool first = true;
        while (q.next()) {
            if (first) {
                clear(out, "JvPersoneel");
                first = false;
            }
            const QString id = q.value(1).toString(), z = q.value(8).toString();
            const bool driver = q.value(6).toInt() == 0;
            const auto notice = [&](const QString &datum, const QString &tekst) {
                append(out, "JvPersoneel", {{}, tekst, {}, id, {}, datum});
            };
            const QDateTime born = toDateTime(q.value(2));
            if (born.isValid() && born.date().day() == today.day() && born.date().month() == today.month() &&
                out.popup)
                out.popup(QStringLiteral("Speciale aandacht"),
                          q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString() +
                              QLatin1Char(' ') + q.value(5).toString() + QStringLiteral(" is jarig vandaag"));
            if (driver && on.per_vergunning) {
                const QDate pass = dateOf(q.value(7));
                if (pass < today.addDays(lead.chauffeurspas))
                    notice(QStringLiteral("Vervaldatum: ") + shown(pass),
                           z + QStringLiteral(" moet chauffeurspas controleren"));
                if (q.value(9).toInt() == 0)
                    notice(QStringLiteral("Datum: ") + shown(today),
                           z + QStringLiteral(" moet kopie geldige chauffeurspas inleveren"));
            }
            const QDateTime outOfService = toDateTime(q.value(10));
            const bool gone = outOfService.isValid() && !(outOfService.date() > today);
            const QDateTime contractEnd = toDateTime(q.value(11));
            if (!gone && contractEnd.isValid() && contractEnd.date() < today.addDays(lead.contract) &&
                q.value(13).toInt() > 0)
                notice(QStringLiteral("Datum: ") + shown(today),
                       z + QStringLiteral(" controle arbeidscontract noodzakelijk"));
            if (driver && q.value(12).toInt() == 0)
                notice(QStringLiteral("Datum: ") + shown(today),
                       z + QStringLiteral(" moet kopie geldig rijbewijs inleveren"));
            if (q.value(14).toInt() == 0)
                notice(QStringLiteral("Datum: ") + shown(today),
                       z + QStringLiteral(" moet kopie geldige legitimatie inleveren"));
            const QDateTime workbook = toDateTime(q.value(15));
            if (on.per_documenten && workbook.isValid() && q.value(16).toInt() == 1 && driver &&
                q.value(17).toInt() == 1 && !(workbook.date() > today.addDays(lead.werkboekje))) {
                if (today > workbook.date())
                    notice(QStringLiteral("Vervaldatum: ") + shown(workbook.date()),
                           z + QStringLiteral(" werkboekje is vervallen"));
                else
                    notice(QStringLiteral("Vervaldatum: ") + shown(workbook.date()),
                           z + QStringLiteral("  werkboekje gaat vervallen op"));
            }
        }
    } catch (...) {
        report(out);
        return;
    }
    if (!on.per_opleiding)
        return;
    try {
        QSqlQuery q = db.exec(
            QStringLiteral("select chf_id, chf_zoeknaam, opc_vervaldatum, opd_omschrijving"
                           " from ((opleidingenperchauffeur inner join chauffeurs on chf_id = opc_chf_id)"
                           " inner join opleidingen on opd_id = opc_opd_id)"
                           " where opc_vervaldatum < :limit and opc_actief = 1 and chf_bdr_id = :bedrijf"
                           " and opd_bdr_id = :bedrijf and chf_actief = 1 order by opc_vervaldatum"),
            {{QStringLiteral(":limit"), now.addDays(lead.opleidingen)},
             {QStringLiteral(":bedrijf"), company}});
        bool first = true;
        while (q.next()) {
            if (first) {
                clear(out, "JvOpleidingen");
                first = false;
            }
            append(out, "JvOpleidingen",
                   {{},
                    q.value(1).toString() + QStringLiteral(" moet opleiding ") +
                        q.value(3).toString().toLower() + QStringLiteral(" controleren"),
                    {},
                    q.value(0).toString(),
                    {},
                    QStringLiteral("Vervaldatum: ") + shown(dateOf(q.value(2)))});
        }
    } catch (...) {
        report(out);
    }
}

void CheckKlachten(platform::Db &db, int company, int user, const CheckOutput &out, const QDateTime &now)
{
    // The complaints register belongs to the ride administration: the check runs from the
    // moment that part has made its table.
    if (!installed(db, QStringLiteral("klachten"), out, QStringLiteral("Klachtenregistratie")))
        return;
    // Open complaints dated up to and including today. (Comparing year, month and day each on
    // their own, joined by "or", listed next year's complaints too.)
    QSqlQuery q = db.exec(QStringLiteral("select kla_datum, kla_omschrijving from klachten where kla_status < 3"
                                         " and kla_datum < :morgen and kla_bdr_id = :bedrijf"
                                         " and kla_verantwoordelijke = :gebruiker order by kla_datum"),
                          {{QStringLiteral(":morgen"), QDateTime(now.date().addDays(1), QTime(0, 0))},
                           {QStringLiteral(":bedrijf"), company},
                           {QStringLiteral(":gebruiker"), user}});
    QStringList lines;
    while (q.next())
        lines << stamp(now) + QStringLiteral(" - Openstaande klacht van ") + shown(dateOf(q.value(0))) +
                     QStringLiteral(" afhandelen - ") + q.value(1).toString();
    if (lines.isEmpty() || !out.log)
        return;
    out.log(stamp(now) + QStringLiteral(" - Er zijn nog openstaande klachten af te handelen"));
    out.log(QString());
    for (const QString &line : std::as_const(lines))
        out.log(line);
    out.log(QString());
}

} // namespace messaging
