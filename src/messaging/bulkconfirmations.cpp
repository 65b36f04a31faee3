#include "bulkconfirmations.h"

#include "mailqueue.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace messaging {

namespace {

bool forDrivers(ConfirmTarget target) { return target == ConfirmTarget::Drivers; }

QString flagColumn(ConfirmTarget target)
{
    return forDrivers(target) ? QStringLiteral("pla_chauffeur_email") : QStringLiteral("pla_klant_email");
}

// An amount as the workstation writes it with thousands: "1.234,50".
QString groupedAmount(double value, QChar decimalPoint)
{
    const double rounded = QString::number(value, 'g', 8).toDouble();
    QString digits = QString::number(rounded, 'f', 2);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    QString whole = digits.left(digits.size() - 3);
    const QString cents = digits.right(2);
    const QChar group = decimalPoint == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, group);
    return (negative ? QStringLiteral("-") : QString()) + whole + decimalPoint + cents;
}

} // namespace

int bulkTemplateKind(ConfirmTarget target) { return forDrivers(target) ? kDriverBulkKind : kCustomerBulkKind; }

QString BulkRide::recipient(ConfirmTarget target) const
{
    return row.text(forDrivers(target) ? QStringLiteral("chf_email") : QStringLiteral("pla_email")).trimmed();
}

int bulkAdvanceHours(platform::Db &db, int company, ConfirmTarget target)
{
    const QString column =
        forDrivers(target) ? QStringLiteral("con_com_chauffeur_minuten") : QStringLiteral("con_com_klant_minuten");
    return db.scalar(QStringLiteral("select %1 from constanten where con_bdr_id = :c").arg(column),
                     {{QStringLiteral(":c"), company}})
        .toInt();
}

QList<BulkRide> listBulkRides(platform::Db &db, int company, const BulkFilter &f)
{
    const int advance = bulkAdvanceHours(db, company, f.target);
    if (advance <= 0)
        return {};
    const bool drivers = forDrivers(f.target);
    QString sql = QStringLiteral(
        "select planning.*, wag_omschrijving, wag_kavri, wag_kenteken, wag_lopers, wag_rollers, wag_type,"
        " chf_naam, chf_kavri, chf_voornaam, chf_tussenvoegsel, chf_email, chf_mobiel, chf_telefoon, chf_zoeknaam"
        " from planning"
        " left join wagens on wag_id = pla_planning and wag_actief = 1 and wag_bdr_id = pla_bdr_id");
    sql += drivers ? QStringLiteral(" inner join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_actief = 1"
                                    " and chf_bdr_id = pla_bdr_id and coalesce(chf_email, '') <> ''")
                   : QStringLiteral(" left join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_actief = 1"
                                    " and chf_bdr_id = pla_bdr_id");
    sql += QStringLiteral(" where pla_bdr_id = :c and pla_status = 'W' and pla_soortrit = 'S'");
    if (!drivers)
        sql += QStringLiteral(" and coalesce(pla_email, '') <> ''");
    QVariantMap binds{{QStringLiteral(":c"), company},
                      {QStringLiteral(":until"), f.until},
                      {QStringLiteral(":flag"), f.marked ? 1 : 0}};
    if (f.transportKind) {
        sql += QStringLiteral(" and pla_soortvervoer = :kind");
        binds.insert(QStringLiteral(":kind"), *f.transportKind);
    }
    if (f.filterLetter) {
        sql += QStringLiteral(" and pla_filter = :letter");
        binds.insert(QStringLiteral(":letter"), *f.filterLetter);
    }
    sql += QStringLiteral(" and %1 = :flag and pla_datumtijd <= :until order by pla_datumtijd, pla_id")
               .arg(flagColumn(f.target));
    QSqlQuery q = db.read(sql, binds);
    QList<BulkRide> rides;
    while (q.next()) {
        BulkRide r{SourceRow::fromQuery(q), {}};
        const QDateTime at = toDateTime(r.row.value(QStringLiteral("pla_datumtijd")));
        r.sendFrom = at.isValid() ? at.addSecs(-qint64(advance) * 3600) : QDateTime();
        rides << r;
    }
    return rides;
}

