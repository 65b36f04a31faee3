#include "chat.h"

#include "commandqueue.h"

#include <shell/services.h>

#include <platform/db.h>

#include <QDateTime>

namespace vehiclecomm {

QList<ChatVehicle> chatVehicles(platform::Db &db, int company)
{
    QList<ChatVehicle> out;
    QSqlQuery q = db.exec(QStringLiteral(
                              "select wag_id, wag_kavri, wag_bdr_id, wag_dat_id, wag_omschrijving, wag_kenteken, ter_id,"
                              " ter_soort, ter_token, ter_android_token from wagens left join terminals on ter_wagen = wag_id"
                              " and ter_soort = 2 and ter_actief = 1 where wag_bdr_id = :c and wag_actief = 1"
                              " and wag_dat_id > 1 and exists (select 1 from ritstaten where lsn_wag_id = wag_id"
                              " and lsn_bdr_id = wag_bdr_id and lsn_status = 0) order by wag_kavri"),
                          {{QStringLiteral(":c"), company}});
    while (q.next()) {
        ChatVehicle v;
        v.wag_id = q.value(0).toInt();
        v.wag_kavri = q.value(1).toInt();
        v.wag_bdr_id = q.value(2).toInt();
        v.wag_dat_id = q.value(3).toInt();
        v.shown = QString::number(v.wag_kavri) + QStringLiteral(" - ") + q.value(4).toString().toUpper()
                  + QStringLiteral(" - ") + q.value(5).toString().toUpper();
        if (!q.value(6).isNull())
            v.account = AppAccount{q.value(6).toInt(), q.value(7).toInt(), q.value(8).toString().trimmed(),
                                   q.value(9).toString().trimmed()};
        out.append(v);
    }
    return out;
}

ChatResult sendChat(platform::Db &db, const QList<ChatVehicle> &vehicles, const QString &text, bool asQuestion,
                    bool toAll)
{
    static const QList<int> chatKinds{2, 3, 4, 5, 6, 7, 12, 19, 20};
    ChatResult result;
    for (const ChatVehicle &v : vehicles) {
        if (!toAll || chatKinds.contains(v.wag_dat_id)) {
            CommandRow row = textCommand(v.wag_bdr_id, v.wag_dat_id, v.wag_id, text);
            if (asQuestion && (v.wag_dat_id == 2 || v.wag_dat_id == 3 || v.wag_dat_id == 4))
                row.bbo_actie = action::Question;
            queueCommand(db, row);
            ++result.rows;
        }
        if (v.account && shell::session().settings().isOn(QStringLiteral("psh"))) {
            const PushTarget target = accountTarget(*v.account);
            if (target.isEmpty())
                continue;
            if (pushAndReport(QString::fromLatin1(kChatPush), target))
                ++result.pushes;
        }
    }
    return result;
}

} // namespace vehiclecomm
