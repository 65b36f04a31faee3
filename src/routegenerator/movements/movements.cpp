// The working list of transport movements and what is done with it.
#include "movements.h"

#include <QSqlQuery>

QList<platform::SchemaFile> transportMovementsSchemaFiles();

namespace routegenerator {

platform::SchemaComponent movementsSchema()
{
    return {QStringLiteral("transportmovements"), transportMovementsSchemaFiles(), {}};
}

namespace {

const QString kColumns = QStringLiteral(
    "veb_id, veb_rei_id, veb_ophaaladres, veb_oph_nummer, veb_oph_toevoeging, veb_oph_postcode, veb_oph_stad,"
    " veb_oph_land, veb_bes_straat, veb_bes_nummer, veb_bes_toevoeging, veb_bes_postcode, veb_bes_stad, veb_bes_land,"
    " veb_afstand, veb_minuten, veb_naam, veb_pla_id, veb_lsn_id, veb_datum, veb_loper, veb_roller, veb_begeleider,"
    " veb_type");

TransportMovement movementOf(const QSqlQuery &q)
{
    TransportMovement m;
    const auto s = [&](int i) { return q.value(i).toString(); };
    m.veb_id = q.value(0).toInt();
    m.veb_rei_id = q.value(1).toInt();
    m.veb_ophaaladres = s(2);
    m.veb_oph_nummer = s(3);
    m.veb_oph_toevoeging = s(4);
    m.veb_oph_postcode = s(5);
    m.veb_oph_stad = s(6);
    m.veb_oph_land = s(7);
    m.veb_bes_straat = s(8);
    m.veb_bes_nummer = s(9);
    m.veb_bes_toevoeging = s(10);
    m.veb_bes_postcode = s(11);
    m.veb_bes_stad = s(12);
    m.veb_bes_land = s(13);
    m.veb_afstand = platform::Decimal::fromVariant(q.value(14));
    m.veb_minuten = q.value(15).toInt();
    m.veb_naam = s(16);
    m.veb_pla_id = q.value(17).toInt();
    m.veb_lsn_id = q.value(18).toInt();
    m.veb_datum = q.value(19).toDateTime();
    m.veb_loper = q.value(20).toInt();
    m.veb_roller = q.value(21).toInt();
    m.veb_begeleider = q.value(22).toInt();
    m.veb_type = q.value(23).toInt();
    return m;
}

QVariantMap ownerBinds(const ListOwner &owner)
{
    return {{QStringLiteral(":c"), owner.company}, {QStringLiteral(":u"), owner.user}};
}

// The fields the edit dialog and the imports write, bound by column name.
QVariantMap editedBinds(const TransportMovement &m)
{
    return {{QStringLiteral(":veb_rei_id"), m.veb_rei_id},
            {QStringLiteral(":veb_ophaaladres"), m.veb_ophaaladres},
            {QStringLiteral(":veb_oph_nummer"), m.veb_oph_nummer},
            {QStringLiteral(":veb_oph_toevoeging"), m.veb_oph_toevoeging},
            {QStringLiteral(":veb_oph_postcode"), m.veb_oph_postcode},
            {QStringLiteral(":veb_oph_stad"), m.veb_oph_stad},
            {QStringLiteral(":veb_bes_straat"), m.veb_bes_straat},
            {QStringLiteral(":veb_bes_nummer"), m.veb_bes_nummer},
            {QStringLiteral(":veb_bes_toevoeging"), m.veb_bes_toevoeging},
            {QStringLiteral(":veb_bes_postcode"), m.veb_bes_postcode},
            {QStringLiteral(":veb_bes_stad"), m.veb_bes_stad},
            {QStringLiteral(":veb_naam"), m.veb_naam},
            {QStringLiteral(":veb_pla_id"), m.veb_pla_id},
            {QStringLiteral(":veb_lsn_id"), m.veb_lsn_id},
            {QStringLiteral(":veb_datum"), m.veb_datum}};
}

// "1.234,56": two decimals with groups of thousands.
QString grouped(platform::Decimal value)
{
    QString text = value.toString(2, QLatin1Char(','));
    const bool negative = text.startsWith(u'-');
    int digitsEnd = int(text.indexOf(u','));
    for (int i = digitsEnd - 3; i > (negative ? 1 : 0); i -= 3)
        text.insert(i, u'.');
    return text;
}

Address pickupOf(const TransportMovement &m)
{
    return {m.veb_ophaaladres.trimmed(), m.veb_oph_nummer.trimmed(), m.veb_oph_toevoeging.trimmed(),
            m.veb_oph_postcode.trimmed(), m.veb_oph_stad.trimmed()};
}

Address destinationOf(const TransportMovement &m)
{
    return {m.veb_bes_straat.trimmed(), m.veb_bes_nummer.trimmed(), m.veb_bes_toevoeging.trimmed(),
            m.veb_bes_postcode.trimmed(), m.veb_bes_stad.trimmed()};
}

} // namespace

QList<TransportMovement> movementList(platform::Db &db, const ListOwner &owner)
{
    QSqlQuery q = db.exec(QStringLiteral("select %1 from vervoersbewegingen where veb_bdr_id = :c and veb_gebruiker = :u"
                                         " order by veb_naam, veb_id")
                              .arg(kColumns),
                          ownerBinds(owner));
    QList<TransportMovement> out;
    while (q.next())
        out << movementOf(q);
    return out;
}

std::optional<TransportMovement> movementById(platform::Db &db, const ListOwner &owner, int id)
{
    QVariantMap binds = ownerBinds(owner);
    binds.insert(QStringLiteral(":id"), id);
    QSqlQuery q = db.exec(
        QStringLiteral("select %1 from vervoersbewegingen where veb_id = :id and veb_bdr_id = :c and veb_gebruiker = :u").arg(kColumns),
        binds);
    if (!q.next())
        return std::nullopt;
    return movementOf(q);
}

int insertMovement(platform::Db &db, const ListOwner &owner, const TransportMovement &m)
{
    QVariantMap binds = editedBinds(m);
    binds.insert(ownerBinds(owner));
    binds.insert(QStringLiteral(":veb_oph_land"), m.veb_oph_land);
    binds.insert(QStringLiteral(":veb_bes_land"), m.veb_bes_land);
    binds.insert(QStringLiteral(":veb_afstand"), m.veb_afstand.toVariant());
    binds.insert(QStringLiteral(":veb_minuten"), m.veb_minuten);
    binds.insert(QStringLiteral(":veb_loper"), m.veb_loper);
    binds.insert(QStringLiteral(":veb_roller"), m.veb_roller);
    binds.insert(QStringLiteral(":veb_begeleider"), m.veb_begeleider);
    binds.insert(QStringLiteral(":veb_type"), m.veb_type);
    return int(db.insert(
        QStringLiteral("insert into vervoersbewegingen (veb_bdr_id, veb_gebruiker, veb_rei_id, veb_ophaaladres, veb_oph_nummer,"
                       " veb_oph_toevoeging, veb_oph_postcode, veb_oph_stad, veb_oph_land, veb_bes_straat, veb_bes_nummer,"
                       " veb_bes_toevoeging, veb_bes_postcode, veb_bes_stad, veb_bes_land, veb_afstand, veb_minuten, veb_naam,"
                       " veb_pla_id, veb_lsn_id, veb_datum, veb_loper, veb_roller, veb_begeleider, veb_type)"
                       " values (:c, :u, :veb_rei_id, :veb_ophaaladres, :veb_oph_nummer, :veb_oph_toevoeging, :veb_oph_postcode,"
                       " :veb_oph_stad, :veb_oph_land, :veb_bes_straat, :veb_bes_nummer, :veb_bes_toevoeging, :veb_bes_postcode,"
                       " :veb_bes_stad, :veb_bes_land, :veb_afstand, :veb_minuten, :veb_naam, :veb_pla_id, :veb_lsn_id,"
                       " :veb_datum, :veb_loper, :veb_roller, :veb_begeleider, :veb_type) returning veb_id"),
        binds));
}

bool updateMovement(platform::Db &db, const ListOwner &owner, const TransportMovement &m)
{
    QVariantMap binds = editedBinds(m);
    binds.insert(ownerBinds(owner));
    binds.insert(QStringLiteral(":id"), m.veb_id);
    return db.exec(QStringLiteral("update vervoersbewegingen set veb_rei_id = :veb_rei_id, veb_ophaaladres = :veb_ophaaladres,"
                                  " veb_oph_nummer = :veb_oph_nummer, veb_oph_toevoeging = :veb_oph_toevoeging,"
                                  " veb_oph_postcode = :veb_oph_postcode, veb_oph_stad = :veb_oph_stad,"
                                  " veb_bes_straat = :veb_bes_straat, veb_bes_nummer = :veb_bes_nummer,"
                                  " veb_bes_toevoeging = :veb_bes_toevoeging, veb_bes_postcode = :veb_bes_postcode,"
                                  " veb_bes_stad = :veb_bes_stad, veb_naam = :veb_naam, veb_pla_id = :veb_pla_id,"
                                  " veb_lsn_id = :veb_lsn_id, veb_datum = :veb_datum"
                                  " where veb_id = :id and veb_bdr_id = :c and veb_gebruiker = :u"),
                   binds)
               .numRowsAffected() == 1;
}

bool deleteMovement(platform::Db &db, const ListOwner &owner, int id)
{
    QVariantMap binds = ownerBinds(owner);
    binds.insert(QStringLiteral(":id"), id);
    return db.exec(QStringLiteral("delete from vervoersbewegingen where veb_id = :id and veb_bdr_id = :c and veb_gebruiker = :u"),
                   binds)
               .numRowsAffected() == 1;
}

int clearMovements(platform::Db &db, const ListOwner &owner)
{
    return db.exec(QStringLiteral("delete from vervoersbewegingen where veb_bdr_id = :c and veb_gebruiker = :u"), ownerBinds(owner))
        .numRowsAffected();
}

bool storeDistance(platform::Db &db, const ListOwner &owner, int id, platform::Decimal km, int minutes)
{
    QVariantMap binds = ownerBinds(owner);
    binds.insert(QStringLiteral(":id"), id);
    binds.insert(QStringLiteral(":km"), km.rounded(2).toVariant());
    binds.insert(QStringLiteral(":min"), minutes);
    return db.exec(QStringLiteral("update vervoersbewegingen set veb_afstand = :km, veb_minuten = :min"
                                  " where veb_id = :id and veb_bdr_id = :c and veb_gebruiker = :u"),
                   binds)
               .numRowsAffected() == 1;
}

QList<QPair<QString, QString>> addressWarnings(const TransportMovement &m)
{
    QList<QPair<QString, QString>> out;
    if (m.veb_ophaaladres.trimmed().isEmpty() || m.veb_oph_stad.trimmed().isEmpty())
        out.append({kNoPickup, QStringLiteral("Opslaan aanvraag")});
    if (m.veb_bes_straat.trimmed().isEmpty() || m.veb_bes_stad.trimmed().isEmpty())
        out.append({kNoDestination, QStringLiteral("Opslaan ritaanvraag")});
    return out;
}

std::optional<routeengine::DrivingLeg> movementDistance(const TransportMovement &m, const Geocoder &geocode,
                                                        routeengine::DistanceProvider &distances)
{
    const LatLong from = geocode(pickupOf(m));
    if (from.lat <= 0)
        return std::nullopt;
    const LatLong to = geocode(destinationOf(m));
    if (to.lat <= 0)
        return std::nullopt;
    const std::optional<routeengine::DrivingLeg> leg = distances.leg(from.lat, from.lon, to.lat, to.lon);
    if (!leg || leg->km <= 0)
        return std::nullopt;
    return leg;
}

platform::Decimal revenueOf(const TransportMovement &m, platform::Decimal perKm)
{
    return perKm * m.veb_afstand;
}

void Totals::add(const TransportMovement &m, platform::Decimal perKm)
{
    km += m.veb_afstand;
    minutes += m.veb_minuten;
    revenue += revenueOf(m, perKm);
}

QString Totals::kmText() const { return grouped(km); }
QString Totals::hoursText() const
{
    return grouped(platform::Decimal::fromInt(minutes).divided(platform::Decimal::fromInt(60)).value_or(platform::Decimal()));
}
QString Totals::revenueText() const { return grouped(revenue); }

int revenueToRides(platform::Db &db, const ListOwner &owner, platform::Decimal perKm)
{
    platform::Transaction tx(db);
    int changed = 0;
    for (const TransportMovement &m : movementList(db, owner)) {
        const platform::Decimal revenue = revenueOf(m, perKm);
        if (revenue <= platform::Decimal() || m.veb_pla_id <= 0)
            continue;
        changed += db.exec(QStringLiteral("update planning set pla_bedrag = :b where pla_id = :p and pla_mut = 1 and pla_bdr_id = :c"),
                           {{QStringLiteral(":b"), revenue.toVariant()},
                            {QStringLiteral(":p"), m.veb_pla_id},
                            {QStringLiteral(":c"), owner.company}})
                       .numRowsAffected();
    }
    tx.commit();
    return changed;
}

int exportToRouteGenerator(platform::Db &db, const ListOwner &owner, const Geocoder &geocode,
                           const std::function<void(int, int)> &progress)
{
    const QList<TransportMovement> list = movementList(db, owner);
    struct Element {
        const TransportMovement *m;
        LatLong from, to;
    };
    std::vector<Element> elements;
    int done = 0;
    for (const TransportMovement &m : list) {
        if (progress)
            progress(done++, int(list.size()));
        if (m.veb_ophaaladres.trimmed().isEmpty())
            continue;
        const LatLong from = geocode(pickupOf(m));
        if (from.lat <= 0)
            continue;
        const LatLong to = geocode(destinationOf(m));
        if (to.lat > 0 && to.lon > 0)
            elements.push_back({&m, from, to});
    }
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from routeelementenimport where iel_bedrijf = :c and iel_gebruiker = :u"), ownerBinds(owner));
    // The zero date as the program's wall clock, as every other writer of these columns stores
    // it: the engine's zero is in UTC, which a database session in another zone would shift.
    const QVariant zero = QDateTime(routeengine::zeroTime().date(), QTime(0, 0));
    for (const Element &e : elements) {
        const TransportMovement &m = *e.m;
        db.insert(QStringLiteral(
                      "insert into routeelementenimport (iel_bedrijf, iel_gebruiker, iel_ophstraat, iel_ophnummer, iel_ophtoevoeging,"
                      " iel_ophpostcode, iel_ophstad, iel_pla_id, iel_oph_lat, iel_oph_long, iel_instap_tijdstip, iel_uitstap_tijdstip,"
                      " iel_instap_minuten, iel_uitstap_minuten, iel_afstand_volgend_adres_uit, iel_reistijd_volgend_adres_uit,"
                      " iel_afstand_volgend_adres, iel_reistijd_volgend_adres, iel_beststraat, iel_bestnummer, iel_besttoevoeging,"
                      " iel_bestpostcode, iel_beststad, iel_best_lat, iel_best_long, iel_loper, iel_roller, iel_begeleiders,"
                      " iel_volwassenen, iel_ref_deb, iel_naam_reiziger, iel_type, iel_type_tijd)"
                      " values (:c, :u, :os, :on, :ot, :op, :oc, 0, :olat, :olon, :zero, :zero, 2, 2, 0, 0, 0, 0, :bs, :bn, :bt, :bp,"
                      " :bc, :blat, :blon, :loper, :roller, :beg, 0, :deb, :naam, 0, :tijd) returning iel_id"),
                  {{QStringLiteral(":c"), owner.company},
                   {QStringLiteral(":u"), owner.user},
                   {QStringLiteral(":os"), m.veb_ophaaladres.trimmed()},
                   {QStringLiteral(":on"), m.veb_oph_nummer.trimmed()},
                   // The element keeps six characters of a house-number addition.
                   {QStringLiteral(":ot"), m.veb_oph_toevoeging.trimmed().left(6)},
                   {QStringLiteral(":op"), m.veb_oph_postcode.trimmed()},
                   {QStringLiteral(":oc"), m.veb_oph_stad.trimmed()},
                   {QStringLiteral(":olat"), e.from.lat},
                   {QStringLiteral(":olon"), e.from.lon},
                   {QStringLiteral(":zero"), zero},
                   {QStringLiteral(":bs"), m.veb_bes_straat.trimmed()},
                   {QStringLiteral(":bn"), m.veb_bes_nummer.trimmed()},
                   {QStringLiteral(":bt"), m.veb_bes_toevoeging.trimmed().left(6)},
                   {QStringLiteral(":bp"), m.veb_bes_postcode.trimmed()},
                   {QStringLiteral(":bc"), m.veb_bes_stad.trimmed()},
                   {QStringLiteral(":blat"), e.to.lat},
                   {QStringLiteral(":blon"), e.to.lon},
                   {QStringLiteral(":loper"), m.veb_loper},
                   {QStringLiteral(":roller"), m.veb_roller},
                   {QStringLiteral(":beg"), m.veb_begeleider},
                   {QStringLiteral(":deb"), QString::number(m.veb_rei_id)},
                   {QStringLiteral(":naam"), m.veb_naam.trimmed()},
                   {QStringLiteral(":tijd"), m.veb_datum}});
    }
    tx.commit();
    if (progress)
        progress(int(list.size()), int(list.size()));
    return int(elements.size());
}

int debtorNumberOf(const QString &text)
{
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return end == 0 ? 0 : t.left(end).toInt();
}

std::optional<QString> checkSelection(const RideSelection &s)
{
    if (s.transportKinds.isEmpty())
        return kNoKind;
    if (s.from.date() > s.to.date())
        return kEndBeforeStart;
    if (debtorNumberOf(s.debtorNumber) == 0)
        return kNoAgency;
    return std::nullopt;
}

int collectMovements(platform::Db &db, const ListOwner &owner, const RideSelection &s)
{
    const bool fromSheets = s.kind == DataKind::ClosedSheets || s.kind == DataKind::EndedServices;
    QVariantMap binds = ownerBinds(owner);
    binds.insert(QStringLiteral(":d"), debtorNumberOf(s.debtorNumber));
    binds.insert(QStringLiteral(":s"), s.from);
    binds.insert(QStringLiteral(":e"), s.to);
    QStringList kinds;
    for (int i = 0; i < s.transportKinds.size(); ++i) {
        kinds << QStringLiteral(":k%1").arg(i);
        binds.insert(kinds.last(), s.transportKinds.at(i));
    }
    const QString kindFilter = QStringLiteral(" and pla_soortvervoer in (%1)").arg(kinds.join(u','));
    QString exclude;
    if (s.excludeAgency) {
        exclude = QStringLiteral(" and pla_reiziger <> :r");
        binds.insert(QStringLiteral(":r"), s.payingAgency);
    }
    // The paying agency is the first debtor of this company with the number (for driven rides
    // an active one); its travellers' rides are the movements.
    const QString agency =
        QStringLiteral(" inner join reizigers on rei_id = pla_reiziger and rei_betalende = (select a.rei_id from reizigers a"
                       " where a.rei_kavri = :d and a.rei_bdr_id = :c%1 order by a.rei_id%2)")
            .arg(s.kind == DataKind::DrivenRides ? QStringLiteral(" and a.rei_actief = 1") : QString(), db.dialect().limit(1));
    QString from;
    if (fromSheets) {
        binds.insert(QStringLiteral(":st"), s.kind == DataKind::ClosedSheets ? 2 : 1);
        from = QStringLiteral(" from ritstaten inner join planning on pla_lsn = lsn_id and pla_status = 'V' and pla_bdr_id = :c")
            + kindFilter + exclude + agency
            + QStringLiteral(" where lsn_status = :st and lsn_bdr_id = :c and lsn_aanvang >= :s and lsn_aanvang <= :e"
                             " order by lsn_aanvang, pla_datumtijd, pla_id");
    } else {
        binds.insert(QStringLiteral(":st"), s.kind == DataKind::PlannedRides ? QStringLiteral("W") : QStringLiteral("V"));
        from = QStringLiteral(" from planning") + agency
            + QStringLiteral(" where pla_bdr_id = :c and pla_datumtijd >= :s and pla_datumtijd <= :e") + exclude
            + QStringLiteral(" and pla_status = :st") + kindFilter + QStringLiteral(" order by pla_datumtijd, pla_id");
    }
    const QString additions = s.kind == DataKind::ClosedSheets ? QStringLiteral("coalesce(pla_ophnummertoe, ''), coalesce(pla_bestnummertoe, '')")
                                                               : QStringLiteral("'', ''");
    const QString sql =
        QStringLiteral("insert into vervoersbewegingen (veb_bdr_id, veb_gebruiker, veb_rei_id, veb_naam, veb_ophaaladres,"
                       " veb_oph_nummer, veb_oph_postcode, veb_oph_stad, veb_oph_land, veb_bes_straat, veb_bes_nummer,"
                       " veb_bes_postcode, veb_bes_stad, veb_bes_land, veb_oph_toevoeging, veb_bes_toevoeging, veb_pla_id,"
                       " veb_lsn_id, veb_datum, veb_roller, veb_loper, veb_begeleider, veb_type, veb_afstand, veb_minuten)"
                       " select :c, :u, pla_reiziger, rei_naam, pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad,"
                       " pla_oph_land, pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad, pla_best_land, %1, pla_id, %2,"
                       " pla_datumtijd, case when pla_rolstoel = 1 then 1 else 0 end, case when pla_rolstoel = 1 then 0 else 1 end,"
                       " case when pla_begeleiding = 1 then 1 else 0 end, 0, 0, 0")
            .arg(additions, fromSheets ? QStringLiteral("lsn_id") : QStringLiteral("0"))
        + from;
    return db.exec(sql, binds).numRowsAffected();
}

SheetCollect collectFromSheet(platform::Db &db, const ListOwner &owner, const platform::Worksheet &sheet)
{
    static const QStringList kRead{QStringLiteral("iel_naam_reiziger"), QStringLiteral("iel_ophstraat"),
                                   QStringLiteral("iel_ophnummer"),     QStringLiteral("iel_ophpostcode"),
                                   QStringLiteral("iel_ophstad"),       QStringLiteral("iel_beststraat"),
                                   QStringLiteral("iel_bestnummer"),    QStringLiteral("iel_bestpostcode"),
                                   QStringLiteral("iel_beststad")};
    QList<int> at;
    for (const QString &c : kRead) {
        at << int(sheet.columns.indexOf(c));
        // Refused before a row is written, so a sheet missing a column never half-fills the list.
        if (at.last() < 0)
            return {0, kBadSheet};
    }
    platform::Transaction tx(db);
    const QDateTime now = QDateTime::currentDateTime();
    SheetCollect out;
    for (const QStringList &row : sheet.rows) {
        const auto v = [&](int i) { return row.value(at.at(i)).trimmed(); };
        TransportMovement m;
        m.veb_naam = v(0).left(50);
        m.veb_ophaaladres = v(1).left(50);
        m.veb_oph_nummer = v(2).left(10);
        m.veb_oph_postcode = v(3).left(10);
        m.veb_oph_stad = v(4).left(50);
        m.veb_bes_straat = v(5).left(50);
        m.veb_bes_nummer = v(6).left(10);
        m.veb_bes_postcode = v(7).left(10);
        m.veb_bes_stad = v(8).left(50);
        m.veb_datum = now;
        insertMovement(db, owner, m);
        ++out.added;
    }
    tx.commit();
    return out;
}

} // namespace routegenerator

namespace routegenerator {

QList<AgencyRow> payingAgencies(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select rei_zoeknaam, rei_bedrijfsnaam, adr_stad, rei_id, rei_kavri from reizigers"
                                         " inner join adressen on adr_id = rei_secundair where rei_bdr_id = :c"
                                         " order by rei_zoeknaam, rei_id"),
                          {{QStringLiteral(":c"), company}});
    QList<AgencyRow> out;
    while (q.next())
        out << AgencyRow{(q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed() + u' ' + q.value(2).toString()).left(223),
                         q.value(3).toInt(), q.value(4).toInt()};
    return out;
}

QStringList transportKinds(platform::Db &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select vor_id from vervoersvormen order by vor_omschrijving, vor_id"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace routegenerator
