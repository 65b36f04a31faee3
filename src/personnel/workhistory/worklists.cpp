#include "worklists.h"

#include <platform/db.h>

namespace personnel {

namespace {

QString periodCondition(platform::Db &db, const QString &column, const WorkPeriod &p, QVariantMap &binds)
{
    QString condition;
    if (p.month > 0) {
        condition += QStringLiteral(" and %1 = :month")
                         .arg(db.dialect().datePart(platform::Dialect::Part::Month, column));
        binds.insert(QStringLiteral(":month"), p.month);
    }
    if (p.year > 0) {
        condition += QStringLiteral(" and %1 = :year")
                         .arg(db.dialect().datePart(platform::Dialect::Part::Year, column));
        binds.insert(QStringLiteral(":year"), p.year);
    }
    return condition;
}

} // namespace

platform::RecordSet staffTripSheets(platform::Db &db, int company, int chfId, const WorkPeriod &period)
{
    QVariantMap binds{{QStringLiteral(":chf"), chfId}, {QStringLiteral(":company"), company}};
    const QString sql =
        QStringLiteral(
            "select lsn_id, lsn_status, lsn_aanvang, lsn_einde, lsn_gewerkt, lsn_pauze, wag_kavri, "
            "lsn_ritten,"
            " lsn_loos, lsn_kilometers, lsn_km_loos, lsn_bedrag_totaal, lsn_bedrag_rc, lsn_bedrag_contant,"
            " lsn_bedrag_afgedragen, lsn_bedrag_verschil, wag_zoeker, lsn_omschrijving"
            " from ritstaten inner join wagens on wag_id = lsn_wag_id"
            " where lsn_chf_id = :chf and lsn_bdr_id = :company") +
        periodCondition(db, QStringLiteral("lsn_aanvang"), period, binds) +
        QStringLiteral(" order by lsn_aanvang desc, lsn_id desc");
    return platform::readRecords(db, sql, binds);
}

QString tripSheetStatus(const QVariant &s)
{
    switch (s.toInt()) {
    case 0: return QStringLiteral("Open dienst");
    case 1: return QStringLiteral("Afgesloten dienst");
    case 2: return QStringLiteral("Afgesloten ritstaat");
    default: return {};
    }
}

platform::RecordSet staffWageLines(platform::Db &db, int company, int chfId, const WorkPeriod &period)
{
    QVariantMap binds{{QStringLiteral(":chf"), chfId}, {QStringLiteral(":company"), company}};
    const QString sql =
        QStringLiteral(
            "select lba_id, lba_act_id, lba_aanvang, lba_einde, lba_minuten, lba_omschrijving, lba_gebruiker,"
            " lba_lsn_id, lba_chf_id, lba_export, lba_uren, lba_soort, lba_bron, act_omschrijving,"
            " act_normtijd, coalesce(por_naam, 'Systeemscript') as behandelaar,"
            " case lba_soort when 0 then lba_minuten else lba_minuten * -1 end as waarde"
            " from loonbasis inner join chauffeurs on chf_id = lba_chf_id"
            " left join activiteiten on act_id = lba_act_id left join portaal on por_id = lba_gebruiker"
            " where lba_chf_id = :chf and chf_bdr_id = :company") +
        periodCondition(db, QStringLiteral("lba_aanvang"), period, binds) +
        QStringLiteral(" order by lba_aanvang, lba_id");
    return platform::readRecords(db, sql, binds);
}

QString wageKind(const QVariant &s)
{
    return s.toInt() == 0 ? QStringLiteral("+") : QStringLiteral("-");
}

QString wageSource(const QVariant &b)
{
    switch (b.toInt()) {
    case 0: return QStringLiteral("Tijdsverantwoording");
    case 1: return QStringLiteral("Pauze");
    case 2: return QStringLiteral("Rooster onderbreking");
    default: return QStringLiteral("Onbekend");
    }
}

std::optional<CellColours> wageCellColours(const QString &field, const QVariantMap &line)
{
    // Empty cells count as 0, so every rule sees a value.
    const int minutes = line.value(QStringLiteral("lba_minuten")).toInt();
    const int norm = line.value(QStringLiteral("act_normtijd")).toInt();
    const bool pause = line.value(QStringLiteral("lba_bron")).toInt() == 1;
    if (field == QLatin1String("act_normtijd")) {
        const bool longer = !pause && norm > 0 && norm < minutes;
        const bool shorterPause = pause && norm > 0 && minutes < norm;
        if (longer || shorterPause)
            return CellColours{Qt::red, Qt::yellow};
    } else if (field == QLatin1String("lba_minuten")) {
        if (minutes > 720)
            return CellColours{Qt::red, Qt::white};
        if (minutes > 540)
            return CellColours{QColor(0x80, 0x80, 0x00), Qt::white};
    } else if (field == QLatin1String("fakeexport")) {
        if (line.value(QStringLiteral("lba_export")).toInt() == 1)
            return CellColours{QColor(0x00, 0xff, 0x00), Qt::white};
    }
    return std::nullopt;
}

QString wageRecalcDate(const WorkPeriod &p)
{
    return QStringLiteral("%1-%2-01")
        .arg(p.year > 0 ? p.year : 1999)
        .arg(p.month > 0 ? p.month : 1, 2, 10, QLatin1Char('0'));
}

} // namespace personnel
