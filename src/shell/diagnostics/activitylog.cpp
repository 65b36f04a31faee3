#include "activitylog.h"

#include "errorhandler.h"

#include <platform/db.h>

#include <QUuid>

namespace shell {

namespace {

// Cuts to at most `length` characters without splitting a surrogate pair.
QString cut(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    int n = length;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

} // namespace

bool LogTransactie(platform::Db &db, int tra_gebruiker, int tra_ritstaat, int tra_rit, int tra_wagen,
                   int tra_chauffeur, int tra_code, const QString &tra_opmerking, const QObject *sender)
{
    try {
        db.exec(QStringLiteral("insert into transacties (tra_gebruiker, tra_ritstaat, tra_rit, tra_wagen,"
                               " tra_chauffeur, tra_code, tra_opmerking)"
                               " values (:gebruiker, :ritstaat, :rit, :wagen, :chauffeur, :code, :opmerking)"),
                {{QStringLiteral(":gebruiker"), tra_gebruiker},
                 {QStringLiteral(":ritstaat"), tra_ritstaat},
                 {QStringLiteral(":rit"), tra_rit},
                 {QStringLiteral(":wagen"), tra_wagen},
                 {QStringLiteral(":chauffeur"), tra_chauffeur},
                 {QStringLiteral(":code"), tra_code},
                 {QStringLiteral(":opmerking"), cut(tra_opmerking.isNull() ? QStringLiteral("") : tra_opmerking,
                                                     kRemarkLength)}});
        return true;
    } catch (...) {
        handleException(sender);
        return false;
    }
}

QString transactionUser(int tra_gebruiker, int tra_link, const QString &por_naam, const QString &poe_naam)
{
    if (tra_gebruiker == 0 || tra_gebruiker == 999)
        return QStringLiteral("Kavri Zorvan Systeem");
    return tra_link != 0 ? poe_naam : por_naam;
}

platform::RowChange lastLoggedChange(platform::Db &db, int tra_ritstaat, int tra_rit, const QVariant &since,
                                     int self)
{
    const bool sheet = tra_ritstaat != 0;
    QSqlQuery q = db.exec(QStringLiteral("select tra_datum, tra_gebruiker, tra_link, coalesce(por_naam, ''),"
                                         " coalesce(poe_naam, '') from transacties"
                                         " left join portaal on tra_link = 0 and por_id = tra_gebruiker"
                                         " left join portaalextern on tra_link = 1 and poe_id = tra_gebruiker"
                                         " where %1 = :row and tra_datum >= :since and tra_gebruiker <> :self"
                                         " order by tra_datum desc, tra_id desc")
                              .arg(sheet ? QStringLiteral("tra_ritstaat") : QStringLiteral("tra_rit"))
                              + db.dialect().limit(1),
                          {{QStringLiteral(":row"), sheet ? tra_ritstaat : tra_rit},
                           {QStringLiteral(":since"), since},
                           {QStringLiteral(":self"), self}});
    if (!q.next())
        return {};
    const QString who =
        transactionUser(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toString());
    return {who, q.value(0).toDateTime()};
}

namespace status {
QString loggedIn(const QString &userName) { return userName + QStringLiteral(" heeft zich aangemeld"); }
QString loggedOut(const QString &userName) { return userName + QStringLiteral(" heeft zich afgemeld"); }
QString liveUpdateStarted(const QString &computerName)
{
    return QStringLiteral("LiveUpdate procedure werd gestart op ") + computerName;
}
QString messengerFailed(const QString &userName)
{
    return QStringLiteral("Kavri Zorvan Messenger ") + userName + QStringLiteral(" wellicht foutief ingesteld");
}
QString networkMessage(const QString &userName, const QString &text)
{
    return QStringLiteral("Bericht van ") + userName + QStringLiteral(": ") + text;
}
} // namespace status

bool Berichtmaken(platform::Db &db, int bedrijf, int Status, int BerichtType, const QString &Tekst,
                  const QObject *sender)
{
    if (bedrijf == 0)
        return false;
    try {
        // The key is a GUID; it is made here because no default expression makes one on
        // every engine.
        db.exec(QStringLiteral("insert into statusmeldingen (mel_id, mel_type, mel_status, mel_actief, mel_opmerking)"
                               " values (:id, :type, :status, 1, :opmerking)"),
                {{QStringLiteral(":id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                 {QStringLiteral(":type"), BerichtType},
                 {QStringLiteral(":status"), Status},
                 {QStringLiteral(":opmerking"), Tekst}});
        return true;
    } catch (...) {
        handleException(sender);
        return false;
    }
}

qint64 InvoegenBericht(platform::Db &db, int ber_bedrijf, const QString &ber_omschrijving, const QString &ber_tekst,
                       int ber_type, const QObject *sender)
{
    try {
        QVariantMap binds{{QStringLiteral(":bedrijf"), ber_bedrijf},
                          {QStringLiteral(":omschrijving"), ber_omschrijving},
                          {QStringLiteral(":tekst"), ber_tekst}};
        if (ber_type == 0)
            return db.insert(QStringLiteral("insert into berichten (ber_bedrijf, ber_omschrijving, ber_tekst)"
                                            " values (:bedrijf, :omschrijving, :tekst) returning ber_id"),
                             binds);
        binds.insert(QStringLiteral(":type"), ber_type);
        return db.insert(QStringLiteral("insert into berichten (ber_bedrijf, ber_omschrijving, ber_tekst, ber_type)"
                                        " values (:bedrijf, :omschrijving, :tekst, :type) returning ber_id"),
                         binds);
    } catch (...) {
        handleException(sender);
        return 0;
    }
}

bool VerwijderenBerichten(platform::Db &db, int ber_bedrijf, const QObject *sender)
{
    try {
        platform::Transaction tx(db);
        db.exec(QStringLiteral("delete from berichten where ber_bedrijf = :bedrijf"),
                {{QStringLiteral(":bedrijf"), ber_bedrijf}});
        db.insert(QStringLiteral("insert into berichten (ber_bedrijf, ber_omschrijving, ber_tekst)"
                                 " values (:bedrijf, :omschrijving, :tekst) returning ber_id"),
                  {{QStringLiteral(":bedrijf"), ber_bedrijf},
                   {QStringLiteral(":omschrijving"), QStringLiteral("Verwijderen logboekregistraties")},
                   {QStringLiteral(":tekst"),
                    QStringLiteral("Verwijderen logboek registraties voor bedrijf ") + QString::number(ber_bedrijf)}});
        tx.commit();
        return true;
    } catch (...) {
        handleException(sender);
        return false;
    }
}

} // namespace shell
