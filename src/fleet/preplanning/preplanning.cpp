#include "preplanning.h"
#include "../services.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace fleet::preplan {

namespace {


// Every column but the key, as the insert binds them.
QStringList storedColumns()
{
    static const QStringList columns = [] {
        QStringList c = Block().toMap().keys();
        c.removeAll(QStringLiteral("vpw_id"));
        return c;
    }();
    return columns;
}

QString selectColumns(const QString &prefix = {})
{
    QStringList c = storedColumns();
    c.prepend(QStringLiteral("vpw_id"));
    for (QString &name : c)
        name.prepend(prefix);
    return c.join(QStringLiteral(", "));
}

Block blockFrom(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).startsWith(QLatin1String("vpw_"), Qt::CaseInsensitive))
            row.insert(r.fieldName(i).toLower(), q.value(i));
    return Block::fromMap(row);
}

QVariantMap periodBinds(int company, const Period &period)
{
    return {{QStringLiteral(":c"), company}, {QStringLiteral(":van"), period.from()}, {QStringLiteral(":tot"), period.until()}};
}

// The blocks of the company's vehicles in the period, as a condition on vpw_ columns.
const QString kCompanyPeriod = QStringLiteral(
    " vpw_aanvang >= :van and vpw_einde <= :tot"
    " and vpw_wag_id in (select wag_id from wagens where wag_bdr_id = :c)");

} // namespace

QVariantMap Block::toMap() const
{
    return {{QStringLiteral("vpw_id"), vpw_id},
            {QStringLiteral("vpw_wag_id"), vpw_wag_id},
            {QStringLiteral("vpw_aanvang"), vpw_aanvang},
            {QStringLiteral("vpw_einde"), vpw_einde},
            {QStringLiteral("vpw_opdrachtgever"), vpw_opdrachtgever},
            {QStringLiteral("vpw_chauffeur"), vpw_chauffeur},
            {QStringLiteral("vpw_stalling_vertrek"), vpw_stalling_vertrek},
            {QStringLiteral("vpw_stalling_einde"), vpw_stalling_einde},
            {QStringLiteral("vpw_ritnummer"), vpw_ritnummer},
            {QStringLiteral("vpw_tarief"), vpw_tarief},
            {QStringLiteral("vpw_omschrijving"), vpw_omschrijving.left(50)},
            {QStringLiteral("vpw_toelichting"), vpw_toelichting},
            {QStringLiteral("vpw_dienstsoort"), vpw_dienstsoort},
            {QStringLiteral("vpw_subcentrale"), vpw_subcentrale},
            {QStringLiteral("vpw_soortvervoer"), vpw_soortvervoer.left(1)},
            // The week number follows the start (ISO weeks), so the week reports group by it.
            {QStringLiteral("vpw_weeknummer"), vpw_aanvang.isValid() ? vpw_aanvang.date().weekNumber() : vpw_weeknummer},
            {QStringLiteral("vpw_kleur"), vpw_kleur},
            {QStringLiteral("vpw_afbeelding"), vpw_afbeelding},
            {QStringLiteral("vpw_referentie"), vpw_referentie.left(50)},
            {QStringLiteral("vpw_rooster"), vpw_rooster},
            {QStringLiteral("vpw_werktijden"), vpw_werktijden},
            {QStringLiteral("vpw_groepsvervoer"), vpw_groepsvervoer},
            {QStringLiteral("vpw_pauze"), vpw_pauze},
            {QStringLiteral("vpw_aanvang_pauze"), vpw_aanvang_pauze},
            {QStringLiteral("vpw_einde_pauze"), vpw_einde_pauze},
            {QStringLiteral("vpw_ritstaat"), vpw_ritstaat},
            {QStringLiteral("vpw_aanvang_ori"), vpw_aanvang_ori},
            {QStringLiteral("vpw_einde_ori"), vpw_einde_ori},
            {QStringLiteral("vpw_aanvang_pauze_2"), vpw_aanvang_pauze_2},
            {QStringLiteral("vpw_einde_pauze_2"), vpw_einde_pauze_2},
            {QStringLiteral("vpw_pauze_2"), vpw_pauze_2},
            {QStringLiteral("vpw_ntr"), vpw_ntr},
            {QStringLiteral("vpw_ntr_ontkoppeld"), vpw_ntr_ontkoppeld}};
}

