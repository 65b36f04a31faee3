#include "documents.h"

#include <platform/db.h>
#include <platform/mailtext.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace orders {

const DocumentOutput &documentOutput(const DocumentKind &kind)
{
    static const DocumentOutput order{shell::TZorvanRapport::Orders,
                                      QStringLiteral("bdr_order_layout"),
                                      QStringLiteral("Order layout"),
                                      QStringLiteral("ZorvanOrderVoorbeeld.qr3"),
                                      shell::PdfDocument::Order,
                                      13,
                                      5,
                                      QStringLiteral("ORDER"),
                                      QStringLiteral("Uw electronische order "),
                                      QStringLiteral("In de bijlage zenden wij uw digitale order met volgende gegevens:"),
                                      QStringLiteral("Orderdatum: "),
                                      QStringLiteral("Ordernummer: ")};
    static const DocumentOutput quote{shell::TZorvanRapport::Offertes,
                                      QStringLiteral("bdr_offerte_layout"),
                                      QStringLiteral("Offerte layout"),
                                      QStringLiteral("ZorvanOfferteVoorbeeld.qr3"),
                                      shell::PdfDocument::Offerte,
                                      20,
                                      6,
                                      QStringLiteral("OFFERTE"),
                                      QStringLiteral("Uw electronische offerte "),
                                      QStringLiteral("In de bijlage zenden wij uw digitale offerte met volgende gegevens:"),
                                      QStringLiteral("Offertedatum: "),
                                      QStringLiteral("Offertenummer: ")};
    return kind.isOrder() ? order : quote;
}

QString companyLayout(platform::Db &db, int company, const DocumentOutput &output, const QString &programFolder)
{
    const QString file = db.scalar(QStringLiteral("select %1 from bedrijven where bdr_id = :company").arg(output.layoutColumn),
                                   {{QStringLiteral(":company"), company}})
                             .toString()
                             .trimmed();
    if (file.isEmpty())
        return {};
    if (QFileInfo(file).isAbsolute())
        return file;
    return QDir(programFolder).filePath(QStringLiteral("Rapporten/") + file);
}

CompanySignature companySignature(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select bdr_bedrijfsnaam, bdr_stad, bdr_telefoon from bedrijven where bdr_id = :c"),
                          {{QStringLiteral(":c"), company}});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

namespace {

// The end of every mail the program sends about a document: the line to call the office, and
// the company's greeting.
QStringList signedOff(QStringList lines, const QString &callUs, const CompanySignature &company)
{
    lines << platform::automaticMailNotice(company.bdr_telefoon, callUs)
          << QString() << QStringLiteral("Met vriendelijke groet,") << QString() << company.bdr_bedrijfsnaam
          << company.bdr_stad << QString() << QString();
    return lines;
}

} // namespace

QStringList mailBody(const DocumentOutput &output, const QDate &date, int number, platform::Decimal gross,
                     const CompanySignature &company)
{
    return signedOff({QStringLiteral("Geachte klant,"), QString(), output.attachmentSentence, QString(),
                      output.dateWord + date.toString(QStringLiteral("dd-MM-yyyy")),
                      output.numberWord + QString::number(number),
                      QStringLiteral("Bruto bedrag: ") + gross.toString(2, QLatin1Char(',')), QString()},
                     platform::kStillQuestionsCallUs, company);
}

QStringList documentMailBody(const QString &greeting, const QString &file, const CompanySignature &company)
{
    return signedOff({greeting, QString(), QStringLiteral("In de bijlage zenden wij u het volgende document:"), QString(),
                      QStringLiteral("Bestandsnaam: ") + QFileInfo(file).fileName().toLower(), QString()},
                     platform::kCallUsWithQuestions, company);
}

QStringList labelLines(const LabelAddress &a, const std::function<QString(const QString &)> &countryName)
{
    const auto joined = [](const QStringList &parts) {
        QStringList trimmed;
        for (const QString &p : parts)
            trimmed << p.trimmed();
        return trimmed.join(QLatin1Char(' '));
    };
    QStringList lines{a.bedrijf, a.naam, joined({a.straat, a.huisnummer, a.toevoeging}), joined({a.postcode, a.stad})};
    const QString land = a.land.trimmed().toUpper();
    if (!land.isEmpty() && land != QLatin1String("NL"))
        lines << (countryName ? countryName(land) : land);
    return lines;
}

std::optional<QString> checkRange(int start, int end)
{
    if (end < start)
        return kRangeReversed;
    return std::nullopt;
}

} // namespace orders
