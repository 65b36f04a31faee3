#include "companyrules.h"
#include <platform/utils/conversionerror.h>
#include <platform/utils/iban.h>
#include <platform/utils/idchecks.h>

#include <platform/db.h>

namespace shell {

namespace {
// An empty text is stored as an empty text (the columns take no null).
QString nn(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
} // namespace

QString checkCompanyName(const QString &bdr_bedrijfsnaam)
{
    return bdr_bedrijfsnaam.trimmed().isEmpty() ? QStringLiteral("Voer een geldige bedrijfsnaam in") : QString();
}

QString checkCompanyVat(const QString &bdr_btwnummer)
{
    bool valid = false;
    try {
        valid = platform::ZorvanBTWcheck(bdr_btwnummer);
    } catch (const platform::ConversionError &) {
        // letters where the country's check wants digits: simply not a valid number
    }
    return valid ? QString() : QStringLiteral("Opgelet: ingevoerd BTW nummer is wellicht niet geldig");
}

QString checkCompanyIban(const QString &bdr_bankrelatie)
{
    QString msg;
    platform::ValidateIBAN(bdr_bankrelatie.toUpper(), msg);
    return msg;
}

QString checkCompanyBic(const QString &bdr_bic)
{
    QString msg;
    platform::ValidateBIC(bdr_bic, msg);
    return msg;
}

IbanResult computeCompanyIban(const QString &accountNumber, const QString &bic)
{
    IbanResult r;
    QString iban;
    if (platform::CalculateIBAN(accountNumber, bic, iban) && !iban.isEmpty())
        r.iban = iban.toUpper();
    else
        r.message = QStringLiteral("Ongeldige BIC of rekeningnummer");
    return r;
}

TransparencyReport newTransparencyReport(int bdr_id, const QString &bdr_email, const QDateTime &now)
{
    TransparencyReport r;
    r.tra_bdr_id = bdr_id;
    r.tra_email_1 = bdr_email;
    r.tra_laatste_rapport = now.addDays(-7);
    r.tra_volgende_rapport = now;
    r.tra_dagen = 7;
    r.tra_actief = 1;
    r.tra_omschrijving = QStringLiteral("Standaard rapport");
    r.tra_taal = QStringLiteral("nl");
    r.tra_startdatum = QDateTime(now.date().addDays(-7), QTime(0, 0));
    r.tra_einddatum = QDateTime(now.date(), QTime(0, 0));
    r.tra_startwaarde_6 = 1;
    return r;
}

QString checkTransparencyReport(const TransparencyReport &report)
{
    if (report.tra_omschrijving.trimmed().isEmpty())
        return QStringLiteral("Voer een geldige omschrijving in en probeer opnieuw");
    if (report.tra_email_1.trimmed().isEmpty())
        return QStringLiteral("Voer een geldig emailadres in en probeer opnieuw");
    return {};
}

qint64 insertTransparencyReport(platform::Db &db, const TransparencyReport &r)
{
    return db.insert(
        QStringLiteral(
            "insert into transparantie (tra_bdr_id, tra_omschrijving, tra_actief, tra_email_1, tra_email_2,"
            " tra_naam_1, tra_naam_2, tra_laatste_rapport, tra_volgende_rapport, tra_dagen, tra_eenmalig,"
            " tra_locatie, tra_locatie_pdf, tra_locatie_xls, tra_taal, tra_verwijderen, tra_startdatum,"
            " tra_einddatum, tra_startwaarde_1, tra_startwaarde_2, tra_startwaarde_3, tra_startwaarde_4,"
            " tra_startwaarde_6) values (:bdr, :oms, :actief, :e1, :e2, :n1, :n2, :laatste, :volgende, :dagen,"
            " :eenmalig, :loc, :pdf, :xls, :taal, :verw, :start, :eind, :s1, :s2, :s3, :s4, :s6) returning tra_id"),
        {{QStringLiteral(":bdr"), r.tra_bdr_id}, {QStringLiteral(":oms"), nn(r.tra_omschrijving)},
         {QStringLiteral(":actief"), r.tra_actief}, {QStringLiteral(":e1"), nn(r.tra_email_1)},
         {QStringLiteral(":e2"), nn(r.tra_email_2)}, {QStringLiteral(":n1"), nn(r.tra_naam_1)},
         {QStringLiteral(":n2"), nn(r.tra_naam_2)}, {QStringLiteral(":laatste"), r.tra_laatste_rapport},
         {QStringLiteral(":volgende"), r.tra_volgende_rapport}, {QStringLiteral(":dagen"), r.tra_dagen},
         {QStringLiteral(":eenmalig"), r.tra_eenmalig}, {QStringLiteral(":loc"), nn(r.tra_locatie)},
         {QStringLiteral(":pdf"), nn(r.tra_locatie_pdf)}, {QStringLiteral(":xls"), nn(r.tra_locatie_xls)},
         {QStringLiteral(":taal"), nn(r.tra_taal)}, {QStringLiteral(":verw"), r.tra_verwijderen},
         {QStringLiteral(":start"), r.tra_startdatum}, {QStringLiteral(":eind"), r.tra_einddatum},
         {QStringLiteral(":s1"), r.tra_startwaarde_1}, {QStringLiteral(":s2"), r.tra_startwaarde_2},
         {QStringLiteral(":s3"), r.tra_startwaarde_3}, {QStringLiteral(":s4"), r.tra_startwaarde_4},
         {QStringLiteral(":s6"), r.tra_startwaarde_6}});
}

TransparencyListTexts transparencyListTexts(int tra_actief, int tra_eenmalig, int tra_startwaarde_2,
                                            bool layoutExists, int tra_startwaarde_6)
{
    TransparencyListTexts t;
    t.actief = tra_actief == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
    t.soort = tra_startwaarde_2 == 1 ? QStringLiteral("Template")
              : tra_eenmalig == 1    ? QStringLiteral("Eenmalig")
                                     : QStringLiteral("Herhalend");
    t.rapport = layoutExists ? QStringLiteral("OK") : QStringLiteral("Ontbreekt");
    t.type = tra_startwaarde_6 == 1 ? QStringLiteral("Email") : QStringLiteral("Batch");
    return t;
}

void deleteTransparencyReport(platform::Db &db, qint64 tra_id)
{
    platform::Transaction tx(db);
    const QVariantMap binds{{QStringLiteral(":id"), tra_id}};
    db.exec(QStringLiteral("delete from transparantieparams where trp_tra_id = :id"), binds);
    db.exec(QStringLiteral("delete from transparantie where tra_id = :id"), binds);
    tx.commit();
}

qint64 addTransparencyParameter(platform::Db &db, qint64 tra_id)
{
    if (tra_id <= 0)
        return 0;
    return db.insert(QStringLiteral("insert into transparantieparams (trp_tra_id, trp_param, trp_waarde)"
                                    " values (:id, '', '') returning trp_id"),
                     {{QStringLiteral(":id"), tra_id}});
}

void deleteTransparencyParameter(platform::Db &db, qint64 trp_id)
{
    db.exec(QStringLiteral("delete from transparantieparams where trp_id = :id"), {{QStringLiteral(":id"), trp_id}});
}

BookingClient newBookingClient()
{
    BookingClient c;
    c.tcl_tekst = QStringLiteral("Bedankt, uw opdracht werd met succes geboekt onder nummer ");
    return c;
}

QString checkBookingClient(const BookingClient &client)
{
    if (client.tcl_sleutel.trimmed().isEmpty())
        return QStringLiteral("Voer een geldige sleutel in en probeer opnieuw");
    if (client.tcl_tariefcode == 0)
        return QStringLiteral("Voer een geldige tariefcode in en probeer opnieuw");
    if (client.tcl_debiteur == 0)
        return QStringLiteral("Voer een geldige debiteur in en probeer opnieuw");
    return {};
}

QString checkBlock(const QString &zwa_sleutel)
{
    if (zwa_sleutel.trimmed().isEmpty())
        return QStringLiteral("Voer een geldige sleutel in en probeer opnieuw");
    return {};
}

QList<QPair<QVariant, QString>> bookingFilterChoices()
{
    // The empty choice is an empty text, never a missing one: the column takes no null.
    QList<QPair<QVariant, QString>> choices{{QStringLiteral(""), QString()}, {QStringLiteral(" "), QStringLiteral("(spatie)")}};
    for (char c = 'A'; c <= 'Z'; ++c)
        choices.append({QString(QLatin1Char(c)), QString(QLatin1Char(c))});
    for (char c = '0'; c <= '9'; ++c)
        choices.append({QString(QLatin1Char(c)), QString(QLatin1Char(c))});
    return choices;
}

bool validBookingFilter(const QString &f)
{
    if (f.isEmpty())
        return true;
    if (f.size() != 1)
        return false;
    const QChar c = f.at(0);
    return c == QLatin1Char(' ') || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

qint64 addBlock(platform::Db &db, const QString &key, const QString &reason)
{
    return db.insert(QStringLiteral("insert into zwartelijst (zwa_sleutel, zwa_reden, zwa_datum)"
                                    " values (:key, :reason, ${NOW}) returning zwa_id"),
                     {{QStringLiteral(":key"), key}, {QStringLiteral(":reason"), reason}});
}

void deleteBlock(platform::Db &db, qint64 zwa_id)
{
    db.exec(QStringLiteral("delete from zwartelijst where zwa_id = :id"), {{QStringLiteral(":id"), zwa_id}});
}

} // namespace shell
