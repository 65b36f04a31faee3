#include "compose.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace messaging {

namespace {

SourceRow firstRow(platform::Db &db, const QString &table, const QString &sql, const QVariantMap &binds)
{
    if (!db.tableExists(table))
        return {};
    QSqlQuery q = db.exec(sql, binds);
    return q.next() ? SourceRow::fromQuery(q) : SourceRow();
}

QList<SourceRow> allRows(platform::Db &db, const QString &sql, const QVariantMap &binds)
{
    QList<SourceRow> rows;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        rows.append(SourceRow::fromQuery(q));
    return rows;
}

EmailTemplate templateOf(const QSqlQuery &q)
{
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
}

} // namespace

QList<int> offeredKinds(const ComposeRequest &r)
{
    QList<int> kinds;
    if (r.Roosters)
        kinds = {18};
    if (r.Werktijden)
        kinds = {19};
    if (r.Ritnummer > 0)
        kinds = {0, 1, 10};
    if (r.RitnummerChauffeur > 0)
        kinds = {4, 5, 10};
    if (!r.Taxibon.isEmpty())
        kinds = {3, 10};
    if (r.Betaling > 0)
        kinds = {9, 10};
    if (r.Account > 0 || r.Extern > 0)
        kinds = {2, 10};
    if (r.Subcentrale > 0)
        kinds = {11, 10};
    return kinds;
}

QList<EmailTemplate> templatesFor(platform::Db &db, int company, const ComposeRequest &request)
{
    QList<EmailTemplate> out;
    const QList<int> kinds = offeredKinds(request);
    QSqlQuery q = db.exec(QStringLiteral("select ema_id, ema_omschrijving, ema_tekst, ema_soort from email"
                                         " where ema_bdr_id = :company order by ema_omschrijving"),
                          {{QStringLiteral(":company"), company}});
    while (q.next()) {
        const EmailTemplate t = templateOf(q);
        if (kinds.isEmpty() || kinds.contains(t.ema_soort))
            out.append(t);
    }
    return out;
}

std::optional<EmailTemplate> templateById(platform::Db &db, int company, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("select ema_id, ema_omschrijving, ema_tekst, ema_soort from email"
                                         " where ema_id = :id and ema_bdr_id = :company"),
                          {{QStringLiteral(":id"), id}, {QStringLiteral(":company"), company}});
    return q.next() ? std::optional(templateOf(q)) : std::nullopt;
}

ComposeSources loadSources(platform::Db &db, int company, const ComposeRequest &r)
{
    ComposeSources s;
    s.Roosters = r.Roosters;
    s.Werktijden = r.Werktijden;
    const QString c = QStringLiteral(":company");
    // The driver's ride wins when both are set.
    const int ride = r.RitnummerChauffeur > 0 ? r.RitnummerChauffeur : r.Ritnummer;
    if (ride > 0) {
        s.ride = firstRow(db, QStringLiteral("planning"),
                          QStringLiteral("select * from planning where pla_id = :id and pla_bdr_id = :company"),
                          {{QStringLiteral(":id"), ride}, {c, company}});
        if (!s.ride.isEmpty() && s.ride.integer(QStringLiteral("pla_route")) > 0)
            s.routeRides = allRows(db,
                                   QStringLiteral("select * from planning where pla_route = :route"
                                                  " and pla_bdr_id = :company order by pla_van"),
                                   {{QStringLiteral(":route"), s.ride.integer(QStringLiteral("pla_route"))},
                                    {c, company}});
        // The stops belong to the ride just read, which is the company's own.
        if (!s.ride.isEmpty() && s.ride.integer(QStringLiteral("pla_via")) > 0)
            s.viaPoints = allRows(db,
                                  QStringLiteral("select * from planningviapunten where plv_pla_id = :id"
                                                 " order by plv_volgorde"),
                                  {{QStringLiteral(":id"), ride}});
    }
    if (r.Debiteur > 0 && !r.Taxibon.isEmpty())
        s.voucher = firstRow(db, QStringLiteral("coupons"),
                             QStringLiteral("select * from coupons where cou_referentie = :ref and cou_bdr_id = :company"),
                             {{QStringLiteral(":ref"), r.Taxibon}, {c, company}});
    if (r.Betaling > 0)
        s.invoice = firstRow(db, QStringLiteral("opdrachten"),
                             QStringLiteral("select * from opdrachten where opd_factuur = :nr and opd_bdr_id = :company"),
                             {{QStringLiteral(":nr"), r.Betaling}, {c, company}});
    if (r.Account > 0) {
        s.portalUser = firstRow(db, QStringLiteral("portaal"),
                                QStringLiteral("select * from portaal where por_id = :id and por_bedrijf = :company"),
                                {{QStringLiteral(":id"), r.Account}, {c, company}});
        s.portalPassword = r.AccountWachtwoord;
    }
    if (r.Extern > 0) {
        s.externalUser = firstRow(db, QStringLiteral("portaalextern"),
                                  QStringLiteral("select * from portaalextern where poe_id = :id and poe_bdr_id = :company"),
                                  {{QStringLiteral(":id"), r.Extern}, {c, company}});
        s.portalPassword = r.AccountWachtwoord;
    }
    if (r.Subcentrale > 0)
        s.subcentral = firstRow(db, QStringLiteral("subcentrales"),
                                QStringLiteral("select * from subcentrales where sub_id = :id and sub_bdr_id = :company"),
                                {{QStringLiteral(":id"), r.Subcentrale}, {c, company}});
    return s;
}

