#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace messaging {

// One line of a notice list of the side panels.
struct Notice {
    QString Bron, Tekst, Wagen, Chauffeur, Rit, Datum;
    bool operator==(const Notice &) const = default;
};

// The warning lists the log-in checks fill, by name (JvWagens, JvVergunningen, JvOnderhoud,
// JvTaxameters, JvPersoneel, JvOpleidingen). They live for the session: emptied at log-out
// and by a check whose query found rows.
class NoticeBoard final : public QObject {
    Q_OBJECT
public:
    static const QStringList &warningLists();

    const QList<Notice> &list(const QString &name) const;
    void clear(const QString &name);
    void append(const QString &name, const Notice &notice);
    // Removes one notice (the navigator's delete); an index outside the list changes nothing.
    void removeAt(const QString &name, int index);
    void clearAll();

    // The unread messages of the personal mailbox, for the image of its action.
    int unread() const { return m_unread; }
    void setUnread(int count);

signals:
    void changed(const QString &name);
    void unreadChanged(int count);

private:
    QHash<QString, QList<Notice>> m_lists;
    int m_unread = 0;
};

NoticeBoard &noticeBoard();

} // namespace messaging