Block Block::fromMap(const QVariantMap &row)
{
    Block b;
    const auto i = [&row](const char *c) { return row.value(QLatin1String(c)).toInt(); };
    const auto t = [&row](const char *c) { return row.value(QLatin1String(c)).toString(); };
    const auto d = [&row](const char *c) { return row.value(QLatin1String(c)).toDateTime(); };
    b.vpw_id = i("vpw_id");
    b.vpw_wag_id = i("vpw_wag_id");
    b.vpw_aanvang = d("vpw_aanvang");
    b.vpw_einde = d("vpw_einde");
    b.vpw_opdrachtgever = i("vpw_opdrachtgever");
    b.vpw_chauffeur = i("vpw_chauffeur");
    b.vpw_stalling_vertrek = i("vpw_stalling_vertrek");
    b.vpw_stalling_einde = i("vpw_stalling_einde");
    b.vpw_ritnummer = i("vpw_ritnummer");
    b.vpw_tarief = i("vpw_tarief");
    b.vpw_omschrijving = t("vpw_omschrijving");
    b.vpw_toelichting = t("vpw_toelichting");
    b.vpw_dienstsoort = i("vpw_dienstsoort");
    b.vpw_subcentrale = i("vpw_subcentrale");
    b.vpw_soortvervoer = t("vpw_soortvervoer");
    b.vpw_weeknummer = i("vpw_weeknummer");
    b.vpw_kleur = i("vpw_kleur");
    b.vpw_afbeelding = i("vpw_afbeelding");
    b.vpw_referentie = t("vpw_referentie");
    b.vpw_rooster = i("vpw_rooster");
    b.vpw_werktijden = i("vpw_werktijden");
    b.vpw_groepsvervoer = i("vpw_groepsvervoer");
    b.vpw_pauze = i("vpw_pauze");
    b.vpw_aanvang_pauze = d("vpw_aanvang_pauze");
    b.vpw_einde_pauze = d("vpw_einde_pauze");
    b.vpw_ritstaat = i("vpw_ritstaat");
    b.vpw_aanvang_ori = d("vpw_aanvang_ori");
    b.vpw_einde_ori = d("vpw_einde_ori");
    b.vpw_aanvang_pauze_2 = d("vpw_aanvang_pauze_2");
    b.vpw_einde_pauze_2 = d("vpw_einde_pauze_2");
    b.vpw_pauze_2 = i("vpw_pauze_2");
    b.vpw_ntr = i("vpw_ntr");
    b.vpw_ntr_ontkoppeld = i("vpw_ntr_ontkoppeld");
    return b;
}

QColor colourOf(int value) { return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff); }