SourceRow documentSource(platform::Db &db, int docbron, int docsleutel)
{
    struct Source {
        const char *table;
        const char *sql;
    };
    static const Source sources[] = {
        {"reizigers",
         "select * from reizigers inner join adressen on adr_id = rei_primair where rei_id = :key"},
        {"chauffeurs", "select * from chauffeurs where chf_id = :key"},
        {"wagens", "select * from wagens where wag_id = :key"},
        {"uitvaartorder", "select * from uitvaartorder where uit_id = :key"},
        {"opdrachten", "select * from opdrachten where opd_id = :key"},
        {"offertes", "select * from offertes where off_id = :key"},
        {"leveranciers", "select * from leveranciers where lev_id = :key"},
    };
    if (docbron < 1 || docbron > 7)
        return {};
    const Source &s = sources[docbron - 1];
    if (docbron == 1 && !db.tableExists(QStringLiteral("adressen")))
        return {};
    return firstRow(db, QString::fromLatin1(s.table), QString::fromLatin1(s.sql),
                    {{QStringLiteral(":key"), docsleutel}});
}

void addCallRequest(platform::Db &db, const QString &number, int ride)
{
    db.exec(
        QStringLiteral("insert into skype (skypenumber, skyperitnummer, skyperesultbyte) values (:n, :r, 0)"),
        {{QStringLiteral(":n"), number}, {QStringLiteral(":r"), ride}});
}

Composed fillTemplate(const EmailTemplate &tmpl, const ComposeSources &s, const FillContext &ctx)
{
    const QChar dp = ctx.decimalPoint;
    // The body goes out as HTML: its values are escaped; the subject takes them as typed.
    // Every value is gathered first and put in once, so no value is ever read as a tag.
    Placeholders body, subject;
    const auto columns = [&](const SourceRow &row) {
        body.addColumns(escapedForHtml(row), dp);
        subject.addColumns(row, dp);
    };
    const auto html = [](const QString &text) { return text.toHtmlEscaped(); };
    bool common = s.Roosters || s.Werktijden;
    if (!s.subcentral.isEmpty()) {
        columns(s.subcentral);
        body.add(QStringLiteral("[SUBCENTRALE]"), subcentralBlock(escapedForHtml(s.subcentral)));
        common = true;
    }
    if (!s.portalUser.isEmpty()) {
        columns(s.portalUser);
        body.add(QStringLiteral("[ACCOUNT]"),
                 accountBlock(html(s.portalUser.text(QStringLiteral("por_inlogcode"))), html(s.portalPassword)));
        common = true;
    }
    if (!s.externalUser.isEmpty()) {
        columns(s.externalUser);
        body.add(QStringLiteral("[ACCOUNT]"), accountBlock(html(s.externalUser.text(QStringLiteral("poe_inlognaam"))),
                                                           html(s.portalPassword)));
        common = true;
    }
    if (!s.voucher.isEmpty()) {
        columns(s.voucher);
        body.add(QStringLiteral("[TAXIBON]"), voucherBlock(escapedForHtml(s.voucher), dp));
        subject.add(QStringLiteral("[TAXIBON]"), s.voucher.text(QStringLiteral("cou_referentie")).trimmed());
        common = true;
    }
    if (!s.invoice.isEmpty()) {
        columns(s.invoice);
        body.add(QStringLiteral("[BETALING]"), paymentBlock(escapedForHtml(s.invoice), dp));
        subject.add(QStringLiteral("[BETALING]"), plainText(s.invoice.value(QStringLiteral("opd_factuur")), dp));
        common = true;
    }
    const QString edited = storedToEdited(tmpl.ema_tekst);
    if (!s.ride.isEmpty()) {
        const SourceRow ride = escapedForHtml(s.ride);
        const auto between = [&](const QString &open, const QString &close) {
            return edited.contains(open) && edited.contains(close);
        };
        if (s.ride.integer(QStringLiteral("pla_route")) > 0 &&
            between(QStringLiteral("[ROUTEBLOK]"), QStringLiteral("[/ROUTEBLOK]"))) {
            QList<SourceRow> rides;
            for (const SourceRow &r : s.routeRides)
                rides << escapedForHtml(r);
            body.add(QStringLiteral("[ROUTEBLOK]"), routeBlock(rides));
            body.add(QStringLiteral("[/ROUTEBLOK]"), QString());
        }
        if (s.ride.integer(QStringLiteral("pla_via")) > 0 &&
            between(QStringLiteral("[VIAPUNTEN]"), QStringLiteral("[/VIAPUNTEN]"))) {
            QList<SourceRow> stops;
            for (const SourceRow &r : s.viaPoints)
                stops << escapedForHtml(r);
            body.add(QStringLiteral("[VIAPUNTEN]"), viaPointBlock(stops));
            body.add(QStringLiteral("[/VIAPUNTEN]"), QString());
        }
        columns(s.ride);
        body.add(QStringLiteral("[ZORVANBLOK]"), rideBlock(ride, ctx));
        body.addRide(ride, dp);
        const QString number = QString::number(s.ride.value(QStringLiteral("pla_id")).toLongLong());
        subject.add(QStringLiteral("[1]"), number);
        subject.add(QStringLiteral("[RITNUMMER]"), number);
        common = true;
    }
    if (common) {
        FillContext escaped = ctx;
        escaped.userName = html(ctx.userName);
        body.addCommon(escaped);
    }
    return {body.apply(edited), subject.apply(tmpl.ema_omschrijving)};
}

} // namespace messaging
