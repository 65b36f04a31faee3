#include "accounts.h"

#include <platform/db.h>
#include <platform/textlimits.h>

#include <QSqlQuery>

namespace invoicing {

namespace {
bool emptyText(const QVariantMap &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toString().isEmpty();
}
} // namespace

std::optional<QString> checkLedgerRow(const QVariantMap &row)
{
    if (emptyText(row, "gro_omschrijving"))
        return QStringLiteral("Voer een geldige omschrijving in voor dit grootboek");
    if (emptyText(row, "gro_grootboek"))
        return QStringLiteral("Voer een geldig grootboeknummer in voor dit grootboek");
    return std::nullopt;
}

const QList<StandardAccount> &standardAccounts()
{
    static const QList<StandardAccount> accounts = {
        {"900600", "Administratiekosten"},       {"152100", "Af te dragen BTW hoog", "H"},
        {"151100", "Af te dragen BTW laag", "L"}, {"130000", "Debiteuren"},
        {"800100", "Omzet op rekening"},         {"800200", "Omzet particulier vervoer"},
        {"800300", "Omzet zorgvervoer"},         {"800400", "Omzet verhuur"},
        {"809999", "Overige omzet"},
    };
    return accounts;
}

void addStandardAccounts(platform::Db &db, int company)
{
    // One by one without a transaction: accounts added before a failure stay.
    for (const StandardAccount &a : standardAccounts()) {
        const qint64 account =
            db.insert(QStringLiteral("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving, gro_actief)"
                                     " values (:bedrijf, :nummer, :omschrijving, 1) returning gro_id"),
                      {{QStringLiteral(":bedrijf"), company},
                       {QStringLiteral(":nummer"), QString::fromLatin1(a.number)},
                       {QStringLiteral(":omschrijving"), QString::fromLatin1(a.description)}});
        // Without a coupling the VAT of an invoice books on no account; a coupling the office
        // made stays as it is.
        if (!a.vatCode)
            continue;
        const QString code = QString::fromLatin1(a.vatCode);
        db.exec(QStringLiteral("insert into btwgrootboeken (bgr_bdr_id, bgr_btw_id, bgr_gro_id)"
                               " select :bedrijf, btw_id, :gro from btw where btw_id = :code"
                               " and not exists (select 1 from btwgrootboeken where bgr_btw_id = :code"
                               " and bgr_bdr_id = :bedrijf)"),
                {{QStringLiteral(":bedrijf"), company}, {QStringLiteral(":gro"), account}, {QStringLiteral(":code"), code}});
    }
}

std::optional<QString> checkVatRow(const QVariantMap &row)
{
    if (emptyText(row, "btw_id"))
        return QStringLiteral("Voer een geldige code in voor de BTW standaard");
    if (emptyText(row, "btw_omschrijving"))
        return QStringLiteral("Voer een geldige omschrijving in voor de BTW standaard");
    return std::nullopt;
}

QVariantMap newVatRow(platform::Db &db, const QTime &now)
{
    const QString base = QStringLiteral("C") + now.toString(QStringLiteral("HHmmss"));
    QString code = base;
    for (char suffix = 'A'; suffix <= 'Z'; ++suffix) {
        if (db.scalar(QStringLiteral("select count(*) from btw where btw_id = :id"), {{QStringLiteral(":id"), code}})
                .toInt() == 0)
            break;
        code = base + QLatin1Char(suffix);
    }
    return {{QStringLiteral("btw_id"), code},
            {QStringLiteral("btw_omschrijving"), QStringLiteral("Standaard code")},
            {QStringLiteral("btw_perc"), 0},
            {QStringLiteral("btw_actief"), 1}};
}

void ensureStandardVatCodes(platform::Db &db)
{
    if (db.scalar(QStringLiteral("select count(*) from btw")).toInt() != 0)
        return;
    const struct {
        const char *code, *description;
        int percentage;
    } codes[] = {{"H", "BTW hoog 21%", 21}, {"L", "BTW laag 9%", 9}, {"N", "BTW 0%", 0}};
    for (const auto &c : codes)
        db.exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief)"
                               " values (:id, :omschrijving, :perc, 1)"),
                {{QStringLiteral(":id"), QString::fromLatin1(c.code)},
                 {QStringLiteral(":omschrijving"), QString::fromLatin1(c.description)},
                 {QStringLiteral(":perc"), c.percentage}});
}

QList<VatCoupling> vatCouplings(platform::Db &db, int company, const QString &vatCode)
{
    QSqlQuery q = db.exec(QStringLiteral("select bgr_id, bgr_gro_id, gro_zoeker from btwgrootboeken"
                                         " left join grootboeken on gro_id = bgr_gro_id and gro_bdr_id = bgr_bdr_id"
                                         " where bgr_btw_id = :code and bgr_bdr_id = :bedrijf order by bgr_id"),
                          {{QStringLiteral(":code"), vatCode}, {QStringLiteral(":bedrijf"), company}});
    QList<VatCoupling> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    return out;
}

QList<platform::LookupItem> couplingAccounts(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select gro_id, gro_zoeker from grootboeken where gro_bdr_id = :bedrijf"
                                               " order by gro_omschrijving"),
                                {{QStringLiteral(":bedrijf"), company}});
}

int storeVatCoupling(platform::Db &db, int company, const QString &vatCode, int id, int account)
{
    const int owned = db.scalar(QStringLiteral("select count(*) from grootboeken where gro_id = :gro and gro_bdr_id = :bedrijf"),
                                {{QStringLiteral(":gro"), account}, {QStringLiteral(":bedrijf"), company}})
                          .toInt();
    if (owned == 0)
        throw platform::InputRefused(QStringLiteral("Kies een grootboek van dit bedrijf"));
    if (id == 0)
        return int(db.insert(QStringLiteral("insert into btwgrootboeken (bgr_bdr_id, bgr_btw_id, bgr_gro_id)"
                                            " values (:bedrijf, :code, :gro) returning bgr_id"),
                             {{QStringLiteral(":bedrijf"), company},
                              {QStringLiteral(":code"), vatCode},
                              {QStringLiteral(":gro"), account}}));
    db.exec(QStringLiteral("update btwgrootboeken set bgr_gro_id = :gro where bgr_id = :id and bgr_bdr_id = :bedrijf"),
            {{QStringLiteral(":gro"), account}, {QStringLiteral(":id"), id}, {QStringLiteral(":bedrijf"), company}});
    return id;
}

void removeVatCoupling(platform::Db &db, int company, int id)
{
    db.exec(QStringLiteral("delete from btwgrootboeken where bgr_id = :id and bgr_bdr_id = :bedrijf"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":bedrijf"), company}});
}

QVariantMap newCostCentreRow()
{
    return {{QStringLiteral("kos_omschrijving"), QStringLiteral("Standaard kostenplaats")},
            {QStringLiteral("kos_actief"), 1},
            {QStringLiteral("kos_intern"), QStringLiteral("Intern")}};
}

} // namespace invoicing
