#include "users.h"

#include "../lists/listrules.h"

#include <platform/db.h>
#include <platform/passwords.h>
#include <platform/rowwriter.h>

#include <QRandomGenerator>

#include <stdexcept>

namespace shell {

namespace {

const QStringList kOnColumns = {
    QStringLiteral("por_ritaanvraag"), QStringLiteral("por_rittenscherm"), QStringLiteral("por_uurroosters"),
    QStringLiteral("por_stambestanden"), QStringLiteral("por_tabellen"), QStringLiteral("por_tijdsverantwoording"),
    QStringLiteral("por_ritstaten"), QStringLiteral("por_facturatie"), QStringLiteral("por_declaraties"),
    QStringLiteral("por_webservices"), QStringLiteral("por_beheersoftware"), QStringLiteral("por_parameters"),
    QStringLiteral("por_noteerritten"), QStringLiteral("por_incasso"), QStringLiteral("por_exporteren"),
    QStringLiteral("por_macros"), QStringLiteral("por_groepsvervoer"), QStringLiteral("por_koppelingen"),
    QStringLiteral("por_rouwvervoer"), QStringLiteral("por_personeelsdossier"),
    QStringLiteral("por_con_wag_apk"), QStringLiteral("por_con_wag_vergunning"), QStringLiteral("por_con_wag_onderhoud"),
    QStringLiteral("por_con_wag_taxameter"), QStringLiteral("por_con_per_vergunning"),
    QStringLiteral("por_con_per_documenten"), QStringLiteral("por_con_per_opleiding"),
    QStringLiteral("por_con_per_contract"), QStringLiteral("por_con_klachten")};

const QStringList kOffColumns = {
    QStringLiteral("por_groep"), QStringLiteral("por_chauffeur"), QStringLiteral("por_opdrachtgever"),
    QStringLiteral("por_leerling"), QStringLiteral("por_xmltag"), QStringLiteral("por_taal"),
    QStringLiteral("por_subcentrale"), QStringLiteral("por_budgetten"), QStringLiteral("por_periodes"),
    QStringLiteral("por_anywhere"), QStringLiteral("por_anywhere_master"), QStringLiteral("por_anywhere_gps"),
    QStringLiteral("por_rouwvervoer_alarm")};

} // namespace

QVariantMap newUserDefaults(int bdr_id)
{
    QVariantMap row;
    row.insert(QStringLiteral("por_bedrijf"), bdr_id);
    for (const QString &c : kOffColumns)
        row.insert(c, 0);
    for (const QString &c : kOnColumns)
        row.insert(c, 1);
    row.insert(QStringLiteral("por_telefoon"), QStringLiteral(""));
    row.insert(QStringLiteral("por_actief"), 1);
    return row;
}

QVariantMap portalAccountDefaults(int bdr_id)
{
    QVariantMap row = newUserDefaults(bdr_id);
    for (const QString &c : kOnColumns)
        row.insert(c, 0);
    return row;
}

NewPortalAccount createPortalAccount(platform::Db &db, int bdr_id, int holderKey, const QVariantMap &holder)
{
    QVariantMap row = portalAccountDefaults(bdr_id);
    for (auto it = holder.cbegin(); it != holder.cend(); ++it)
        row.insert(it.key(), it.value());
    NewPortalAccount made;
    made.password = newExternalPassword();
    for (int attempt = 0;; ++attempt) {
        made.login = QStringLiteral("Zv") + QString::number(holderKey) +
                     QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(10000), 4, 10, QLatin1Char('0'));
        row.insert(QStringLiteral("por_inlogcode"), made.login);
        if (checkUserBeforeSave(db, row, made.password).isEmpty() || attempt == 20)
            break;
    }
    saveUser(db, row, made.password);
    return made;
}

bool claimLinkCode(platform::Db &db, int kind, int code, int holder, const std::optional<LinkCodeNames> &names)
{
    const QString where = QStringLiteral(" where zrv_link = :code and zrv_code = :kind and coalesce(zrv_sleutel, 0) in (0, :holder)");
    QVariantMap values{{QStringLiteral(":holder"), holder}, {QStringLiteral(":code"), code}, {QStringLiteral(":kind"), kind}};
    if (!names)
        return db.exec(QStringLiteral("update zorvanlink set zrv_sleutel = :holder") + where, values).numRowsAffected() > 0;
    values.insert(QStringLiteral(":naam"), names->naam);
    values.insert(QStringLiteral(":voornaam"), names->voornaam);
    values.insert(QStringLiteral(":email"), names->email);
    return db.exec(QStringLiteral("update zorvanlink set zrv_sleutel = :holder, zrv_naam = :naam, zrv_voornaam = :voornaam,"
                                  " zrv_email = :email")
                       + where,
                   values)
               .numRowsAffected()
           > 0;
}

