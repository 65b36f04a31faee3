#include "orderlink.h"

#include <shell/services.h>

#include <platform/db.h>

#include <QSqlRecord>

namespace fleet {

QVariantMap debtorWithAddress(platform::Db &db, int company, int debtor, DebtorAddress address)
{
    const QString link = address == DebtorAddress::Primary ? QStringLiteral("r.rei_primair") : QStringLiteral("r.rei_secundair");
    QSqlQuery q = db.exec(QStringLiteral("select r.rei_id, r.rei_kavri, r.rei_naam, r.rei_voorletters, r.rei_tussenvoegsel,"
                                         " r.rei_aanhefnaam, r.rei_bedrijfsnaam, r.rei_btwnummer, r.rei_incasso,"
                                         " r.rei_gebdatum, r.rei_bsn, r.rei_email, a.adr_straat, a.adr_huisnummer,"
                                         " a.adr_toevoeging, a.adr_postcode, a.adr_stad, a.adr_land, a.adr_telefoon"
                                         " from reizigers r left join adressen a on a.adr_id = ")
                              + link + QStringLiteral(" where r.rei_id = :id and r.rei_bdr_id = :company"),
                          {{QStringLiteral(":id"), debtor}, {QStringLiteral(":company"), company}});
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
    }
    return row;
}

QString attentionOfName(const QVariantMap &d)
{
    const QString salutation = d.value(QStringLiteral("rei_aanhefnaam")).toString();
    if (!salutation.isEmpty())
        return salutation;
    return d.value(QStringLiteral("rei_voorletters")).toString() + QLatin1Char(' ')
           + d.value(QStringLiteral("rei_tussenvoegsel")).toString() + QLatin1Char(' ')
           + d.value(QStringLiteral("rei_naam")).toString();
}

QVariantMap orderHeaderFromDebtor(const QVariantMap &d)
{
    const auto v = [&d](const char *c) { return d.value(QLatin1String(c)); };
    return {{QStringLiteral("opd_straat"), v("adr_straat").toString()},
            {QStringLiteral("opd_huisnummer"), v("adr_huisnummer").toString() + QLatin1Char(' ') + v("adr_toevoeging").toString()},
            {QStringLiteral("opd_stad"), v("adr_stad").toString()},
            {QStringLiteral("opd_postcode"), v("adr_postcode").toString()},
            {QStringLiteral("opd_land"), v("adr_land").toString()},
            {QStringLiteral("opd_bedrijf"), v("rei_bedrijfsnaam").toString()},
            {QStringLiteral("opd_naam"), attentionOfName(d)},
            {QStringLiteral("opd_btwnummer"), v("rei_btwnummer").toString()},
            {QStringLiteral("opd_incasso"), v("rei_incasso").toInt()}};
}

int storeOrder(platform::Db &db, int company, int user, const QDate &day, int payTermDays, const QVariantMap &values)
{
    QVariantMap header{{QStringLiteral("opd_datum"), QDateTime(day, QTime(0, 0))},
                       {QStringLiteral("opd_vervaldatum"), QDateTime(day.addDays(payTermDays), QTime(0, 0))},
                       {QStringLiteral("opd_mut"), 1},
                       {QStringLiteral("opd_korting"), 0},
                       {QStringLiteral("opd_status"), 0},
                       {QStringLiteral("opd_xmltag"), company},
                       {QStringLiteral("opd_factuur_mut"), 0}};
    header.insert(values);
    return shell::required(shell::owners().storeOrderHeader, "storeOrderHeader")(db, company, user, header);
}

int storeOrderLine(platform::Db &db, int company, const QVariantMap &line)
{
    const shell::OrderLineWrite w = shell::required(shell::owners().storeOrderLine, "storeOrderLine")(db, company, line);
    if (w.reg_id <= 0)
        throw OrderRefused(w.refusal);
    return w.reg_id;
}

QVariantMap orderHeader(platform::Db &db, int company, int opdId)
{
    QSqlQuery q = db.exec(QStringLiteral("select opd_id, opd_opdracht, opd_datum, opd_vervaldatum, opd_reiziger, opd_ref_klant,"
                                         " opd_bedrijf, opd_naam, opd_straat, opd_huisnummer, opd_postcode, opd_stad,"
                                         " opd_land, opd_btwnummer, opd_betreft, opd_incasso, opd_order_mut, opd_factuur_mut,"
                                         " opd_netto, opd_btw, opd_totaal from opdrachten"
                                         " where opd_id = :id and opd_bdr_id = :company"),
                          {{QStringLiteral(":id"), opdId}, {QStringLiteral(":company"), company}});
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
    }
    return row;
}

} // namespace fleet
