#pragma once

// What the order and quote screens pass to the report layer and the mail service: per kind the
// layouts, the PDF and the e-mail, and the texts of the e-mail body and the address label.
#include <orders/lines/documentkind.h>

#include <shell/services.h>

#include <platform/money.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace orders {

struct DocumentOutput {
    shell::TZorvanRapport reportType;
    QString layoutColumn;      // the company's layout (bedrijven)
    QString layoutCaption;     // its field in the company settings
    QString previewFile;       // the fixed preview layout in Rapporten
    shell::PdfDocument pdf;
    int emasoort = 0, docbron = 0;
    QString docSoort, subject, attachmentSentence, dateWord, numberWord;
};
const DocumentOutput &documentOutput(const DocumentKind &kind);

// The company's layout file of the kind, as a path: a bare file name lies in the program
// folder's Rapporten. Empty when the company has none.
QString companyLayout(platform::Db &db, int company, const DocumentOutput &output, const QString &programFolder);

// The company row's values the e-mail body signs with.
struct CompanySignature {
    QString bdr_bedrijfsnaam, bdr_stad, bdr_telefoon;
};
CompanySignature companySignature(platform::Db &db, int company);

// The body of the e-mail that sends a document, one line each.
QStringList mailBody(const DocumentOutput &output, const QDate &date, int number, platform::Decimal gross,
                     const CompanySignature &company);

// The body of the e-mail that sends a stored document: the greeting ("Geachte klant,", "Beste
// collega,"), the file's name in lower case, and the company's signature.
QStringList documentMailBody(const QString &greeting, const QString &file, const CompanySignature &company);

// The lines of the address label: company, attention line, street with house number and
// addition, postcode with city, and the country's name unless the country is the Netherlands
// (or none). `countryName` gives the name of a code.
struct LabelAddress {
    QString bedrijf, naam, straat, huisnummer, toevoeging, postcode, stad, land;
};
QStringList labelLines(const LabelAddress &address, const std::function<QString(const QString &)> &countryName);

// The range dialog's check: the end may not lie below the start.
inline const QString kRangeReversed = QStringLiteral("Fout: eindwaarde is lager dan de startwaarde");
std::optional<QString> checkRange(int start, int end);

} // namespace orders
