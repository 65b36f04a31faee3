#include "phonebook.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace messaging {

namespace {

QString text(const QVariantMap &row, const char *name) { return row.value(QLatin1String(name)).toString().trimmed(); }

} // namespace

QList<PhoneColumn> phoneColumns(PhoneTab tab)
{
    const auto c = [](const char *title, const char *field) {
        return PhoneColumn{QString::fromUtf8(title), QLatin1String(field)};
    };
    switch (tab) {
    case PhoneTab::Relaties:
        return {c("Naam", "rei_zoeknaam"),      c("Telefoon", "adr_telefoon"), c("GSM nummer", "adr_gsm"),
                c("Straat", "adr_straat"),      c("Huisnummer", "adr_huisnummer"), c("Toev.", "adr_toevoeging"),
                c("Stad", "adr_stad"),          c("Postcode", "adr_postcode")};
    case PhoneTab::Contacten:
        return {c("Naam", "fakenaam"),          c("Telefoon", "cpr_telefoon"), c("GSM nummer", "cpr_mobiel"),
                c("Straat", "cpr_straat"),      c("Huisnummer", "cpr_huisnummer"), c("Toev.", "cpr_toevoeging"),
                c("Stad", "cpr_stad"),          c("Postcode", "cpr_postcode"), c("Debiteur", "rei_zoeknaam")};
    case PhoneTab::Personeel:
        return {c("Naam", "chf_zoeknaam"),      c("Telefoon", "chf_telefoon"), c("GSM nummer", "chf_mobiel"),
                c("Werktelefoon", "chf_werktelefoon"), c("Straat", "chf_straat"), c("Huisnummer", "chf_huisnummer"),
                c("Stad", "chf_stad"),          c("Postcode", "chf_postcode")};
    case PhoneTab::Locaties:
        return {c("Naam", "vas_opmerking"),     c("Telefoon", "vas_telefoon"), c("Code", "vas_code"),
                c("Straat", "vas_straat"),      c("Huisnummer", "vas_nummer"), c("Toev.", "vas_toevoeging"),
                c("Stad", "vas_stad"),          c("Postcode", "vas_postcode")};
    }
    return {};
}

QString phoneRemarkField(PhoneTab tab)
{
    switch (tab) {
    case PhoneTab::Relaties:
        return QStringLiteral("rei_toelichting");
    case PhoneTab::Contacten:
        return QStringLiteral("cpr_toelichting");
    case PhoneTab::Personeel:
        return {};
    case PhoneTab::Locaties:
        return QStringLiteral("vas_toelichting");
    }
    return {};
}

QString phoneSearchField(PhoneTab tab)
{
    switch (tab) {
    case PhoneTab::Relaties:
        return QStringLiteral("rei_naam");
    case PhoneTab::Contacten:
        return QStringLiteral("cpr_naam");
    case PhoneTab::Personeel:
        return QStringLiteral("chf_naam");
    case PhoneTab::Locaties:
        return QStringLiteral("vas_opmerking");
    }
    return {};
}

QList<QVariantMap> phoneBookRows(platform::Db &db, int company, PhoneTab tab)
{
    QString sql;
    switch (tab) {
    case PhoneTab::Relaties:
        sql = QStringLiteral(
            "select rei_id, rei_naam, rei_zoeknaam, rei_email, adr_telefoon, adr_gsm, adr_straat, adr_huisnummer,"
            " adr_toevoeging, adr_stad, adr_postcode, rei_toelichting"
            " from reizigers inner join adressen on adr_id = rei_primair"
            " where rei_bdr_id = :c and (coalesce(adr_gsm, '') <> '' or coalesce(adr_telefoon, '') <> '')"
            " and rei_actief = 1 order by rei_naam, rei_id");
        break;
    case PhoneTab::Contacten:
        sql = QStringLiteral(
            "select cpr_id, cpr_telefoon, cpr_mobiel, cpr_straat, cpr_huisnummer, cpr_toevoeging, cpr_stad,"
            " cpr_postcode, rei_zoeknaam, cpr_voornaam, cpr_tussenvoegsel, cpr_email, rei_bedrijfsnaam,"
            " cpr_toelichting, cpr_naam from contactenperreiziger"
            " inner join reizigers on rei_id = cpr_rei_id and rei_actief = 1 and rei_bdr_id = :c"
            " inner join adressen on adr_id = rei_primair order by cpr_id");
        break;
    case PhoneTab::Personeel:
        sql = QStringLiteral(
            "select chf_id, chf_zoeknaam, chf_naam, chf_mobiel, chf_telefoon, chf_werktelefoon, chf_straat,"
            " chf_huisnummer, chf_stad, chf_postcode, chf_email from chauffeurs where chf_bdr_id = :c"
            " and (coalesce(chf_mobiel, '') <> '' or coalesce(chf_telefoon, '') <> ''"
            " or coalesce(chf_werktelefoon, '') <> '') and chf_actief = 1 order by chf_naam, chf_id");
        break;
    case PhoneTab::Locaties:
        sql = QStringLiteral(
            "select vas_id, vas_opmerking, vas_telefoon, vas_code, vas_straat, vas_nummer, vas_toevoeging,"
            " vas_stad, vas_postcode, vas_toelichting from vasteadressen where vas_actief = 1 and vas_bdr_id = :c"
            " order by vas_opmerking, vas_id");
        break;
    }
    QSqlQuery q = db.read(sql, {{QStringLiteral(":c"), company}});
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
        if (tab == PhoneTab::Contacten)
            row.insert(QStringLiteral("fakenaam"),
                       (row.value(QStringLiteral("cpr_naam")).toString() + QLatin1Char(' ') +
                        row.value(QStringLiteral("cpr_tussenvoegsel")).toString() + QLatin1Char(' ') +
                        row.value(QStringLiteral("cpr_voornaam")).toString() + QStringLiteral(" - ") +
                        row.value(QStringLiteral("rei_bedrijfsnaam")).toString())
                           .left(70));
        rows << row;
    }
    return rows;
}

PhoneActions phoneActions(PhoneTab tab, const QVariantMap &row)
{
    PhoneActions a;
    switch (tab) {
    case PhoneTab::Relaties:
        a.sms = a.mobile = text(row, "adr_gsm");
        a.phone = text(row, "adr_telefoon");
        a.email = text(row, "rei_email");
        break;
    case PhoneTab::Contacten:
        a.sms = a.mobile = text(row, "cpr_mobiel");
        a.phone = text(row, "cpr_telefoon");
        a.email = text(row, "cpr_email");
        break;
    case PhoneTab::Personeel: {
        // The mobile number enables SMS and the mobile call; an SMS goes to the work phone when
        // there is one.
        a.mobile = text(row, "chf_mobiel");
        const QString work = text(row, "chf_werktelefoon");
        a.sms = a.mobile.isEmpty() ? QString() : (work.isEmpty() ? a.mobile : work);
        a.phone = text(row, "chf_telefoon");
        a.email = text(row, "chf_email");
        break;
    }
    case PhoneTab::Locaties:
        a.sms = a.phone = a.mobile = text(row, "vas_telefoon");
        break;
    }
    return a;
}

int findPhoneRow(const QList<QVariantMap> &rows, PhoneTab tab, const QString &needle)
{
    const QString field = phoneSearchField(tab);
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).value(field).toString().contains(needle.trimmed(), Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace messaging
