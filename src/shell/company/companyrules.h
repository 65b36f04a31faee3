#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QList>
#include <QPair>

namespace platform { class Db; }

namespace shell {

// Checks of the company form. Each gives the text shown to the user, empty when the
// value passes.
QString checkCompanyName(const QString &bdr_bedrijfsnaam);     // refuses the save
QString checkCompanyVat(const QString &bdr_btwnummer);         // a warning; the value stays
QString checkCompanyIban(const QString &bdr_bankrelatie);      // the validator's reason
QString checkCompanyBic(const QString &bdr_bic);               // the validator's reason

// "IBAN BEREKENEN": the IBAN of an account number at the bank of the BIC, in upper case,
// or the refusal.
struct IbanResult {
    QString iban;
    QString message;
};
IbanResult computeCompanyIban(const QString &accountNumber, const QString &bic);

// A report of the company sent automatically (`transparantie`).
struct TransparencyReport {
    int tra_id = 0;
    int tra_bdr_id = 0;
    QString tra_omschrijving;
    int tra_actief = 0;
    QString tra_email_1, tra_email_2, tra_naam_1, tra_naam_2;
    QDateTime tra_laatste_rapport, tra_volgende_rapport;
    int tra_dagen = 0;
    int tra_eenmalig = 0;
    QString tra_locatie, tra_locatie_pdf, tra_locatie_xls;
    QString tra_taal;
    int tra_verwijderen = 0;
    QDateTime tra_startdatum, tra_einddatum;
    int tra_startwaarde_1 = 0, tra_startwaarde_2 = 0, tra_startwaarde_3 = 0, tra_startwaarde_4 = 0,
        tra_startwaarde_6 = 0;
};

// A new report runs weekly to the company's own address, first covering the last 7 days.
TransparencyReport newTransparencyReport(int bdr_id, const QString &bdr_email, const QDateTime &now);
QString checkTransparencyReport(const TransparencyReport &report);
qint64 insertTransparencyReport(platform::Db &db, const TransparencyReport &report);

// The computed columns of the report list.
struct TransparencyListTexts {
    QString actief, soort, rapport, type;
};
TransparencyListTexts transparencyListTexts(int tra_actief, int tra_eenmalig, int tra_startwaarde_2,
                                            bool layoutExists, int tra_startwaarde_6);

// Removes a report with its parameters in one transaction.
void deleteTransparencyReport(platform::Db &db, qint64 tra_id);
// A parameter belongs to a stored report; an unsaved report (id 0) gets none.
qint64 addTransparencyParameter(platform::Db &db, qint64 tra_id);
void deleteTransparencyParameter(platform::Db &db, qint64 trp_id);

// A client of the booking network (`kavrinetclient`).
struct BookingClient {
    QString tcl_sleutel;
    QString tcl_filter;
    int tcl_actief = 1;
    int tcl_debiteur = 0;
    int tcl_tariefcode = 0;
    QString tcl_tekst;
    int tcl_tekst_type = 1;
};
BookingClient newBookingClient();
QString checkBookingClient(const BookingClient &client);
bool validBookingFilter(const QString &tcl_filter);   // A-Z, 0-9, a space or empty
// The filter letters a client can get: none, a space, A to Z, 0 to 9.
QList<QPair<QVariant, QString>> bookingFilterChoices();

// The block list. A row without a key blocks nothing: it is refused.
QString checkBlock(const QString &zwa_sleutel);
qint64 addBlock(platform::Db &db, const QString &key, const QString &reason);
void deleteBlock(platform::Db &db, qint64 zwa_id);

inline const QString kDeleteReportQuestion = QStringLiteral("Wenst u deze gegevens te verwijderen in de database?");
inline const QString kDeleteBlockQuestion = QStringLiteral("Wenst u deze blokkade op te heffen?");

} // namespace shell