int colourValue(const QColor &colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

Block newBlock(const QDate &day)
{
    Block b;
    b.vpw_aanvang = b.vpw_aanvang_pauze = b.vpw_aanvang_pauze_2 = QDateTime(day, QTime(8, 0));
    b.vpw_einde = b.vpw_einde_pauze = b.vpw_einde_pauze_2 = QDateTime(day, QTime(17, 0));
    return b;
}

std::optional<QString> checkBlock(const Block &b)
{
    if (b.vpw_dienstsoort == 0)
        return QStringLiteral("Selecteer een activiteit voor deze planning");
    if (b.vpw_pauze == 1) {
        if (b.vpw_aanvang > b.vpw_aanvang_pauze)
            return QStringLiteral("Aanvang pauze ligt voor starttijd");
        if (b.vpw_einde < b.vpw_aanvang_pauze)
            return QStringLiteral("Aanvang pauze ligt na eindtijd");
        if (b.vpw_aanvang > b.vpw_einde_pauze)
            return QStringLiteral("Einde pauze 1 ligt voor starttijd");
        if (b.vpw_einde < b.vpw_einde_pauze)
            return QStringLiteral("Einde pauze 1 ligt na eindtijd");
        if (b.vpw_aanvang_pauze > b.vpw_einde_pauze)
            return QStringLiteral("Einde pauze 1 ligt voor einde pauze 1");
    }
    if (b.vpw_pauze_2 == 1) {
        if (b.vpw_aanvang > b.vpw_einde_pauze_2)
            return QStringLiteral("Einde pauze 2 ligt voor starttijd");
        if (b.vpw_einde < b.vpw_einde_pauze_2)
            return QStringLiteral("Einde pauze 2 ligt na eindtijd");
        if (b.vpw_aanvang_pauze_2 > b.vpw_einde_pauze_2)
            return QStringLiteral("Einde pauze 2 ligt voor einde pauze 2");
    }
    return std::nullopt;
}

QList<BoardRow> boardRows(platform::Db &db, int company, const BoardFilter &f, const QDate &from)
{
    QString vehicleJoin = QStringLiteral(" inner join wagens on wag_id = vpw_wag_id and wag_actief = 1 and wag_bdr_id = :c");
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":van"), QDateTime(from, QTime(0, 0))}};
    if (!f.wagensoort.isEmpty()) {
        vehicleJoin += QStringLiteral(" and wag_type = :soort");
        binds.insert(QStringLiteral(":soort"), f.wagensoort);
    }
    if (f.wagen > 0) {
        vehicleJoin += QStringLiteral(" and vpw_wag_id = :wagen");
        binds.insert(QStringLiteral(":wagen"), f.wagen);
    }
    if (f.sub > 0) {
        vehicleJoin += QStringLiteral(" and wag_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), f.sub);
    }
    QString sql = QStringLiteral("select ") + selectColumns()
                  + QStringLiteral(", wag_kenteken, wag_kavri, wag_zoeker, chf_id, chf_isziek, chf_zoeknaam, obc, obc_reden"
                                   " from voorplanningwagens")
                  + vehicleJoin;
    sql += f.zieken ? QStringLiteral(" inner join chauffeurs on chf_id = vpw_chauffeur and chf_isziek = 1")
                    : QStringLiteral(" left join chauffeurs on chf_id = vpw_chauffeur");
    sql += QStringLiteral(" left join onderbrekingenchauffeurs on obw_chf_id = chf_id"
                          " and vpw_aanvang between obc_aanvang and obc_einde"
                          " where vpw_aanvang >= :van");
    if (f.chauffeur > 0) {
        sql += QStringLiteral(" and vpw_chauffeur = :chf");
        binds.insert(QStringLiteral(":chf"), f.chauffeur);
    }
    sql += QStringLiteral(" order by wag_kavri, vpw_aanvang, vpw_id");
    QList<BoardRow> rows;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        BoardRow r;
        r.block = blockFrom(q);
        r.wag_kenteken = q.value(QStringLiteral("wag_kenteken")).toString();
        r.wag_kavri = q.value(QStringLiteral("wag_kavri")).toInt();
        r.wag_zoeker = q.value(QStringLiteral("wag_zoeker")).toString();
        r.hasDriver = !q.value(QStringLiteral("chf_id")).isNull();
        r.chf_isziek = q.value(QStringLiteral("chf_isziek")).toInt();
        r.chf_zoeknaam = q.value(QStringLiteral("chf_zoeknaam")).toString();
        r.obc = q.value(QStringLiteral("obc")).toInt();
        r.obc_reden = q.value(QStringLiteral("obc_reden")).toString();
        // An interruption row joins once per period that holds the start; one block is shown once.
        if (!rows.isEmpty() && rows.constLast().block.vpw_id == r.block.vpw_id)
            continue;
        rows << r;
    }
    return rows;
}

BarLook barLook(const BoardRow &row, bool flashOnProblem)
{
    BarLook look;
    const Block &b = row.block;
    if (b.vpw_chauffeur == 0)
        look.captionTo = QColor(Qt::red);
    else if (b.vpw_rooster != 0)
        look.captionTo = QColor(Qt::yellow);
    else
        look.captionTo = colourOf(b.vpw_kleur);
    look.colour = colourOf(b.vpw_kleur);
    look.picture = b.vpw_afbeelding;
    const QString vehicle = row.wag_kenteken + QStringLiteral(" - ") + QString::number(row.wag_kavri);
    look.caption = vehicle;
    if (row.hasDriver && row.chf_isziek == 1) {
        look.flashing = flashOnProblem;
        look.picture = kWarningPicture;
        look.caption = QStringLiteral("#ZIEK# - ") + vehicle;
    }
    if (row.obc > 0) {
        look.flashing = flashOnProblem;
        look.picture = kWarningPicture;
        look.caption = QStringLiteral("(") + row.obc_reden + QStringLiteral(") - ") + vehicle;
    }
    return look;
}