bool releaseLinkCode(platform::Db &db, int kind, int code, int holder)
{
    return db.exec(QStringLiteral("update zorvanlink set zrv_sleutel = 0, zrv_naam = '', zrv_voornaam = '', zrv_email = ''"
                                  " where zrv_link = :code and zrv_code = :kind and coalesce(zrv_sleutel, 0) in (0, :holder)"),
                   {{QStringLiteral(":holder"), holder}, {QStringLiteral(":code"), code}, {QStringLiteral(":kind"), kind}})
               .numRowsAffected()
           > 0;
}

QString checkUserBeforeSave(platform::Db &db, const QVariantMap &row, const QString &newPassword)
{
    const QString code = row.value(QStringLiteral("por_inlogcode")).toString();
    if (code.trimmed().isEmpty())
        return kNoLoginCode;
    const qint64 id = row.value(QStringLiteral("por_id")).toLongLong();
    if (newPassword.isEmpty()) {
        const QString stored = id == 0 ? QString()
                                       : db.scalar(QStringLiteral("select por_paswoord from portaal where por_id = :id"),
                                                   {{QStringLiteral(":id"), id}})
                                             .toString();
        if (stored.isEmpty())
            return kNoPassword;
    }
    const int others = db.scalar(QStringLiteral("select count(*) from portaal where %1 and por_id <> :id")
                                     .arg(db.dialect().ciEquals(QStringLiteral("por_inlogcode"), QStringLiteral(":code"))),
                                 {{QStringLiteral(":code"), code}, {QStringLiteral(":id"), id}})
                           .toInt();
    if (others > 0)
        return kLoginCodeTaken;
    return {};
}

qint64 saveUser(platform::Db &db, QVariantMap row, const QString &newPassword)
{
    const QString refusal = checkUserBeforeSave(db, row, newPassword);
    if (!refusal.isEmpty())
        throw std::invalid_argument(refusal.toStdString());
    const qint64 id = row.value(QStringLiteral("por_id")).toLongLong();
    // The key is never written, and the password only as the hash of a new one.
    row.remove(QStringLiteral("por_id"));
    row.remove(QStringLiteral("por_paswoord"));
    for (auto it = row.begin(); it != row.end(); ++it) {
        // An empty editor gives a null text; the text columns take an empty one.
        if (it.value().typeId() == QMetaType::QString && it.value().toString().isNull())
            it.value() = QStringLiteral("");
    }
    if (!newPassword.isEmpty())
        row.insert(QStringLiteral("por_paswoord"), platform::hashPassword(newPassword));
    platform::RowWriter portaal(db, QStringLiteral("portaal"), QStringLiteral("por_id"));
    if (id == 0)
        return portaal.insert(row).toLongLong();
    return portaal.update(id, row) ? id : 0;
}

void deleteUser(platform::Db &db, qint64 por_id)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from beveiliging where bev_por_id = :id"), {{QStringLiteral(":id"), por_id}});
    db.exec(QStringLiteral("delete from portaal where por_id = :id"), {{QStringLiteral(":id"), por_id}});
    tx.commit();
}

QList<platform::LookupItem> complaintReceivers(platform::Db &db, int bdr_id)
{
    return platform::readLookup(db,
                                QStringLiteral("select por_id, por_naam from portaal where por_groep in (500, 501)"
                                               " and por_bedrijf = :bdr_id order by por_naam"),
                                {{QStringLiteral(":bdr_id"), bdr_id}});
}

QList<SessionRow> sessionRows(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select ing_status, por_naam, ing_computer, ing_start, ing_einde from ingelogd"
                                         " inner join portaal on por_id = ing_por_id and por_actief = 1"
                                         " and por_bedrijf = :bedrijf order by por_naam"),
                          {{QStringLiteral(":bedrijf"), company}});
    QList<SessionRow> rows;
    while (q.next()) {
        const bool in = q.value(0).toInt() == 1;
        const QDateTime since = (in ? q.value(3) : q.value(4)).toDateTime();
        rows.append({in ? QStringLiteral("Ingelogd") : QStringLiteral("Uitgelogd"), q.value(1).toString(),
                     q.value(2).toString(), since.toString(QStringLiteral("dd-MM-yyyy hh:mm"))});
    }
    return rows;
}

} // namespace shell
