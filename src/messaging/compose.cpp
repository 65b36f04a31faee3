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

void columns(Composed &c, const SourceRow &row, QChar decimalPoint)
{
    replaceColumns(c.body, row, decimalPoint);
    replaceColumns(c.subject, row, decimalPoint);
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

ComposeSources loadSources(platform::Db &db, const ComposeRequest &r)
{
    ComposeSources s;
    s.Roosters = r.Roosters;
    s.Werktijden = r.Werktijden;
    // The driver's ride wins when both are set.
    const int ride = r.RitnummerChauffeur > 0 ? r.RitnummerChauffeur : r.Ritnummer;
    if (ride > 0) {
        s.ride = firstRow(db, QStringLiteral("planning"),
                          QStringLiteral("select * from planning where pla_id = :id"),
                          {{QStringLiteral(":id"), ride}});
        if (!s.ride.isEmpty() && s.ride.integer(QStringLiteral("pla_route")) > 0)
            s.routeRides = allRows(
                db, QStringLiteral("select * from planning where pla_route = :route order by pla_van"),
                {{QStringLiteral(":route"), s.ride.integer(QStringLiteral("pla_route"))}});
        if (!s.ride.isEmpty() && s.ride.integer(QStringLiteral("pla_via")) > 0)
            s.viaPoints = allRows(db,
                                  QStringLiteral("select * from planningviapunten where plv_pla_id = :id"
                                                 " order by plv_volgorde"),
                                  {{QStringLiteral(":id"), ride}});
    }
    if (r.Debiteur > 0 && !r.Taxibon.isEmpty())
        s.voucher = firstRow(db, QStringLiteral("coupons"),
                             QStringLiteral("select * from coupons where cou_referentie = :ref"),
                             {{QStringLiteral(":ref"), r.Taxibon}});
    if (r.Betaling > 0)
        s.invoice = firstRow(db, QStringLiteral("opdrachten"),
                             QStringLiteral("select * from opdrachten where opd_factuur = :nr"),
                             {{QStringLiteral(":nr"), r.Betaling}});
    if (r.Account > 0) {
        s.portalUser = firstRow(db, QStringLiteral("portaal"),
                                QStringLiteral("select * from portaal where por_id = :id"),
                                {{QStringLiteral(":id"), r.Account}});
        s.portalPassword = r.AccountWachtwoord;
    }
    if (r.Extern > 0) {
        s.externalUser = firstRow(db, QStringLiteral("portaalextern"),
                                  QStringLiteral("select * from portaalextern where poe_id = :id"),
                                  {{QStringLiteral(":id"), r.Extern}});
        s.portalPassword = r.AccountWachtwoord;
    }
    if (r.Subcentrale > 0)
        s.subcentral = firstRow(db, QStringLiteral("subcentrales"),
                                QStringLiteral("select * from subcentrales where sub_id = :id"),
                                {{QStringLiteral(":id"), r.Subcentrale}});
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
    Composed c{storedToEdited(tmpl.ema_tekst), tmpl.ema_omschrijving};
    const QChar dp = ctx.decimalPoint;
    if (s.Roosters)
        replaceCommon(c.body, ctx);
    if (s.Werktijden)
        replaceCommon(c.body, ctx);
    if (!s.subcentral.isEmpty()) {
        columns(c, s.subcentral, dp);
        c.body.replace(QStringLiteral("[SUBCENTRALE]"), subcentralBlock(s.subcentral));
        replaceCommon(c.body, ctx);
    }
    if (!s.portalUser.isEmpty()) {
        columns(c, s.portalUser, dp);
        c.body.replace(QStringLiteral("[ACCOUNT]"),
                       accountBlock(s.portalUser.text(QStringLiteral("por_inlogcode")), s.portalPassword));
        replaceCommon(c.body, ctx);
    }
    if (!s.externalUser.isEmpty()) {
        columns(c, s.externalUser, dp);
        c.body.replace(QStringLiteral("[ACCOUNT]"),
                       accountBlock(s.externalUser.text(QStringLiteral("poe_inlognaam")), s.portalPassword));
        replaceCommon(c.body, ctx);
    }
    if (!s.voucher.isEmpty()) {
        columns(c, s.voucher, dp);
        c.body.replace(QStringLiteral("[TAXIBON]"), voucherBlock(s.voucher, dp));
        replaceCommon(c.body, ctx);
        c.subject.replace(QStringLiteral("[TAXIBON]"),
                          s.voucher.text(QStringLiteral("cou_referentie")).trimmed());
    }
    if (!s.invoice.isEmpty()) {
        columns(c, s.invoice, dp);
        c.body.replace(QStringLiteral("[BETALING]"), paymentBlock(s.invoice, dp));
        c.subject.replace(QStringLiteral("[BETALING]"),
                          plainText(s.invoice.value(QStringLiteral("opd_factuur")), dp));
        replaceCommon(c.body, ctx);
    }
    if (!s.ride.isEmpty()) {
        const auto between = [&](const QString &open, const QString &close) {
            return c.body.contains(open) && c.body.contains(close);
        };
        if (s.ride.integer(QStringLiteral("pla_route")) > 0 &&
            between(QStringLiteral("[ROUTEBLOK]"), QStringLiteral("[/ROUTEBLOK]"))) {
            c.body.replace(QStringLiteral("[ROUTEBLOK]"), routeBlock(s.routeRides));
            c.body.remove(QStringLiteral("[/ROUTEBLOK]"));
        }
        if (s.ride.integer(QStringLiteral("pla_via")) > 0 &&
            between(QStringLiteral("[VIAPUNTEN]"), QStringLiteral("[/VIAPUNTEN]"))) {
            c.body.replace(QStringLiteral("[VIAPUNTEN]"), viaPointBlock(s.viaPoints));
            c.body.remove(QStringLiteral("[/VIAPUNTEN]"));
        }
        columns(c, s.ride, dp);
        c.body.replace(QStringLiteral("[ZORVANBLOK]"), rideBlock(s.ride, ctx));
        replaceRidePlaceholders(c.body, s.ride, dp);
        replaceCommon(c.body, ctx);
        const QString number = QString::number(s.ride.value(QStringLiteral("pla_id")).toLongLong());
        c.subject.replace(QStringLiteral("[1]"), number);
        c.subject.replace(QStringLiteral("[RITNUMMER]"), number);
    }
    return c;
}

} // namespace messaging
