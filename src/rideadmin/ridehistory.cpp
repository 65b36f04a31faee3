#include "ridehistory.h"

#include <intake/services.h>
#include <shell/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>

#include <QSqlQuery>

namespace rideadmin {

namespace {

QDateTime midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

// ---- history -----------------------------------------------------------------------------------

const ListColumns &historyColumns()
{
    static const ListColumns columns = {
        {"pla_hulpstukken", "!"}, {"pla_status", "S"}, {"pla_rolstoel", "R"}, {"pla_xmltag", "B"}, {"pla_rc", "A"},
        {"pla_planning", "P"}, {"pla_soortvervoer", "V"}, {"pla_filter", "F"}, {"pla_soortwagen", "W"},
        {"pla_lopers", "L"}, {"pla_rollers", "R"}, {"pla_datum", "Datum"}, {"pla_tijdstip", "TK"},
        {"pla_tijdstip_toewijzen", "TT"}, {"pla_tijdstip_bestemmen", "TB"}, {"pla_tijdstip_vrijmelden", "TV"},
        {"pla_ophpostcode", "Postcode"}, {"pla_ophstad", "Stad"}, {"pla_ophstraat", "Ophaaladres"},
        {"pla_ophnummer", "Hnr."}, {"pla_bestpostcode", "Postcode"}, {"pla_beststad", "Stad"},
        {"pla_besstraat", "Bestemming"}, {"pla_bestnummer", "Hnr."}, {"pla_opmerking", "Opmerking"},
        {"pla_naam_reiziger", "Naam reiziger"}, {"pla_extern_kostenplaats", "Kostenplaats"}, {"pla_wagen", "Wagen"},
        {"pla_chauffeur", "Chauffeur"}, {"pla_id", "Ritnummer"}, {"pla_belbus", "Belbus"}, {"pla_bdr_id", "Bedrijf"},
        {"pla_combineren", "Comb."}, {"pla_tijdstip_locatie", "Locatie"}, {"pla_extern", "Extern nummer"},
        {"pla_kavri", "Kavri nummer"}, {"pla_vervoer", "Vervoersnummer"}, {"pla_reiziger", "Debiteur"},
        {"pla_route", "Routenummer"}, {"pla_van", "Route instap"}, {"pla_naar", "Route uitstap"},
        {"pla_mut", "Mutatiedatum"}, {"pla_eigenaar", "Eigenaar"}, {"pla_km_sqr", "Afstand"},
        {"pla_km_map", "Map afstand"}, {"pla_hulpstukken", "Hulpstukken"}, {"pla_minuten", "Reistijd"},
        {"pla_soortrit", "Soort rit"}, {"pla_bedrag", "Bedrag"}, {"pla_status", "Ritstatus"},
        {"pla_proces", "Proces"}, {"pla_telefoon", "Telefoonnummer"}, {"pla_bellen", "Bellen"},
        {"pla_voorin", "Voorin zitten"}, {"pla_tarief_bedrijf", "Tarief ref."}, {"pla_verwijzer", "Verwijzer"},
        {"pla_reden", "Reden vervoer"}, {"pla_machtiging", "Machtiging"}, {"pla_begeleiding", "Begeleiding"},
        {"pla_lsn", "Ritstaat"}, {"pla_vektis", "Vektis"}, {"pla_uzovi", "Uzovi"}, {"pla_ntr", "Noteer"},
        {"pla_referentie", "Referentie"}, {"pla_reistijd_sqr", "SQR"}, {"pla_tijdsverschil", "Verschil"},
        {"pla_netto", "Netto"}, {"pla_btw_perc", "BTW %"}, {"pla_btw", "BTW"}, {"pla_totaal", "Totaal"},
        {"pla_vlucht", "Vlucht"}, {"pla_iata", "IATA"}, {"pla_vluchttijd", "pla_vluchttijd"},
        {"pla_nss_code", "pla_nss_code"}, {"pla_oph_land", "pla_oph_land"}, {"pla_best_land", "pla_best_land"},
        {"pla_ophnummertoe", "pla_ophnummertoe"}, {"pla_bestnummertoe", "pla_bestnummertoe"},
        {"pla_zoeker", "pla_zoeker"}, {"pla_kavri_export", "pla_kavri_export"},
        {"pla_kavri_datum", "pla_kavri_datum"}, {"pla_email", "pla_email"},
        // What the colour rules and the information panel read.
        {"kpv_code", "", false}, {"kpv_tekst", "", false}, {"kpf_code", "", false}, {"kpf_tekst", "", false},
        {"kpw_code", "", false}, {"kpw_tekst", "", false}, {"pla_indicaties", "", false},
        {"pla_tekst", "", false}, {"pla_datumtijd", "", false}, {"pla_bedrag_1", "", false},
        {"pla_bedrag_2", "", false}, {"pla_bedrag_3", "", false}, {"pla_bedrag_4", "", false},
        {"pla_bedrag_5", "", false}};
    return columns;
}

const QStringList &historySearchCaptions()
{
    static const QStringList captions = {"Zoeken straatnaam ophaaladres", "Zoeken stad ophaaladres",
                                         "Zoeken straatnaam bestemming", "Zoeken stad bestemming",
                                         "Zoeken op reiziger", "Zoeken op opmerking", "Zoeken op referentie klant",
                                         "Zoeken op telefoonnummer"};
    return captions;
}

QList<QVariantList> readHistory(platform::Db &db, int company, const HistoryFilter &f, int subCentral)
{
    static const char *const searchColumns[] = {"pla_ophstraat", "pla_ophstad", "pla_besstraat", "pla_beststad",
                                                "pla_naam_reiziger", "pla_opmerking", "pla_referentie",
                                                "pla_telefoon"};
    QString sql = QStringLiteral(
        " from planning left join kleurenpervervoersvorm on kpv_vor_id = pla_soortvervoer"
        " left join kleurenperfilter on kpf_vor_id = pla_filter"
        " left join kleurenperwagensoort on cast(kpw_wso_id as varchar(10)) = pla_soortwagen"
        " where pla_status <> 'W' and pla_bdr_id = :bedrijf");
    QVariantMap binds{{QStringLiteral(":bedrijf"), company}};
    // Periods are half-open at the day after the end, so a ride at midnight belongs to one day.
    const auto period = [&] {
        sql += QStringLiteral(" and pla_datumtijd >= :van and pla_datumtijd < :tot");
        binds.insert(QStringLiteral(":van"), midnight(f.start));
        binds.insert(QStringLiteral(":tot"), midnight(f.end.addDays(1)));
    };
    switch (f.kind) {
    case HistoryFilter::Kind::Period:
        period();
        break;
    case HistoryFilter::Kind::Search: {
        const int item = qBound(0, f.item, 7);
        // An empty key finds every ride whose column holds a value.
        sql += QStringLiteral(" and pla_soortrit = 'S' and ") +
               db.dialect().ciLike(QLatin1String(searchColumns[item]), QStringLiteral(":key"));
        binds.insert(QStringLiteral(":key"), platform::likeContains(f.key));
        period();
        break;
    }
    case HistoryFilter::Kind::RideNumber:
        sql += QStringLiteral(" and pla_id = :nummer");
        binds.insert(QStringLiteral(":nummer"), f.number);
        break;
    case HistoryFilter::Kind::ExternalNumber:
        sql += QStringLiteral(" and pla_extern = :nummer");
        binds.insert(QStringLiteral(":nummer"), f.number);
        break;
    case HistoryFilter::Kind::Vehicle:
        sql += QStringLiteral(" and pla_wagen = :nummer");
        binds.insert(QStringLiteral(":nummer"), f.number);
        break;
    }
    if (subCentral > 0) {
        sql += QStringLiteral(" and pla_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), subCentral);
    }
    sql += QStringLiteral(" order by pla_datumtijd desc, pla_id desc");
    return readList(db, historyColumns(), sql, binds);
}

std::pair<QDate, QDate> monthOf(const QDate &day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

HistoryButtons historyButtons(bool sub, int mut, const QString &status, const QString &soortrit)
{
    HistoryButtons b;
    b.change = !sub && mut == 1;
    b.reality = !sub && mut == 1 && status == QLatin1String("V");
    b.putBack = (!sub && mut == 1 && status != QLatin1String("W") && soortrit == QLatin1String("S")) ||
                status == QLatin1String("D");
    return b;
}

bool putBackInAgenda(platform::Db &db, int company, int user, int rideId)
{
    platform::Transaction tx(db);
    // The ride is locked first, so the sheet it leaves is the one it is on now.
    QSqlQuery on = db.exec(QStringLiteral("update planning set pla_cloud = 2 where pla_id = :id and pla_bdr_id = :bedrijf"
                                          " returning pla_lsn, coalesce(pla_route, 0)"),
                           {{QStringLiteral(":id"), rideId}, {QStringLiteral(":bedrijf"), company}});
    if (!on.next())
        return false;
    const int sheet = on.value(0).toInt(), route = on.value(1).toInt();
    on.finish();
    // The planned vehicle goes too, or the ride would still stand on that vehicle's planning.
    QSqlQuery q = db.exec(QStringLiteral(
        "update planning set pla_cloud = 2, pla_mut = 1, pla_status = 'W', pla_wagen = 0, pla_lsn = 0,"
        " pla_chauffeur = 0, pla_planning = 0, pla_planning_kavri = 0, pla_planning_chauffeur = 0, pla_route = 0,"
        " pla_van = 0, pla_naar = 0, pla_vervoer = 0 where pla_id = :id and pla_bdr_id = :bedrijf"
        " and ((pla_mut = 1 and pla_status <> 'W' and pla_soortrit = 'S') or pla_status = 'D')"),
        {{QStringLiteral(":id"), rideId}, {QStringLiteral(":bedrijf"), company}});
    if (q.numRowsAffected() != 1)
        return false;
    db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :id"), {{QStringLiteral(":id"), rideId}});
    // The vehicle that had the ride is no longer busy with it.
    tripsheets::releaseRideFromService(db, sheet, rideId, route);
    shell::LogTransactie(db, user, 0, rideId, 0, 0, 2, QStringLiteral("HISTORIE NAAR AGENDA"));
    tx.commit();
    return true;
}

int makeReturnRide(platform::Db &db, int company, int user, int rideId)
{
    platform::Transaction tx(db);
    // The return ride is known by the key its insert gives, never as "the newest waiting ride",
    // which another workstation may have made meanwhile.
    const int ret = intake::copyReturnRide(db, rideId, company);
    if (ret == 0)
        return 0;
    shell::LogTransactie(db, user, 0, ret, 0, 0, 29, QString::number(rideId));
    shell::LogTransactie(db, user, 0, ret, 0, 0, 28, QString::number(rideId));
    db.exec(QStringLiteral("update planning set pla_status = 'W', pla_route = 0, pla_van = 0, pla_naar = 0,"
                           " pla_cloud = 2 where pla_id = :id"),
            {{QStringLiteral(":id"), ret}});
    tx.commit();
    return ret;
}

std::optional<CellColours> statusColours(const QString &s)
{
    const QColor black(Qt::black), white(Qt::white), blue(0, 0, 255), red(255, 0, 0), lime(0, 255, 0),
        yellow(255, 255, 0), aqua(0, 255, 255), moneyGreen(0xC0, 0xDC, 0xC0), skyBlue(0xA6, 0xCA, 0xF0);
    if (s == QLatin1String("V")) return CellColours{lime, black};
    if (s == QLatin1String("M")) return CellColours{moneyGreen, black};
    if (s == QLatin1String("I")) return CellColours{black, skyBlue};
    if (s == QLatin1String("L")) return CellColours{yellow, red};
    if (s == QLatin1String("W")) return CellColours{aqua, black};
    if (s == QLatin1String("T")) return CellColours{blue, white};
    if (s == QLatin1String("R")) return CellColours{blue, yellow};
    if (s == QLatin1String("D") || s == QLatin1String("S")) return CellColours{black, white};
    if (s == QLatin1String("K")) return CellColours{red, white};
    return std::nullopt;
}

std::optional<CellColours> historyStatusColours(const QString &s)
{
    if (s == QLatin1String("M") || s == QLatin1String("I"))
        return std::nullopt;
    return statusColours(s);
}

// ---- ride maintenance ----------------------------------------------------------------------------

const ListColumns &maintenanceColumns()
{
    static const ListColumns columns = {
        {"pla_mut", " "}, {"pla_status", "S"}, {"pla_soortvervoer", "SV"}, {"pla_id", "Ritnummer"},
        {"pla_rc", "Afrekening"}, {"pla_km_sqr", "KM"}, {"pla_minuten", "Reistijd"}, {"pla_tijdstip", "Tijdstip"},
        {"pla_tijdstip_toewijzen", "Toewijzen"}, {"pla_tijdstip_bestemmen", "Instap"},
        {"pla_tijdstip_vrijmelden", "Uitstap"}, {"pla_bedrag", "Bedrag"}, {"pla_ophstraat", "Traject"},
        {"pla_retour_rbs", "Koppeling"}, {"ebr_omschrijving", "Eigenaar"}, {"rei_zoeknaam", "Debiteur"},
        {"pla_naam_reiziger", "Reiziger"},
        {"pla_eigenaar", "", false}, {"pla_distributie", "", false}, {"pla_datumtijd", "", false},
        {"ebk_tb_min", "", false}, {"ebk_tb_plus", "", false}, {"ebk_tv_extra", "", false},
        {"ebk_tv_extra_duur", "", false}, {"pla_ophnummer", "", false}, {"pla_ophstad", "", false},
        {"pla_ophpostcode", "", false}, {"pla_besstraat", "", false}, {"pla_bestnummer", "", false},
        {"pla_beststad", "", false}, {"pla_bestpostcode", "", false}, {"pla_datum", "", false}};
    return columns;
}

QList<QVariantList> readMaintenance(platform::Db &db, int company, const MaintenanceSelection &s)
{
    QString sql = QStringLiteral(
        " from planning inner join externebronnen on ebr_code = pla_eigenaar"
        " inner join reizigers on rei_id = pla_reiziger"
        " left join externebronnenkwaliteit on ebk_eigenaar = pla_eigenaar and ebk_vor_id = pla_soortvervoer"
        " where pla_mut = 1 and pla_bdr_id = :bedrijf");
    QVariantMap binds{{QStringLiteral(":bedrijf"), company}};
    if (s.ritstaat > 0) {
        sql += QStringLiteral(" and pla_lsn = :ritstaat");
        binds.insert(QStringLiteral(":ritstaat"), s.ritstaat);
    } else {
        // The other selections list the rides of the day that are on a trip sheet; with none
        // chosen that is every such ride of the day.
        sql += QStringLiteral(" and pla_lsn > 0");
        if (!s.sv.isEmpty()) {
            sql += QStringLiteral(" and pla_soortvervoer = :sv");
            binds.insert(QStringLiteral(":sv"), s.sv);
        } else if (!s.eigen.isEmpty()) {
            sql += QStringLiteral(" and pla_eigenaar = :eigen");
            binds.insert(QStringLiteral(":eigen"), s.eigen);
        } else if (s.betalende > 0) {
            sql += QStringLiteral(" and rei_betalende = (select min(b.rei_id) from reizigers b where b.rei_kavri = :deb"
                                  " and b.rei_bdr_id = :bedrijf)");
            binds.insert(QStringLiteral(":deb"), s.betalende);
        }
        const QDate day(s.jaar, s.maand, s.dag);
        sql += QStringLiteral(" and pla_datumtijd >= :van and pla_datumtijd < :tot");
        binds.insert(QStringLiteral(":van"), midnight(day));
        binds.insert(QStringLiteral(":tot"), midnight(day.addDays(1)));
    }
    sql += QStringLiteral(" order by pla_datumtijd, pla_id");
    return readList(db, maintenanceColumns(), sql, binds);
}

QString rideTimeColumn(RideTime t)
{
    switch (t) {
    case RideTime::Requested: return QStringLiteral("pla_tijdstip");
    case RideTime::Assigned: return QStringLiteral("pla_tijdstip_toewijzen");
    case RideTime::Boarding: return QStringLiteral("pla_tijdstip_bestemmen");
    case RideTime::Alighting: return QStringLiteral("pla_tijdstip_vrijmelden");
    }
    return {};
}

std::optional<QTime> parseClock(const QString &text)
{
    bool okH = false, okM = false;
    const int h = text.mid(0, 2).trimmed().toInt(&okH);
    const int m = text.mid(3, 2).trimmed().toInt(&okM);
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59)
        return std::nullopt;
    return QTime(h, m);
}

namespace {

bool updateOpenRide(platform::Db &db, int company, int rideId, const QString &set, QVariantMap binds)
{
    binds.insert(QStringLiteral(":id"), rideId);
    binds.insert(QStringLiteral(":bedrijf"), company);
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, ") + set +
                              QStringLiteral(" where pla_id = :id and pla_bdr_id = :bedrijf and pla_mut = 1"),
                          binds);
    return q.numRowsAffected() == 1;
}

} // namespace

bool setRideTime(platform::Db &db, int company, int rideId, RideTime field, const QTime &time)
{
    const QString column = rideTimeColumn(field);
    QSqlQuery q = db.exec(QStringLiteral("select ") + column +
                              QStringLiteral(", pla_datum from planning where pla_id = :id and pla_bdr_id = :bedrijf"),
                          {{QStringLiteral(":id"), rideId}, {QStringLiteral(":bedrijf"), company}});
    if (!q.next())
        return false;
    // A field without a value takes the ride's date rather than the zero date.
    QDate date = q.value(0).toDateTime().date();
    if (!date.isValid() || date == QDate(1899, 12, 30))
        date = q.value(1).toDateTime().date();
    return updateOpenRide(db, company, rideId, column + QStringLiteral(" = :tijd"),
                          {{QStringLiteral(":tijd"), QDateTime(date, time)}});
}

bool setRideAmount(platform::Db &db, int company, int rideId, double amount)
{
    return updateOpenRide(db, company, rideId, QStringLiteral("pla_bedrag = :bedrag"),
                          {{QStringLiteral(":bedrag"), platform::roundMoney(amount)}});
}

bool setRideSettlement(platform::Db &db, int company, int rideId, bool onAccount)
{
    return updateOpenRide(db, company, rideId, QStringLiteral("pla_rc = :rc"),
                          {{QStringLiteral(":rc"), onAccount ? 1 : 0}});
}

bool setRideOwner(platform::Db &db, int company, int rideId, const QString &owner)
{
    return updateOpenRide(db, company, rideId, QStringLiteral("pla_eigenaar = :eigen"),
                          {{QStringLiteral(":eigen"), owner}});
}

bool canOfferSlotTimes(const QString &owner)
{
    return owner != QLatin1String("000") && owner != QLatin1String("015");
}

bool offerSlotTimes(platform::Db &db, int company, int rideId)
{
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_retour_rbs = 1 where pla_id = :id"
                                         " and pla_bdr_id = :bedrijf and pla_mut = 1"
                                         " and pla_eigenaar not in ('000', '015')"),
                          {{QStringLiteral(":id"), rideId}, {QStringLiteral(":bedrijf"), company}});
    return q.numRowsAffected() == 1;
}

