#include "notices.h"

namespace messaging {

const QStringList &NoticeBoard::warningLists()
{
    static const QStringList names{QStringLiteral("JvWagens"),    QStringLiteral("JvVergunningen"),
                                   QStringLiteral("JvOnderhoud"), QStringLiteral("JvTaxameters"),
                                   QStringLiteral("JvPersoneel"), QStringLiteral("JvOpleidingen")};
    return names;
}

const QList<Notice> &NoticeBoard::list(const QString &name) const
{
    static const QList<Notice> none;
    const auto it = m_lists.constFind(name);
    return it == m_lists.constEnd() ? none : *it;
}

void NoticeBoard::clear(const QString &name)
{
    m_lists.remove(name);
    emit changed(name);
}

void NoticeBoard::append(const QString &name, const Notice &notice)
{
    m_lists[name].append(notice);
    emit changed(name);
}

void NoticeBoard::removeAt(const QString &name, int index)
{
    auto it = m_lists.find(name);
    if (it == m_lists.end() || index < 0 || index >= it->size())
        return;
    it->removeAt(index);
    emit changed(name);
}

void NoticeBoard::clearAll()
{
    const QStringList names = m_lists.keys();
    m_lists.clear();
    for (const QString &n : names)
        emit changed(n);
}

void NoticeBoard::setUnread(int count)
{
    m_unread = count;
    emit unreadChanged(count);
}

NoticeBoard &noticeBoard()
{
    static NoticeBoard board;
    return board;
}

} // namespace messaging
