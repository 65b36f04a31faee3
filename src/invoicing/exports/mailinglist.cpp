#include "mailinglist.h"

#include <shell/admin/datawizard.h>

#include <platform/exportfile.h>

#include <stdexcept>

namespace invoicing::exports {

QStringList mailingFields(MailGroup group)
{
    if (group == MailGroup::Staff)
        return {QStringLiteral("chf_naam"),     QStringLiteral("chf_tussenvoegsel"), QStringLiteral("chf_voornaam"),
                QStringLiteral("chf_zoeknaam"), QStringLiteral("chf_email"),         QStringLiteral("chf_straat"),
                QStringLiteral("chf_huisnummer"), QStringLiteral("chf_postcode"),    QStringLiteral("chf_stad"),
                QStringLiteral("chf_telefoon"), QStringLiteral("chf_werktelefoon"),  QStringLiteral("chf_id"),
                QStringLiteral("chf_kavri")};
    return {QStringLiteral("rei_naam"),       QStringLiteral("rei_tussenvoegsel"), QStringLiteral("rei_voornaam"),
            QStringLiteral("rei_aanhefnaam"), QStringLiteral("rei_email"),         QStringLiteral("adr_straat"),
            QStringLiteral("adr_huisnummer"), QStringLiteral("adr_toevoeging"),    QStringLiteral("adr_postcode"),
            QStringLiteral("adr_stad"),       QStringLiteral("adr_telefoon"),      QStringLiteral("rei_id"),
            QStringLiteral("rei_kavri")};
}

QString mailingFileName(MailGroup group)
{
    return group == MailGroup::Staff ? QStringLiteral("Zorvan2MailplusChauffeurs.csv")
                                     : QStringLiteral("Zorvan2MailplusDebiteuren.csv");
}

QString mailingQuery(const MailingSelection &s, int company)
{
    const QStringList offered = mailingFields(s.group);
    for (const QString &f : s.fields)
        if (!offered.contains(f))
            throw std::invalid_argument("unknown field");
    const bool staff = s.group == MailGroup::Staff;
    QString sql = QStringLiteral("select ") + s.fields.join(QStringLiteral(", ")) +
                  (staff ? QStringLiteral(" from chauffeurs where (chf_actief = 1) and chf_bdr_id = %1")
                         : QStringLiteral(" from reizigers inner join adressen on adr_id = rei_primair"
                                          " where (rei_actief = 1) and rei_bdr_id = %1"))
                      .arg(company);
    if (s.emailOnly)
        sql += staff ? QStringLiteral(" and (length(chf_email) > 0)") : QStringLiteral(" and (length(rei_email) > 0)");
    if (!s.filter.trimmed().isEmpty())
        sql += QStringLiteral(" and (") + s.filter.trimmed() + QStringLiteral(")");
    sql += staff ? QStringLiteral(" order by chf_naam") : QStringLiteral(" order by rei_naam");
    return sql;
}

MailingRows selectMailing(platform::Db &db, const MailingSelection &selection, int company)
{
    const shell::admin::QueryResult r = shell::admin::runReadOnlyQuery(db, mailingQuery(selection, company));
    return {r.columns, r.rows};
}

QStringList mailingLines(const MailingRows &rows)
{
    QStringList lines{rows.columns.join(QLatin1Char(';'))};
    for (const QVariantList &row : rows.rows) {
        QStringList values;
        values.reserve(row.size());
        for (const QVariant &v : row)
            values << v.toString();
        lines << platform::csvLine(values, QLatin1Char(';'));
    }
    return lines;
}

} // namespace invoicing::exports
