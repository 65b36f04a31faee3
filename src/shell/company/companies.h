#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace shell {

// The columns of a company that the connection and the company choice use.
struct CompanyRow {
    qint64 bdr_id = 0;
    QString bdr_bedrijfsnaam, bdr_bedrijfsnaam1;
    int bdr_actief = 0;
    QString bdr_yosid, bdr_pincode;
    int bdr_vervaldagen = 0;
    int bdr_mailserver = 0;
    QString bdr_postmaster, bdr_smtp_server, bdr_smtp_web_inlognaam, bdr_smtp_web_paswoord;
    int bdr_smtp_web_poort = 0, bdr_smtp_inloggen = 0, bdr_tls = 0;
    QString bdr_postmaster1, bdr_smtp_server1, bdr_smtp_web_inlognaam1, bdr_smtp_web_paswoord1;
    int bdr_smtp_web_poort1 = 0, bdr_smtp_inloggen1 = 0, bdr_tls1 = 0;
};

// The companies of an installation (installation id and PIN, compared as text), by name.
QList<CompanyRow> installationCompanies(platform::Db &db, const QString &yosid, const QString &pin);
// All active companies by name (the selection dialog).
QList<CompanyRow> activeCompanies(platform::Db &db);
// One company, active or not; nothing when there is no such row.
std::optional<CompanyRow> companyById(platform::Db &db, qint64 bdr_id);
int companyCount(platform::Db &db);

// The company a connect makes active: none without a matching row, the row itself when
// there is one, and with several the row the user picks from them (`pick` returns its
// bdr_id, or nothing when cancelled: then the first row by name).
std::optional<CompanyRow> chooseCompanyAtConnect(const QList<CompanyRow> &matching,
                                                 const std::function<std::optional<qint64>(const QList<CompanyRow> &)> &pick);

// What the first start asks for on an embedded database without a company.
struct FirstStartInput {
    QString companyName;
    QString loginName;
    QString password;
    QString passwordRepeat;
    // The office's country, the code a new ride's addresses take (con_land): the workstation's
    // standard country.
    QString country = QStringLiteral("NL");
};

// The refusal of the first-start input, empty when it may be stored.
QString checkFirstStartInput(const FirstStartInput &input);

// Writes the company with this workstation's installation id and PIN and its first user,
// who holds every right; the password is stored as a salted Argon2id hash. One transaction.
// Returns the new company's bdr_id. Throws DbError.
// Then prepares the new company (prepareNewCompany) and gives it the input's country where it
// has none.
qint64 createFirstCompany(platform::Db &db, const FirstStartInput &input, const QString &yosid, const QString &pin);
// What a new office needs before its first ride: the booking periods of this and the next
// year, open, and each part's records for a new company (the VAT codes), a tariff that a
// new ride takes by default, and the example layouts the program ships as its invoice, order
// and quote layouts where it has none.
void prepareNewCompany(platform::Db &db, int company, const QDate &today);

// The example layouts the program ships in every program folder's Rapporten, by the company's
// layout column they serve. Named without a folder, so every workstation finds them in its own
// program folder.
struct ShippedLayout {
    const char *column;
    const char *file;
};
const QList<ShippedLayout> &shippedCompanyLayouts();

// The refusal of a document whose company has no layout of its kind: where that layout is
// chosen, by the caption of its field ("Factuur layout").
QString noLayoutRefusal(const QString &layoutCaption);
// The company and its first user alone, with the password's hash already made (the password
// itself is not used).
qint64 storeFirstCompany(platform::Db &db, const FirstStartInput &input, const QString &hash, const QString &yosid,
                         const QString &pin);

} // namespace shell