std::optional<Block> readBlock(platform::Db &db, int company, int vpwId)
{
    QSqlQuery q = db.exec(QStringLiteral("select ") + selectColumns()
                              + QStringLiteral(" from voorplanningwagens where vpw_id = :id and (vpw_wag_id = 0"
                                               " or vpw_wag_id in (select wag_id from wagens where wag_bdr_id = :c))"),
                          {{QStringLiteral(":id"), vpwId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    return blockFrom(q);
}

namespace {

bool vehicleOfCompany(platform::Db &db, int company, int wagId)
{
    return db.scalar(QStringLiteral("select wag_id from wagens where wag_id = :w and wag_bdr_id = :c and wag_actief = 1"),
                     {{QStringLiteral(":w"), wagId}, {QStringLiteral(":c"), company}})
        .isValid();
}

} // namespace

int insertBlock(platform::Db &db, const Block &b)
{
    const QStringList columns = storedColumns();
    QStringList params;
    QVariantMap binds;
    const QVariantMap values = b.toMap();
    for (const QString &c : columns) {
        params << QLatin1Char(':') + c;
        binds.insert(QLatin1Char(':') + c, values.value(c));
    }
    return int(db.insert(QStringLiteral("insert into voorplanningwagens (") + columns.join(QStringLiteral(", "))
                             + QStringLiteral(") values (") + params.join(QStringLiteral(", "))
                             + QStringLiteral(") returning vpw_id"),
                         binds));
}

int storeBlock(platform::Db &db, int company, const Block &block)
{
    platform::Transaction tx(db);
    if (!vehicleOfCompany(db, company, block.vpw_wag_id))
        return 0;
    if (block.vpw_id == 0) {
        Block b = block;
        b.vpw_aanvang_ori = b.vpw_aanvang;
        b.vpw_einde_ori = b.vpw_einde;
        const int id = insertBlock(db, b);
        tx.commit();
        return id;
    }
    const std::optional<Block> old = readBlock(db, company, block.vpw_id);
    if (!old)
        return 0;
    // The original times, the week number and the links made by others stay as stored.
    QStringList sets;
    QVariantMap binds{{QStringLiteral(":id"), block.vpw_id}};
    const QVariantMap values = block.toMap();
    for (const QString &c : storedColumns()) {
        if (c == QLatin1String("vpw_aanvang_ori") || c == QLatin1String("vpw_einde_ori")
            || c == QLatin1String("vpw_weeknummer") || c == QLatin1String("vpw_rooster")
            || c == QLatin1String("vpw_ritstaat") || c == QLatin1String("vpw_ntr"))
            continue;
        sets << c + QStringLiteral(" = :") + c;
        binds.insert(QLatin1Char(':') + c, values.value(c));
    }
    db.exec(QStringLiteral("update voorplanningwagens set ") + sets.join(QStringLiteral(", "))
                + QStringLiteral(" where vpw_id = :id"),
            binds);
    tx.commit();
    return block.vpw_id;
}

QString blockChangedElsewhere()
{
    return QStringLiteral("Deze planning werd intussen gewijzigd of verwijderd; het overzicht wordt vernieuwd.");
}

std::optional<QString> moveBlock(platform::Db &db, int company, int vpwId, const QDateTime &shownStart,
                                 const QDateTime &shownEnd, const QDateTime &start, const QDateTime &end)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("update voorplanningwagens set vpw_aanvang = :a, vpw_einde = :e"
                                         " where vpw_id = :id and vpw_aanvang = :oa and vpw_einde = :oe"
                                         " and vpw_wag_id in (select wag_id from wagens where wag_bdr_id = :c)"),
                          {{QStringLiteral(":a"), start},
                           {QStringLiteral(":e"), end},
                           {QStringLiteral(":id"), vpwId},
                           {QStringLiteral(":oa"), shownStart},
                           {QStringLiteral(":oe"), shownEnd},
                           {QStringLiteral(":c"), company}});
    if (q.numRowsAffected() != 1)
        return blockChangedElsewhere();
    tx.commit();
    return std::nullopt;
}

int copyBlock(platform::Db &db, int company, int vpwId, bool nextDay)
{
    platform::Transaction tx(db);
    const std::optional<Block> old = readBlock(db, company, vpwId);
    if (!old)
        return 0;
    Block b = *old;
    b.vpw_id = 0;
    b.vpw_weeknummer = b.vpw_rooster = b.vpw_werktijden = b.vpw_groepsvervoer = 0;
    b.vpw_ritstaat = b.vpw_ntr = b.vpw_ntr_ontkoppeld = 0;
    if (nextDay) {
        for (QDateTime *t : {&b.vpw_aanvang, &b.vpw_einde, &b.vpw_aanvang_pauze, &b.vpw_einde_pauze,
                             &b.vpw_aanvang_ori, &b.vpw_einde_ori, &b.vpw_aanvang_pauze_2, &b.vpw_einde_pauze_2})
            if (t->isValid())
                *t = t->addDays(1);
    }
    const int id = insertBlock(db, b);
    tx.commit();
    return id;
}

void deleteBlock(platform::Db &db, int company, int vpwId)
{
    db.exec(QStringLiteral("delete from voorplanningwagens where vpw_id = :id"
                           " and vpw_wag_id in (select wag_id from wagens where wag_bdr_id = :c)"),
            {{QStringLiteral(":id"), vpwId}, {QStringLiteral(":c"), company}});
}

int deletePeriod(platform::Db &db, int company, const Period &period)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("delete from voorplanningwagens where") + kCompanyPeriod, periodBinds(company, period));
    const int n = q.numRowsAffected();
    tx.commit();
    return n;
}