QString bulkPreview(const QString &templateText, const BulkRide &ride, const FillContext &context)
{
    const SourceRow &r = ride.row;
    Placeholders columns;
    // The formatted columns first: the first value given for a tag stands.
    const auto formatted = [&](const char *name, const QString &text) {
        if (!r.value(QLatin1String(name)).isNull())
            columns.add(QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']'), text);
    };
    formatted("pla_datum", formatDate(r.value(QStringLiteral("pla_datum"))));
    formatted("pla_tijdstip", formatTime(r.value(QStringLiteral("pla_tijdstip"))));
    formatted("pla_datumtijd", formatDateTime(r.value(QStringLiteral("pla_datumtijd"))));
    formatted("pla_vluchttijd", formatTime(r.value(QStringLiteral("pla_vluchttijd"))));
    formatted("pla_bedrag", groupedAmount(r.number(QStringLiteral("pla_bedrag")), context.decimalPoint));
    columns.add(QStringLiteral("[FakeZenden]"), formatDateTime(ride.sendFrom));
    columns.addColumns(r, context.decimalPoint);
    QString text = columns.apply(templateText);
    text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    Placeholders common;
    common.addCommon(context, false);
    return common.apply(text);
}

BulkOutcome queueBulkConfirmations(platform::Db &db, int company, ConfirmTarget target, const MailSettings &settings,
                                   const QString &subject, const QString &templateText,
                                   const QList<BulkRide> &rides, const FillContext &context,
                                   const std::function<void(int)> &progress)
{
    BulkOutcome out;
    const QString flag = flagColumn(target);
    int done = 0;
    for (const BulkRide &ride : rides) {
        const QString to = ride.recipient(target);
        const int expected = ride.row.integer(flag) == 1 ? 1 : 0;
        try {
            platform::Transaction t(db);
            // The claim: only a ride still as it was listed, waiting and of this company.
            QSqlQuery claim =
                db.exec(QStringLiteral("update planning set %1 = 1 where pla_id = :id and pla_bdr_id = :c"
                                       " and pla_status = 'W' and coalesce(%1, 0) = :expected")
                            .arg(flag),
                        {{QStringLiteral(":id"), ride.id()},
                         {QStringLiteral(":c"), company},
                         {QStringLiteral(":expected"), expected}});
            if (claim.numRowsAffected() != 1) {
                ++out.skipped;
            } else {
                QueueRow row = queueDefaults(settings.profile1);
                row.zrx_To = to;
                row.zrx_ToName = ride.row.text(QStringLiteral("pla_naam_reiziger"));
                row.zrx_From = settings.profile1.postmaster;
                row.zrx_FromName = settings.companyName;
                row.zrx_Subject = subject;
                row.zrx_Send = ride.sendFrom;
                if (settings.postmasterKopie) {
                    row.zrx_Bcc = settings.profile1.postmaster;
                    row.zrx_BccName = settings.profile1.postnaam;
                }
                row.zrx_Body = bulkPreview(templateText, ride, context).replace(QStringLiteral("\n"),
                                                                                 QStringLiteral("<br>\n"));
                appendQueueRow(db, row);
                t.commit();
                ++out.queued;
            }
        } catch (const std::exception &e) {
            out.failed = int(rides.size()) - done;
            out.error = QString::fromUtf8(e.what());
            return out;
        }
        ++done;
        if (progress)
            progress(done);
    }
    return out;
}

QString bulkOutcomeText(const BulkOutcome &o)
{
    if (o.complete() && o.skipped == 0)
        return QStringLiteral("Email berichten werden verzonden");
    QString text = QStringLiteral("%1 email berichten werden in de wachtrij geplaatst").arg(o.queued);
    if (o.skipped > 0)
        text += QStringLiteral(", %1 ritten werden overgeslagen omdat ze intussen al bevestigd of gewijzigd zijn")
                    .arg(o.skipped);
    if (!o.complete())
        text += QStringLiteral(".\n%1 ritten werden niet verzonden: %2").arg(o.failed).arg(o.error);
    return text;
}

} // namespace messaging