QString couplingText(const QString &owner, int rbs)
{
    if (owner == QLatin1String("000"))
        return {};
    switch (rbs) {
    case 0: return QStringLiteral("Geen actie");
    case 1: return QStringLiteral("Aangeboden");
    case 2: return QStringLiteral("Verzonden");
    case 999: return QStringLiteral("Mislukt");
    default: return QStringLiteral("Interne opdracht");
    }
}

std::optional<CellColours> couplingColours(const QString &owner, const QString &status, int rbs, bool hasBoardingNorm)
{
    if (!hasBoardingNorm || status != QLatin1String("V") || owner == QLatin1String("000"))
        return std::nullopt;
    switch (rbs) {
    case 0: return CellColours{Qt::black, Qt::white};
    case 1: return CellColours{QColor(0, 0, 255), Qt::white};
    case 2: return CellColours{QColor(0, 128, 0), Qt::white};
    case 999: return CellColours{QColor(255, 0, 0), QColor(255, 255, 0)};
    default: return std::nullopt;
    }
}

bool boardingLate(const QualityNorm &n, const QDateTime &asked, const QDateTime &boarded)
{
    if (!n.tbMin || !n.tbPlus || !asked.isValid() || !boarded.isValid())
        return false;
    // Positive when the traveller boarded after the asked time: the plus norm bounds lateness,
    // the minus norm earliness.
    const qint64 d = asked.secsTo(boarded) / 60;
    return d > *n.tbPlus || d < -*n.tbMin;
}

bool alightingLate(const QualityNorm &n, const QDateTime &boarded, const QDateTime &alighted, int minutes)
{
    if (!n.tvExtra || !n.tvExtraDuur || !boarded.isValid() || !alighted.isValid())
        return false;
    const qint64 d = qAbs(boarded.addSecs(qint64(minutes) * 60).secsTo(alighted) / 60);
    return (*n.tvExtra > 0 && *n.tvExtra < d) || (*n.tvExtraDuur > 0 && d > *n.tvExtraDuur * minutes);
}

bool assignedLate(const QDateTime &assigned, const QDateTime &asked)
{
    return assigned.isValid() && assigned.date() != QDate(1899, 12, 30) && asked.isValid() && assigned > asked;
}

} // namespace rideadmin