int replaceDriver(platform::Db &db, int company, const Period &period, int from, int to)
{
    platform::Transaction tx(db);
    const QVariant name = db.scalar(QStringLiteral("select chf_naam from chauffeurs where chf_id = :id and chf_bdr_id = :c"),
                                    {{QStringLiteral(":id"), to}, {QStringLiteral(":c"), company}});
    if (!name.isValid())
        return 0;
    QVariantMap binds = periodBinds(company, period);
    binds.insert(QStringLiteral(":naar"), to);
    binds.insert(QStringLiteral(":van_chf"), from);
    binds.insert(QStringLiteral(":naam"), name.toString());
    QSqlQuery q = db.exec(QStringLiteral("update voorplanningwagens set vpw_chauffeur = :naar, vpw_toelichting = :naam"
                                         " where vpw_chauffeur = :van_chf and")
                              + kCompanyPeriod,
                          binds);
    const int n = q.numRowsAffected();
    tx.commit();
    return n;
}

int replaceVehicle(platform::Db &db, int company, const Period &period, int from, int to)
{
    platform::Transaction tx(db);
    if (!vehicleOfCompany(db, company, to))
        return 0;
    QVariantMap binds = periodBinds(company, period);
    binds.insert(QStringLiteral(":naar"), to);
    binds.insert(QStringLiteral(":van_wag"), from);
    QSqlQuery q = db.exec(QStringLiteral("update voorplanningwagens set vpw_wag_id = :naar where vpw_wag_id = :van_wag and")
                              + kCompanyPeriod,
                          binds);
    const int n = q.numRowsAffected();
    tx.commit();
    return n;
}

Period monthOf(const QDate &day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

QString periodText(const Period &period)
{
    return period.start.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" en ")
           + period.end.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace fleet::preplan

namespace fleet {

int mergeGroupTransportRun(platform::Db &db, int company, const GroupTransportRun &run)
{
    platform::Transaction tx(db);
    const QVariant subcentral = db.scalar(
        QStringLiteral("select wag_subcentrale from wagens where wag_id = :w and wag_bdr_id = :c and wag_actief = 1"),
        {{QStringLiteral(":w"), run.wagId}, {QStringLiteral(":c"), company}});
    if (!subcentral.isValid())
        return 0;
    // Blocks are planned to the minute.
    const QDateTime start(run.start.date(), QTime(run.start.time().hour(), run.start.time().minute()));
    const QVariant found = db.scalar(
        QStringLiteral("select vpw_id from voorplanningwagens where :s between vpw_aanvang and vpw_einde"
                       " and vpw_wag_id = :w and vpw_chauffeur = :d order by vpw_aanvang, vpw_id"),
        {{QStringLiteral(":s"), start}, {QStringLiteral(":w"), run.wagId}, {QStringLiteral(":d"), run.driverId}});
    const std::optional<preplan::Block> old = found.isValid() ? preplan::readBlock(db, company, found.toInt()) : std::nullopt;
    preplan::Block b = old ? *old : preplan::Block{};
    b.vpw_wag_id = run.wagId;
    b.vpw_chauffeur = run.driverId;
    if (old) {
        if (run.start < b.vpw_aanvang)
            b.vpw_aanvang = run.start;
        if (run.end > b.vpw_einde)
            b.vpw_einde = run.end;
        b.vpw_toelichting += QStringLiteral("\r\n") + run.route;
    } else {
        b.vpw_aanvang = run.start;
        b.vpw_einde = run.end;
        b.vpw_omschrijving = run.driverName;
        b.vpw_toelichting = run.driverName + QStringLiteral("\r\n") + run.route;
    }
    b.vpw_tarief = run.tariff;
    b.vpw_subcentrale = subcentral.toInt();
    b.vpw_groepsvervoer = run.routeId;
    b.vpw_kleur = 8388736;   // purple
    b.vpw_afbeelding = 1;
    b.vpw_werktijden = 0;
    b.vpw_ritnummer = 0;
    b.vpw_referentie.clear();
    const int id = preplan::storeBlock(db, company, b);
    if (old && id)   // the stored update keeps a block's roster link; the group transport replaces it
        db.exec(QStringLiteral("update voorplanningwagens set vpw_rooster = 0 where vpw_id = :id"), {{QStringLiteral(":id"), id}});
    tx.commit();
    return id;
}

} // namespace fleet
