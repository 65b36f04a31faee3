#include "partners.h"

#include <QLocale>
#include <QRandomGenerator>

namespace vehiclecomm {

QVariantMap newSubcentralRow(int company)
{
    return {{QStringLiteral("sub_bdr_id"), company},
            {QStringLiteral("sub_actief"), 1},
            {QStringLiteral("sub_bedrag_1"), 0},
            {QStringLiteral("sub_bedrag_2"), 0},
            {QStringLiteral("sub_omschrijving"), QStringLiteral("Standaard subcentrale")},
            {QStringLiteral("sub_filter_ritten"), QStringLiteral("(pla_subcentrale=0) AND (pla_status='W')")},
            {QStringLiteral("sub_kleur"), QString()},
            {QStringLiteral("sub_verreken_layout"), QString()},
            {QStringLiteral("sub_faktuur_layout"), QString()},
            {QStringLiteral("sub_order_layout"), QString()},
            {QStringLiteral("sub_faktuur_weekstaat"), QString()},
            {QStringLiteral("sub_email"), QString()}};
}

QString standardGpsFilter(int company)
{
    // The filter names the sub-central's own company, not a fixed one.
    return QStringLiteral("SELECT * FROM (Wagens INNER JOIN GPS ON GPS_IMEI=Wagens.wag_imei) \n"
                          "where (GPS_Latitude <> 0) and (GPS_Longitude <> 0) \n"
                          "and (GPS_ID = (SELECT MAX(GPS_ID) FROM GPS WHERE GPS_Imei=Wagens.wag_imei)) \n"
                          "and wag_actief=1 AND wag_bdr_id=%1 \n"
                          "order by wag_kavri")
        .arg(company);
}

QString kavrinetLogin(const QDateTime &now, int accountId)
{
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    return QStringLiteral("RAZ") + (accountId > 0 ? QString::number(accountId) : QString()) +
           now.toString(QStringLiteral("dd")) + dutch.monthName(now.date().month(), QLocale::ShortFormat) +
           QString::number(now.time().second());
}

QString initialPassword()
{
    // A password built from the clock can be guessed; this one cannot.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString p;
    for (int i = 0; i < 10; ++i)
        p += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return p;
}

QVariantMap newKavrinetRow(const QDateTime &now, const QString &soapAddress)
{
    return {{QStringLiteral("kav_actief"), 1},
            {QStringLiteral("kav_datum"), QDateTime(now.date(), QTime(0, 0))},
            {QStringLiteral("kav_vervaldatum"), QDateTime(now.date().addDays(7), QTime(0, 0))},
            {QStringLiteral("kav_soap_adres"), soapAddress},
            {QStringLiteral("kav_land"), QStringLiteral("NL")},
            {QStringLiteral("kav_type"), 0},
            {QStringLiteral("kav_target"), 0},
            {QStringLiteral("kav_web_inlognaam"), kavrinetLogin(now)},
            {QStringLiteral("kav_web_paswoord"), initialPassword()}};
}

std::optional<QString> checkKavrinet(const QVariantMap &row)
{
    const struct { const char *column, *text; } checks[] = {
        {"kav_bedrijfsnaam", "Voer een geldige bedrijfsnaam in en probeer opnieuw"},
        {"kav_email_centrale", "Voer een geldig emailadres centrale in en probeer opnieuw"},
        {"kav_stad", "Voer een geldige stad in en probeer opnieuw"}};
    for (const auto &c : checks)
        if (row.value(QLatin1String(c.column)).toString().trimmed().isEmpty())
            return QString::fromUtf8(c.text);
    return std::nullopt;
}

QString kavrinetAccountMail(const QVariantMap &row)
{
    auto v = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    QString key = v("kav_subcentrale");
    key.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    QString html = QStringLiteral("<br><b>-- Gebruikersgegevens Kavrinet ---</b><br><br>") +
                   QStringLiteral("Bedrijfsnaam: ") + v("kav_bedrijfsnaam") + QStringLiteral("<br>") +
                   QStringLiteral("Telefoon centrale: ") + v("kav_tel_centrale") + QStringLiteral("<br>") +
                   QStringLiteral("Telefoon administratie: ") + v("kav_tel_administratie") + QStringLiteral("<br>") +
                   QStringLiteral("Contactpersoon: ") + v("kav_contactpersoon") + QStringLiteral("<br><br>") +
                   QStringLiteral("<b>-- Communicatie Kavrinet ---</b><br><br>");
    switch (row.value(QStringLiteral("kav_methode")).toInt()) {
    case 0:
        html += QStringLiteral("Methode: Informatie tonen en bellen toestaan<br>Sleutel: ") + key + QStringLiteral("<br><br>");
        break;
    case 1:
    case 2:
        html += (row.value(QStringLiteral("kav_methode")).toInt() == 1
                     ? QStringLiteral("Methode: Informatie tonen en boeken toestaan<br>")
                     : QStringLiteral("Methode: Informatie tonen, bellen of boeken toestaan<br>")) +
                QStringLiteral("Sleutel: ") + key + QStringLiteral("<br>") + QStringLiteral("Soap adres: ") +
                v("kav_soap_adres") + QStringLiteral("<br><br>");
        break;
    default:
        break;
    }
    html += QStringLiteral("<b>-- Inloggegevens Kavrinet Portaal ---</b><br><br>") + QStringLiteral("Inlognaam: ") +
            v("kav_web_inlognaam") + QStringLiteral("<br>") + QStringLiteral("Wachtwoord: ") + v("kav_web_paswoord") +
            QStringLiteral("<br><br>");
    return html;
}

} // namespace vehiclecomm
