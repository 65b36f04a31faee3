#include "staffportal.h"

#include <shell/users/users.h>

#include <platform/db.h>
#include <platform/money.h>

#include <QSqlQuery>

#include <stdexcept>

namespace personnel {

namespace {

const QString kNoEmail = QStringLiteral("Voer eerst een geldig emailadres in voor deze chauffeur");
const QString kAccountExists = QStringLiteral("Inlogaccount voor deze chauffeur bestaat reeds");

struct LinkHolder {
    int chf_id = 0;
    QString chf_naam, chf_voornaam, chf_email, chf_zorvanlink;
};

std::optional<LinkHolder> linkHolder(platform::Db &db, int company, int chfId)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select chf_id, chf_naam, chf_voornaam, chf_email, chf_zorvanlink from chauffeurs"
                       " where chf_id = :id and chf_bdr_id = :company"),
        {{QStringLiteral(":id"), chfId}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    return LinkHolder{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString()};
}

} // namespace

StaffAccount createStaffAccount(platform::Db &db, int company, int chfId)
{
    const std::optional<LinkHolder> staff = linkHolder(db, company, chfId);
    if (!staff)
        return {QStringLiteral("Dit personeelslid bestaat niet meer"), {}, {}};
    if (staff->chf_email.trimmed().isEmpty())
        return {kNoEmail, {}, {}};
    platform::Transaction tx(db);
    // A second workstation making the same driver's account waits here, then finds this one's.
    platform::lockRow(db, QStringLiteral("chauffeurs"), QStringLiteral("chf_id"), chfId);
    if (db.scalar(QStringLiteral("select count(*) from portaal where por_chauffeur = :id"),
                  {{QStringLiteral(":id"), chfId}})
            .toInt() > 0)
        return {kAccountExists, {}, {}};
    const shell::NewPortalAccount account =
        shell::createPortalAccount(db, company, chfId,
                                   {{QStringLiteral("por_groep"), kStaffAccountGroup},
                                    {QStringLiteral("por_naam"), staff->chf_naam.left(50)},
                                    {QStringLiteral("por_email"), staff->chf_email.left(150)},
                                    {QStringLiteral("por_opdrachtgever"), 0},
                                    {QStringLiteral("por_leerling"), 0},
                                    {QStringLiteral("por_actief"), 1},
                                    {QStringLiteral("por_chauffeur"), chfId}});
    tx.commit();
    StaffAccount made;
    made.login = account.login;
    made.password = account.password;
    return made;
}

QList<platform::LookupItem> freeLinkCodes(platform::Db &db)
{
    QList<platform::LookupItem> codes;
    QSqlQuery q = db.exec(QStringLiteral("select zrv_link, zrv_naam from zorvanlink where zrv_code = :kind"
                                         " and coalesce(zrv_sleutel, 0) = 0 order by zrv_link"),
                          {{QStringLiteral(":kind"), kStaffLinkKind}});
    while (q.next())
        codes.append({q.value(0), q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString()});
    return codes;
}

std::optional<int> linkCodeOf(const QString &text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    return ok ? std::optional(code) : std::nullopt;
}

bool bindLinkCode(platform::Db &db, int company, int chfId, int code)
{
    platform::Transaction tx(db);
    if (!linkHolder(db, company, chfId))
        return false;
    // A list of free codes can be a minute old: the code is taken only while it is still free.
    if (!shell::claimLinkCode(db, kStaffLinkKind, code, chfId))
        return false;
    db.exec(QStringLiteral(
                "update chauffeurs set chf_zorvanlink = :code where chf_id = :chf and chf_bdr_id = :company"),
            {{QStringLiteral(":code"), QString::number(code)},
             {QStringLiteral(":chf"), chfId},
             {QStringLiteral(":company"), company}});
    tx.commit();
    return true;
}

bool updateLinkRow(platform::Db &db, int company, int chfId)
{
    const std::optional<LinkHolder> staff = linkHolder(db, company, chfId);
    if (!staff)
        return false;
    const std::optional<int> code = linkCodeOf(staff->chf_zorvanlink);
    if (!code)
        return false;
    return shell::claimLinkCode(db, kStaffLinkKind, *code, chfId,
                                shell::LinkCodeNames{staff->chf_naam, staff->chf_voornaam, staff->chf_email});
}

void releaseLinkCode(platform::Db &db, int company, int chfId)
{
    platform::Transaction tx(db);
    const std::optional<LinkHolder> staff = linkHolder(db, company, chfId);
    if (!staff)
        return;
    if (const std::optional<int> code = linkCodeOf(staff->chf_zorvanlink))
        shell::releaseLinkCode(db, kStaffLinkKind, *code, chfId);
    db.exec(QStringLiteral(
                "update chauffeurs set chf_zorvanlink = '' where chf_id = :chf and chf_bdr_id = :company"),
            {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":company"), company}});
    tx.commit();
}

QString positionText(const QVariant &latitude, const QVariant &longitude)
{
    const auto coordinate = [](const QVariant &v) {
        return v.isNull() ? QStringLiteral("0") : v.toString().replace(QLatin1Char(','), QLatin1Char('.'));
    };
    return coordinate(latitude) + QLatin1Char(',') + coordinate(longitude);
}

} // namespace personnel
