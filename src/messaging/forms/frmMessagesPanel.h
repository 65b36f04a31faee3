#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;
namespace platform { class Db; }

namespace messaging {

class NoticeBoard;

// One list of a panel group: the list, the name in its captions, the page's caption before
// the first notice, the number of its first button ("-"; "+" and "VERWIJDEREN" follow) and the
// cards shown at first.
struct NoticePage {
    QString list, name, designCaption;
    int firstButton = 1;
    int cards = 10;
};
struct NoticeGroup {
    QString objectName;
    QList<NoticePage> pages;
    bool problems = false;   // the problem planning page follows the lists
};
// The message group (right): what the messenger fills, and the problem planning.
const NoticeGroup &messageGroup();
// The warning group (left): what the log-in checks fill.
const NoticeGroup &warningGroup();

// A group of the side panels: each list as a column of cards with a navigator and the buttons
// "-", "+" and "VERWIJDEREN". Which page is open, which are pinned and how many cards each
// shows is kept in the workstation's layout file of the group.
class TBerichtenPanel final : public QWidget {
    Q_OBJECT
public:
    TBerichtenPanel(NoticeBoard &board, const NoticeGroup &group, platform::Db *db, int company,
                    const QString &layoutFile, QWidget *parent = nullptr);
    ~TBerichtenPanel() override;

    QTabWidget *Panelen = nullptr;
    QListWidget *grid(const QString &list) const;
    QTableWidget *Problemen = nullptr;
    int cards(const QString &list) const { return m_cards.value(list, 10); }
    bool pinned(const QString &list) const { return m_pinned.value(list); }
    void setPinned(const QString &list, bool on);
    void minder(const QString &list);
    void meer(const QString &list);
    void verwijderen(const QString &list);
    void deleteCurrent(const QString &list);
    void updateProblemen();
    // The company whose problem planning the panel shows.
    void setCompany(platform::Db *db, int company);

private:
    QWidget *makePage(const NoticePage &page);
    const NoticePage *page(const QString &list) const;
    void fill(const QString &list);
    void applyCaption(const QString &list);
    void applyHeight(const QString &list);
    void saveLayout() const;

    NoticeBoard &m_board;
    NoticeGroup m_group;
    platform::Db *m_db;
    int m_company;
    QString m_layoutFile;
    QHash<QString, int> m_cards;
    QHash<QString, bool> m_pinned;
    QHash<QString, int> m_counts;
    QElapsedTimer m_painted;   // since the panels were last painted at once
    QHash<QString, QToolButton *> m_pins;
};

} // namespace messaging
