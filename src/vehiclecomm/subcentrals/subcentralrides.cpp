#include "subcentralrides.h"

#include <platform/db.h>

#include <QSet>
#include <QStringList>

namespace vehiclecomm {

namespace {

const QString kGone = QStringLiteral("De rit is niet meer bij een subcentrale of onderaannemer geplaatst; ververs het overzicht");

// The rows an action works on: the ride, or every ride of its route; always the company's.
QString scopeCondition(const RideScope &ride)
{
    return ride.route > 0 ? QStringLiteral(" pla_route = :route and pla_bdr_id = :c")
                          : QStringLiteral(" pla_id = :ride and pla_bdr_id = :c");
}

QVariantMap scopeBinds(const RideScope &ride, int company)
{
    QVariantMap b{{QStringLiteral(":c"), company}};
    if (ride.route > 0)
        b.insert(QStringLiteral(":route"), ride.route);
    else
        b.insert(QStringLiteral(":ride"), ride.rideId);
    return b;
}

const char *const kSearchColumns[] = {"pla_ophstraat", "pla_ophstad", "pla_besstraat", "pla_beststad",
                                      "pla_naam_reiziger", "pla_opmerking"};

// The times go back to the database's zero date, as a ride that was never assigned has.
QVariantMap withZero(QVariantMap b)
{
    b.insert(QStringLiteral(":zero"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    return b;
}

} // namespace

Statement subcentralRidesStatement(const RidesFilter &f, int company)
{
    Statement s;
    s.binds.insert(QStringLiteral(":c"), company);
    const auto period = [&] {
        s.binds.insert(QStringLiteral(":van"), QDateTime(f.minDatum, QTime(0, 0)));
        s.binds.insert(QStringLiteral(":tot"), QDateTime(f.maxDatum.addDays(1), QTime(0, 0)));
        return QStringLiteral(" pla_datumtijd between :van and :tot");
    };
    QString filter;
    switch (f.kind) {
    case RidesFilter::Kind::Period:
        filter = QStringLiteral(" and (") + period() + QStringLiteral(")");
        break;
    case RidesFilter::Kind::Search:
        if (f.zoekactie >= 0 && f.zoekactie <= 5) {
            s.binds.insert(QStringLiteral(":zoek"), platform::likeContains(f.text));
            filter = QStringLiteral(" and (pla_soortrit = 'S' and lower(%1) like lower(:zoek)%2 and")
                         .arg(QLatin1String(kSearchColumns[f.zoekactie]), platform::Dialect::likeEscape()) +
                     period() + QStringLiteral(")");
        } else if (f.zoekactie == 6) {
            s.binds.insert(QStringLiteral(":zoek"), platform::likeContains(f.text));
            filter = QStringLiteral(" and (pla_soortrit = 'S' and lower(pla_referentie) like lower(:zoek)%1)")
                         .arg(platform::Dialect::likeEscape());
        } else if (f.zoekactie == 7 || f.zoekactie == 8) {
            s.binds.insert(QStringLiteral(":n"), f.text.trimmed().toInt());
            filter = f.zoekactie == 7 ? QStringLiteral(" and (pla_id = :n)") : QStringLiteral(" and (pla_route = :n)");
        } else {
            filter = QStringLiteral(" and ((coalesce(pla_lopers, 0) + coalesce(pla_rollers, 0)) > 8)");
        }
        break;
    case RidesFilter::Kind::InternalRide:
        s.binds.insert(QStringLiteral(":n"), f.number);
        filter = QStringLiteral(" and (pla_id = :n)");
        break;
    case RidesFilter::Kind::ExternalRide:
        s.binds.insert(QStringLiteral(":n"), f.number);
        filter = QStringLiteral(" and (pla_extern = :n)");
        break;
    case RidesFilter::Kind::Vehicle:
        s.binds.insert(QStringLiteral(":n"), f.number);
        filter = QStringLiteral(" and (pla_wagen = :n)");
        break;
    }
    QString status;
    if (f.unconfirmedByCustomers) {
        status = QStringLiteral(" and (pla_klant_email = 0)");
    } else if (f.statusIndex >= 1 && f.statusIndex <= 7) {
        s.binds.insert(QStringLiteral(":st"), f.statusIndex - 1);
        status = QStringLiteral(" and (pla_mirelta_status = :st)");
    }
    s.sql = QStringLiteral("select planning.*, subcentrales.* from planning"
                           " inner join subcentrales on sub_id = pla_subcentrale"
                           " where pla_bdr_id = :c") +
            filter + status +
            QStringLiteral(" order by sub_omschrijving, pla_route, pla_van, pla_datum, pla_tijdstip");
    return s;
}

QString mireltaStatusText(int status)
{
    static const char *const texts[] = {"Aangeboden - onbevestigd",     "Bevestigd - rit aangenomen",
                                        "Afgewezen / Geweigerd",        "Onderweg - klant ingestapt",
                                        "Afgewerkt - klant uitgestapt", "Verwijderd door centrale",
                                        "Loos - klant niet gevonden"};
    return status >= 0 && status <= 6 ? QString::fromLatin1(texts[status]) : QStringLiteral("Onbekend");
}

Refusal moveToSubcentral(platform::Db &db, int company, const RideScope &ride, int subId)
{
    QSqlQuery q = db.read(QStringLiteral("select wag_id, wag_kavri from terminals inner join wagens on wag_id = ter_wagen"
                                         " inner join subcentrales on sub_id = ter_sub_id and sub_bdr_id = :c"
                                         " where ter_sub_id = :sub order by ter_id") +
                              db.dialect().limit(1),
                          {{QStringLiteral(":sub"), subId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return QStringLiteral("De subcentrale heeft geen terminal account");
    QVariantMap b = scopeBinds(ride, company);
    b.insert(QStringLiteral(":sub"), subId);
    b.insert(QStringLiteral(":wag"), q.value(0));
    b.insert(QStringLiteral(":kavri"), q.value(1));
    // A result still open holds its read of the database on SQLite: the write lock taken below
    // would then be refused at once, without waiting, once another workstation wrote meanwhile.
    q.finish();
    platform::Transaction tx(db);
    const int n = db.exec(QStringLiteral("update planning set pla_mirelta_status = 0, pla_subcentrale = :sub,"
                                         " pla_planning_kavri = :kavri, pla_planning = :wag where") +
                              scopeCondition(ride) + QStringLiteral(" and pla_subcentrale <> 0"),
                          b)
                      .numRowsAffected();
    if (n <= 0)
        return kGone;
    tx.commit();
    return std::nullopt;
}

Refusal setWaiting(platform::Db &db, int company, const RideScope &ride)
{
    platform::Transaction tx(db);
    const int n = db.exec(QStringLiteral("update planning set pla_tijdstip_toewijzen = :zero, pla_tijdstip_bestemmen = :zero,"
                                         " pla_tijdstip_vrijmelden = :zero, pla_status = 'W' where") +
                              scopeCondition(ride) + QStringLiteral(" and pla_subcentrale <> 0"),
                          withZero(scopeBinds(ride, company)))
                      .numRowsAffected();
    if (n <= 0)
        return kGone;
    tx.commit();
    return std::nullopt;
}

namespace {

Refusal releaseFromSubcentral(platform::Db &db, int company, const RideScope &ride, bool dissolve)
{
    const QVariantMap b = scopeBinds(ride, company);
    platform::Transaction tx(db);
    if (!dissolve) {
        // The sub-contractor's app learns of the take-back only through this command.
        db.exec(QStringLiteral("insert into berichtenbox (bbo_datum, bbo_soort, bbo_bdr_id, bbo_wag_id, bbo_verwerkt,"
                               " bbo_pla_id, bbo_actie) select ") +
                    db.dialect().now() +
                    QStringLiteral(", 22, :c, pla_planning, 0, pla_id, 2 from planning inner join wagens on wag_id ="
                                   " pla_planning and wag_actief = 1 and wag_dat_id = 22 where") +
                    scopeCondition(ride) + QStringLiteral(" and pla_subcentrale <> 0"),
                b);
    }
    const QString route = dissolve ? QStringLiteral(" pla_van = 0, pla_naar = 0, pla_route = 0,") : QString();
    const int n = db.exec(QStringLiteral("update planning set pla_planning = 0, pla_planning_chauffeur = 0,") + route +
                              QStringLiteral(" pla_mirelta_status = 0, pla_planning_kavri = 0, pla_bedrag_onder = 0,"
                                             " pla_subcentrale = 0, pla_tijdstip_toewijzen = :zero,"
                                             " pla_tijdstip_bestemmen = :zero, pla_tijdstip_vrijmelden = :zero,"
                                             " pla_status = 'W' where") +
                              scopeCondition(ride) + QStringLiteral(" and pla_subcentrale <> 0"),
                          withZero(b))
                      .numRowsAffected();
    if (n <= 0)
        return kGone;
    tx.commit();
    return std::nullopt;
}

} // namespace

Refusal takeBack(platform::Db &db, int company, const RideScope &ride)
{
    return releaseFromSubcentral(db, company, ride, false);
}

Refusal takeBackAndDissolve(platform::Db &db, int company, const RideScope &ride)
{
    return releaseFromSubcentral(db, company, ride, true);
}

std::optional<int> splitRide(platform::Db &db, int company, int rideId, QString *refusal)
{
    // Columns the database computes, and those the copy starts afresh.
    static const QSet<QString> skipped{
        QStringLiteral("pla_id"),           QStringLiteral("pla_reistijd_sqr"), QStringLiteral("pla_tijdsverschil"),
        QStringLiteral("pla_netto"),        QStringLiteral("pla_btw"),          QStringLiteral("pla_totaal"),
        QStringLiteral("pla_xmltag"),       QStringLiteral("pla_zoeker"),       QStringLiteral("pla_eindpunt"),
        QStringLiteral("pla_datumtijd"),    QStringLiteral("pla_netto_opd"),    QStringLiteral("pla_netto_onder"),
        QStringLiteral("pla_btw_opd"),      QStringLiteral("pla_btw_onder"),    QStringLiteral("pla_totaal_opd"),
        QStringLiteral("pla_totaal_onder"), QStringLiteral("pla_basepoint_minuten")};
    QStringList columns;
    for (const QString &c : db.columns(QStringLiteral("planning")))
        if (!skipped.contains(c.toLower()))
            columns << c.toLower();
    QStringList selected = columns;
    for (QString &c : selected) {
        if (c == QLatin1String("pla_mirelta_status") || c == QLatin1String("pla_route") || c == QLatin1String("pla_van") ||
            c == QLatin1String("pla_naar"))
            c = QStringLiteral("0");
    }
    platform::Transaction tx(db);
    const qint64 copy = db.insert(QStringLiteral("insert into planning (") + columns.join(QStringLiteral(", ")) +
                                      QStringLiteral(") select ") + selected.join(QStringLiteral(", ")) +
                                      QStringLiteral(" from planning where pla_id = :id and pla_bdr_id = :c"
                                                     " and pla_subcentrale <> 0 returning pla_id"),
                                  {{QStringLiteral(":id"), rideId}, {QStringLiteral(":c"), company}});
    if (copy <= 0) {
        if (refusal)
            *refusal = kGone;
        return std::nullopt;
    }
    db.exec(QStringLiteral("update planning set pla_mirelta_status = 0 where pla_id = :id"), {{QStringLiteral(":id"), rideId}});
    // The split ride stays in its route with its membership; only the copy is outside it.
    tx.commit();
    return int(copy);
}

void resendCustomerConfirmation(platform::Db &db, int company, int rideId)
{
    platform::Transaction tx(db);
    // The portal's table belongs to the customer portal, which not every database has.
    if (db.tableExists(QStringLiteral("planningportaal")))
        db.exec(QStringLiteral("update planningportaal set ppo_bev_status = 0 where ppo_pla_id = :id"),
                {{QStringLiteral(":id"), rideId}});
    db.exec(QStringLiteral("update planning set pla_klant_email = 0 where pla_id = :id and pla_bdr_id = :c"),
            {{QStringLiteral(":id"), rideId}, {QStringLiteral(":c"), company}});
    tx.commit();
}

} // namespace vehiclecomm
