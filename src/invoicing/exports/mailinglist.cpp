#include "mailinglist.h"

#include <shell/admin/datawizard.h>

#include <platform/db.h>
#include <platform/exportfile.h>
#include <platform/sqlcondition.h>
#include <platform/textlimits.h>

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

namespace {

// The columns a filter may compare: those of the group's tables that hold no secret.
QStringList filterColumns(platform::Db &db, MailGroup group)
{
    const QStringList tables = group == MailGroup::Staff
                                   ? QStringList{QStringLiteral("chauffeurs")}
                                   : QStringList{QStringLiteral("reizigers"), QStringLiteral("adressen")};
    QStringList columns;
    for (const QString &table : tables)
        for (const QString &column : db.columns(table))
            if (!platform::isSecretColumn(column) && !columns.contains(column))
                columns << column;
    return columns;
}

} // namespace

std::optional<QString> mailingFilterRefusal(platform::Db &db, const MailingSelection &s)
{
    const QString filter = s.filter.trimmed();
    if (filter.isEmpty())
        return std::nullopt;
    const QStringList columns = filterColumns(db, s.group);
    return platform::sqlConditionRefusal(
        filter, {.subject = s.group == MailGroup::Staff ? QStringLiteral("van het personeel") : QStringLiteral("van de debiteuren"),
                 .isColumn = [&columns](const QString &c) { return columns.contains(c); }});
}

QString mailingQuery(platform::Db &db, const MailingSelection &s, int company)
{
    const QStringList offered = mailingFields(s.group);
    for (const QString &f : s.fields)
        if (!offered.contains(f))
            throw std::invalid_argument("unknown field");
    if (const std::optional<QString> refusal = mailingFilterRefusal(db, s))
        throw std::invalid_argument(refusal->toStdString());
    const bool staff = s.group == MailGroup::Staff;
    // The rows of the active company are chosen first, in a selection of their own; what the
    // user typed only filters those rows, whatever it says.
    QString chosen = QStringLiteral("select ") + filterColumns(db, s.group).join(QStringLiteral(", "))
                     + (staff ? QStringLiteral(" from chauffeurs where (chf_actief = 1) and chf_bdr_id = %1")
                              : QStringLiteral(" from reizigers inner join adressen on adr_id = rei_primair"
                                               " where (rei_actief = 1) and rei_bdr_id = %1"))
                           .arg(company);
    if (s.emailOnly)
        chosen += staff ? QStringLiteral(" and (length(chf_email) > 0)") : QStringLiteral(" and (length(rei_email) > 0)");
    QString sql = QStringLiteral("select ") + s.fields.join(QStringLiteral(", ")) + QStringLiteral(" from (") + chosen
                  + QStringLiteral(") gekozen");
    if (!s.filter.trimmed().isEmpty())
        sql += QStringLiteral(" where (") + s.filter.trimmed() + QStringLiteral(")");
    sql += staff ? QStringLiteral(" order by chf_naam") : QStringLiteral(" order by rei_naam");
    return sql;
}

MailingRows selectMailing(platform::Db &db, const MailingSelection &selection, int company)
{
    MailingRows out;
    if (const std::optional<QString> refusal = mailingFilterRefusal(db, selection)) {
        out.refusal = *refusal;
        return out;
    }
    const shell::admin::QueryResult r = shell::admin::runReadOnlyQuery(db, mailingQuery(db, selection, company));
    out.columns = r.columns;
    out.rows = r.rows;
    out.cancelled = r.cancelled;
    return out;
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
