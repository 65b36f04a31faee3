#include "mailqueue.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace messaging {

QueueRow queueDefaults(const SenderProfile &p, const QDateTime &now)
{
    QueueRow r;
    r.zrx_SendStatus = 0;
    r.zrx_Creation = now;
    r.zrx_Send = now;
    r.zrx_Html = 1;
    r.zrx_FromName = p.postnaam;
    r.zrx_From = p.postmaster;
    r.zrx_smtp_port = p.smtpPoort;
    r.zrx_smtp_host = p.smtpServer;
    r.zrx_smtp_username = p.smtpInlognaam;
    return r;
}

qint64 appendQueueRow(platform::Db &db, const QueueRow &r)
{
    const auto cut = [](const QString &text, int width) { return text.left(width); };
    return db.insert(
        QStringLiteral(
            "insert into zrxemail (zrx_smtp_host, zrx_smtp_port, zrx_smtp_username,"
            " zrx_from, zrx_fromname, zrx_to, zrx_toname, zrx_bcc, zrx_bccname, zrx_attachment, zrx_subject,"
            " zrx_body, zrx_html, zrx_creation, zrx_send, zrx_sendstatus, zrx_fout)"
            " values (:host, :port, :user, :from, :fromname, :to, :toname, :bcc, :bccname,"
            " :attachment, :subject, :body, :html, :creation, :send, :sendstatus, :fout)"
            " returning zrx_id"),
        {{QStringLiteral(":host"), cut(r.zrx_smtp_host, 80)},
         {QStringLiteral(":port"), r.zrx_smtp_port},
         {QStringLiteral(":user"), cut(r.zrx_smtp_username, 80)},
         {QStringLiteral(":from"), cut(r.zrx_From, 80)},
         {QStringLiteral(":fromname"), cut(r.zrx_FromName, 80)},
         {QStringLiteral(":to"), cut(r.zrx_To, 80)},
         {QStringLiteral(":toname"), cut(r.zrx_ToName, 80)},
         {QStringLiteral(":bcc"), cut(r.zrx_Bcc, 80)},
         {QStringLiteral(":bccname"), cut(r.zrx_BccName, 80)},
         {QStringLiteral(":attachment"), cut(r.zrx_Attachment, 254)},
         {QStringLiteral(":subject"), cut(r.zrx_Subject, 80)},
         {QStringLiteral(":body"), r.zrx_Body},
         {QStringLiteral(":html"), r.zrx_Html},
         {QStringLiteral(":creation"), r.zrx_Creation},
         {QStringLiteral(":send"), r.zrx_Send},
         {QStringLiteral(":sendstatus"), r.zrx_SendStatus},
         {QStringLiteral(":fout"),
          r.zrx_fout.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.zrx_fout)}});
}

void finishQueueRow(platform::Db &db, qint64 id, bool sent, const QString &reason)
{
    db.exec(QStringLiteral("update zrxemail set zrx_sendstatus = :status, zrx_fout = :reason"
                           " where zrx_id = :id and zrx_sendstatus = :sending"),
            {{QStringLiteral(":status"), sent ? kQueueSent : kQueueFailed},
             {QStringLiteral(":reason"), sent ? QVariant(QMetaType(QMetaType::QString)) : QVariant(reason)},
             {QStringLiteral(":id"), id},
             {QStringLiteral(":sending"), kQueueSending}});
}

QList<InterruptedMail> takeInterruptedMails(platform::Db &db, const QStringList &senders, const QDateTime &before)
{
    QList<InterruptedMail> found;
    for (const QString &sender : senders) {
        if (sender.trimmed().isEmpty())
            continue;
        QSqlQuery q = db.exec(QStringLiteral("select zrx_id, zrx_to, zrx_subject, zrx_send from zrxemail"
                                             " where zrx_sendstatus = :sending and ")
                                  + db.dialect().ciEquals(QStringLiteral("zrx_from"), QStringLiteral(":from"))
                                  + QStringLiteral(" and zrx_send < :before order by zrx_id"),
                              {{QStringLiteral(":sending"), kQueueSending},
                               {QStringLiteral(":from"), sender.trimmed()},
                               {QStringLiteral(":before"), before}});
        while (q.next())
            found.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toDateTime()});
    }
    QList<InterruptedMail> taken;
    for (const InterruptedMail &m : found) {
        // Two workstations starting together report a row once: only the one that changes it.
        const QSqlQuery u = db.exec(QStringLiteral("update zrxemail set zrx_sendstatus = :failed, zrx_fout = :reason"
                                                   " where zrx_id = :id and zrx_sendstatus = :sending"),
                                    {{QStringLiteral(":failed"), kQueueFailed},
                                     {QStringLiteral(":reason"), kInterruptedReason},
                                     {QStringLiteral(":id"), m.zrx_id},
                                     {QStringLiteral(":sending"), kQueueSending}});
        if (u.numRowsAffected() == 1)
            taken.append(m);
    }
    return taken;
}

} // namespace messaging
