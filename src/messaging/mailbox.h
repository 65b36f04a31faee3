#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Db;
}

namespace messaging {

// One message of the personal mailbox, with the names of both users.
struct MailboxMessage {
    qint64 bge_id = 0;
    int bge_verzender = 0, bge_ontvanger = 0;
    QString bge_omschrijving, bge_tekst;
    QDateTime bge_aangemaakt, bge_gelezen;
    bool bge_markeergelezen = false, bge_markeerverwijderd = false;
    QString verzenderNaam, ontvangerNaam;

    // The name of the other party as the list shows it.
    QString otherParty(int user) const { return bge_verzender == user ? ontvangerNaam : verzenderNaam; }
};

// The messages the user sent or received, newest first (every company's users may write
// to each other).
QList<MailboxMessage> mailboxMessages(platform::Db &db, int user);

struct MailboxRecipient {
    int por_id = 0;
    QString por_naam;
};
// The users the user may write to: active, of the groups 500, 501 and 999, not himself.
QList<MailboxRecipient> mailboxRecipients(platform::Db &db, int user);

// A message being written.
struct MailboxDraft {
    int bge_ontvanger = 0;
    QString bge_omschrijving, bge_tekst;
};

// The answer to a message: to its sender, "FW: " before the subject, the quote line above
// its text. A forward is the same without a recipient.
MailboxDraft answerDraft(const MailboxMessage &message);
MailboxDraft forwardDraft(const MailboxMessage &message);
// The text the mail of "Doorsturen via email" starts with.
QString forwardByEmailText(const MailboxMessage &message, const QString &userName);

// The refusal of a draft that cannot be sent, or nothing.
std::optional<QString> checkDraft(const MailboxDraft &draft);
qint64 storeMessage(platform::Db &db, int sender, const MailboxDraft &draft,
                    const QDateTime &now = QDateTime::currentDateTime());

// Only the recipient marks a message; false when the user is not its recipient.
bool markRead(platform::Db &db, qint64 message, int user,
              const QDateTime &now = QDateTime::currentDateTime());
bool markDeleted(platform::Db &db, qint64 message, int user,
                 const QDateTime &now = QDateTime::currentDateTime());

// The unread messages waiting for the user that someone else sent.
int unreadMessages(platform::Db &db, int user);

// Which controls of the mailbox window work in a state.
struct MailboxControls {
    bool editable = false, recipientVisible = false, markRead = false, remove = false, save = false,
         cancel = false, newMessage = false, forward = false, answer = false;
};
MailboxControls mailboxControls(const MailboxMessage *current, bool composing, int user);

} // namespace messaging
