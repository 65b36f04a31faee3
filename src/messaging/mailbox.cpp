#include "mailbox.h"

#include "placeholders.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace messaging {

QList<MailboxMessage> mailboxMessages(platform::Db &db, int user)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select b.bge_id, b.bge_verzender, b.bge_ontvanger, b.bge_omschrijving, b.bge_tekst,"
                       " b.bge_aangemaakt, b.bge_gelezen, b.bge_markeergelezen, b.bge_markeerverwijderd,"
                       " p1.por_naam, p2.por_naam"
                       " from berichtengebruikers b"
                       " inner join portaal p1 on p1.por_id = b.bge_verzender"
                       " inner join portaal p2 on p2.por_id = b.bge_ontvanger"
                       " where (b.bge_verzender = :v1 or b.bge_ontvanger = :v2)"
                       " order by b.bge_aangemaakt desc, b.bge_markeergelezen, b.bge_id desc"),
        {{QStringLiteral(":v1"), user}, {QStringLiteral(":v2"), user}});
    QList<MailboxMessage> out;
    while (q.next()) {
        MailboxMessage m;
        m.bge_id = q.value(0).toLongLong();
        m.bge_verzender = q.value(1).toInt();
        m.bge_ontvanger = q.value(2).toInt();
        m.bge_omschrijving = q.value(3).toString();
        m.bge_tekst = q.value(4).toString();
        m.bge_aangemaakt = toDateTime(q.value(5));
        m.bge_gelezen = toDateTime(q.value(6));
        m.bge_markeergelezen = q.value(7).toInt() == 1;
        m.bge_markeerverwijderd = q.value(8).toInt() == 1;
        m.verzenderNaam = q.value(9).toString();
        m.ontvangerNaam = q.value(10).toString();
        out.append(m);
    }
    return out;
}

QList<MailboxRecipient> mailboxRecipients(platform::Db &db, int user)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select por_id, por_naam from portaal where por_actief = 1"
                               " and por_groep in (500, 501, 999) and por_id <> :user order by por_naam"),
                {{QStringLiteral(":user"), user}});
    QList<MailboxRecipient> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

MailboxDraft answerDraft(const MailboxMessage &m)
{
    MailboxDraft d;
    d.bge_ontvanger = m.bge_verzender;
    d.bge_omschrijving = QStringLiteral("FW: ") + m.bge_omschrijving;
    d.bge_tekst = QStringLiteral("\n\n> Op ") +
                  m.bge_aangemaakt.toString(QStringLiteral("dd-MM-yyyy hh:mm")) +
                  QStringLiteral(" schreef ") + m.verzenderNaam + QStringLiteral("\n\n") + m.bge_tekst;
    return d;
}

MailboxDraft forwardDraft(const MailboxMessage &m)
{
    MailboxDraft d = answerDraft(m);
    d.bge_ontvanger = 0;
    return d;
}

QString forwardByEmailText(const MailboxMessage &m, const QString &userName)
{
    return m.bge_tekst + QStringLiteral("\n\n\nMet vriendelijke groet,\n\n") + userName +
           QStringLiteral("\n");
}

std::optional<QString> checkDraft(const MailboxDraft &d)
{
    if (d.bge_ontvanger <= 0)
        return QStringLiteral("Voer een geldige ontvanger in");
    if (d.bge_omschrijving.trimmed().isEmpty())
        return QStringLiteral("Voer een geldige omschrijving in");
    if (d.bge_tekst.trimmed().isEmpty())
        return QStringLiteral("Voer een geldige berichttekst in");
    return std::nullopt;
}

qint64 storeMessage(platform::Db &db, int sender, const MailboxDraft &d, const QDateTime &now)
{
    return db.insert(
        QStringLiteral("insert into berichtengebruikers (bge_verzender, bge_ontvanger, bge_omschrijving,"
                       " bge_tekst, bge_aangemaakt, bge_markeergelezen, bge_markeerverwijderd)"
                       " values (:v, :o, :s, :t, :a, 0, 0) returning bge_id"),
        {{QStringLiteral(":v"), sender},
         {QStringLiteral(":o"), d.bge_ontvanger},
         {QStringLiteral(":s"), d.bge_omschrijving.left(40)},
         {QStringLiteral(":t"), d.bge_tekst},
         {QStringLiteral(":a"), now}});
}

namespace {

bool mark(platform::Db &db, qint64 message, int user, const QDateTime &now, bool deleted)
{
    const QString sql =
        deleted ? QStringLiteral(
                      "update berichtengebruikers set bge_markeerverwijderd = 1, bge_markeergelezen = 1,"
                      " bge_gelezen = :now where bge_id = :id and bge_ontvanger = :user and bge_verzender <> "
                      ":user2"
                      " returning bge_id")
                : QStringLiteral("update berichtengebruikers set bge_markeergelezen = 1, bge_gelezen = :now"
                                 " where bge_id = :id and bge_ontvanger = :user and bge_verzender <> :user2 "
                                 "returning bge_id");
    return db
        .exec(sql, {{QStringLiteral(":now"), now},
                    {QStringLiteral(":id"), message},
                    {QStringLiteral(":user"), user},
                    {QStringLiteral(":user2"), user}})
        .next();
}

} // namespace

bool markRead(platform::Db &db, qint64 message, int user, const QDateTime &now)
{
    return mark(db, message, user, now, false);
}

bool markDeleted(platform::Db &db, qint64 message, int user, const QDateTime &now)
{
    return mark(db, message, user, now, true);
}

int unreadMessages(platform::Db &db, int user)
{
    return db
        .scalar(QStringLiteral("select count(*) from berichtengebruikers where bge_markeergelezen = 0"
                               " and bge_ontvanger = :user and bge_verzender <> :user2"),
                {{QStringLiteral(":user"), user}, {QStringLiteral(":user2"), user}})
        .toInt();
}

MailboxControls mailboxControls(const MailboxMessage *m, bool composing, int user)
{
    MailboxControls c;
    const bool own = m && m->bge_verzender == user;
    const bool deleted = m && m->bge_markeerverwijderd;
    c.editable = composing;
    c.recipientVisible = composing;
    c.markRead = m && !m->bge_markeergelezen && !composing && !own && !deleted;
    c.remove = m && !deleted && !composing && !own;
    c.save = composing;
    c.cancel = composing;
    c.newMessage = !composing;
    c.forward = !composing && m && !deleted;
    c.answer = !composing && m && !own && !deleted;
    return c;
}

} // namespace messaging
