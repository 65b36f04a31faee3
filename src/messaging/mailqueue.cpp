#include "mailqueue.h"

#include <platform/db.h>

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
    r.zrx_smtp_password = p.smtpWachtwoord;
    return r;
}

qint64 appendQueueRow(platform::Db &db, const QueueRow &r)
{
    const auto cut = [](const QString &text, int width) { return text.left(width); };
    return db.insert(
        QStringLiteral(
            "insert into zrxemail (zrx_smtp_host, zrx_smtp_port, zrx_smtp_username, zrx_smtp_password,"
            " zrx_from, zrx_fromname, zrx_to, zrx_toname, zrx_bcc, zrx_bccname, zrx_attachment, zrx_subject,"
            " zrx_body, zrx_html, zrx_creation, zrx_send, zrx_sendstatus, zrx_fout)"
            " values (:host, :port, :user, :password, :from, :fromname, :to, :toname, :bcc, :bccname,"
            " :attachment, :subject, :body, :html, :creation, :send, :sendstatus, :fout)"
            " returning zrx_id"),
        {{QStringLiteral(":host"), cut(r.zrx_smtp_host, 80)},
         {QStringLiteral(":port"), r.zrx_smtp_port},
         {QStringLiteral(":user"), cut(r.zrx_smtp_username, 80)},
         {QStringLiteral(":password"), cut(r.zrx_smtp_password, 80)},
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

} // namespace messaging
