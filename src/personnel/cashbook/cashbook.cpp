#include "cashbook.h"

#include <personnel/services.h>
#include <personnel/staff.h>

#include <platform/db.h>

#include <QSqlQuery>

namespace personnel {

CashLine newCashLine(int chfId, int user, const QDate &today)
{
    CashLine line;
    line.kas_chf_id = chfId;
    line.kas_datum = today;
    line.kas_gebruiker = user;
    line.kas_aangemaakt = today;
    return line;
}

std::optional<QString> cashLineRefusal(const CashLine &line)
{
    if (line.kas_omschrijving.trimmed().isEmpty())
        return QStringLiteral("Voer een omschrijving in voor deze boeking");
    if (line.bedrag.isZero())
        return QStringLiteral("Voer een bedrag in voor deze boeking");
    return std::nullopt;
}

QString cashPeriod(const QVariant &blad, const QDate &datum)
{
    return QString::number(blad.toInt()) + QLatin1Char('/') + QString::number(datum.year());
}

QString cashSource(const QVariant &bron)
{
    if (bron.isNull())
        return {};
    switch (bron.toInt()) {
    case 0: return QStringLiteral("Handmatig");
    case 1: return QStringLiteral("Automatisch");
    default: return {};
    }
}

QList<platform::LookupItem> cashSheets(platform::Db &db, int chfId)
{
    QSqlQuery q = db.exec(QStringLiteral("select distinct coalesce(kas_blad, 0), kas_datum from kasboek"
                                         " where kas_chf_id = :chf order by 1"),
                          {{QStringLiteral(":chf"), chfId}});
    QList<platform::LookupItem> sheets;
    QStringList seen;
    while (q.next()) {
        const QString text = cashPeriod(q.value(0), q.value(1).toDate());
        if (seen.contains(text))
            continue;
        seen << text;
        sheets.append({q.value(0).toInt(), text});
    }
    return sheets;
}

int nextCashSheet(platform::Db &db, int chfId)
{
    return db
        .scalar(QStringLiteral("select coalesce(max(kas_blad), 0) + 1 from kasboek where kas_chf_id = :chf"),
                {{QStringLiteral(":chf"), chfId}})
        .toInt();
}

std::optional<CashLine> cashLine(platform::Db &db, int company, int kasId)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select kas_id, kas_chf_id, kas_datum, kas_blad, kas_bedrag_plus, kas_bedrag_min,"
                       " kas_omschrijving, kas_gebruiker, kas_aangemaakt, kas_bron from kasboek"
                       " inner join chauffeurs on chf_id = kas_chf_id"
                       " where kas_id = :id and chf_bdr_id = :company"),
        {{QStringLiteral(":id"), kasId}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    CashLine line;
    line.kas_id = q.value(0).toInt();
    line.kas_chf_id = q.value(1).toInt();
    line.kas_datum = q.value(2).toDate();
    line.kas_blad = q.value(3).toInt();
    const platform::Decimal plus = platform::Decimal::fromVariant(q.value(4));
    const platform::Decimal min = platform::Decimal::fromVariant(q.value(5));
    // A line paid out shows its amount in "Bedrag" with "Af" chosen.
    line.soort = min > platform::Decimal() ? CashKind::Af : CashKind::Bij;
    line.bedrag = plus + min;
    line.kas_omschrijving = q.value(6).toString();
    line.kas_gebruiker = q.value(7).toInt();
    line.kas_aangemaakt = q.value(8).toDate();
    line.kas_bron = q.value(9).toInt();
    return line;
}

int storeCashLine(platform::Db &db, int company, const CashLine &line)
{
    platform::Transaction tx(db);
    // Holding the staff member's row keeps a second user's new sheet waiting until this one is
    // stored, so both never read the same highest number.
    if (!lockStaffMember(db, company, line.kas_chf_id))
        return 0;
    const bool af = line.soort == CashKind::Af;
    QVariantMap binds{{QStringLiteral(":chf"), line.kas_chf_id},
                      {QStringLiteral(":datum"), QDateTime(line.kas_datum, QTime(0, 0))},
                      {QStringLiteral(":plus"), (af ? platform::Decimal() : line.bedrag).toVariant()},
                      {QStringLiteral(":min"), (af ? line.bedrag : platform::Decimal()).toVariant()},
                      {QStringLiteral(":oms"), line.kas_omschrijving}};
    binds.insert(QStringLiteral(":blad"), line.newSheet ? nextCashSheet(db, line.kas_chf_id) : line.kas_blad);
    int id = line.kas_id;
    if (id == 0) {
        binds.insert(QStringLiteral(":gebruiker"), line.kas_gebruiker);
        binds.insert(QStringLiteral(":aangemaakt"), QDateTime(line.kas_aangemaakt, QTime(0, 0)));
        binds.insert(QStringLiteral(":bron"), line.kas_bron);
        id = int(db.insert(
            QStringLiteral("insert into kasboek (kas_chf_id, kas_datum, kas_blad, kas_bedrag_plus,"
                           " kas_bedrag_min, kas_omschrijving, kas_gebruiker, kas_aangemaakt, kas_bron)"
                           " values (:chf, :datum, :blad, :plus, :min, :oms, :gebruiker, :aangemaakt,"
                           " :bron) returning kas_id"),
            binds));
    } else {
        binds.insert(QStringLiteral(":id"), id);
        if (db.exec(QStringLiteral(
                        "update kasboek set kas_datum = :datum, kas_blad = :blad, kas_bedrag_plus = :plus,"
                        " kas_bedrag_min = :min, kas_omschrijving = :oms"
                        " where kas_id = :id and kas_chf_id = :chf"),
                    binds)
                .numRowsAffected() <= 0)
            return 0;
    }
    tx.commit();
    return id;
}

void deleteCashLine(platform::Db &db, int company, int kasId)
{
    db.exec(QStringLiteral("delete from kasboek where kas_id = :id and kas_chf_id in"
                           " (select chf_id from chauffeurs where chf_bdr_id = :company)"),
            {{QStringLiteral(":id"), kasId}, {QStringLiteral(":company"), company}});
}

platform::RecordSet cashLinesOf(platform::Db &db, int company, int chfId)
{
    return platform::readRecords(
        db,
        QStringLiteral(
            "select kas_id, kas_datum, kas_blad, kas_bedrag_plus, kas_bedrag_min,"
            " coalesce(kas_omschrijving, '') as kas_omschrijving, kas_aangemaakt, kas_bron, por_naam"
            " from kasboek inner join chauffeurs on chf_id = kas_chf_id"
            " left join portaal on por_id = kas_gebruiker"
            " where kas_chf_id = :chf and chf_bdr_id = :company order by kas_blad, kas_datum, kas_id"),
        {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":company"), company}});
}

QList<CashText> cashTexts(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select art_id, art_prijs, art_omschrijving, art_nummer, art_tekst from artikelen"
                       " where art_bdr_id = :company and art_kasboek = 1 order by art_omschrijving, art_id"),
        {{QStringLiteral(":company"), company}});
    QList<CashText> texts;
    while (q.next())
        texts.append({q.value(0).toInt(),
                      q.value(2).toString() + QStringLiteral(" (") + q.value(3).toString() + QLatin1Char(')'),
                      q.value(4).toString(), platform::Decimal::fromVariant(q.value(1))});
    return texts;
}

} // namespace personnel
