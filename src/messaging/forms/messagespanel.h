#pragma once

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

// The message group of the side panels: the lists the messenger fills (driver messages,
// relayed notices, system, chat), each as a column of cards with a navigator and the buttons
// "-", "+" and "VERWIJDEREN", and the problem planning found on demand. Which page is open,
// which are pinned and how many cards each shows is kept in the workstation's layout file.
class TBerichtenPanel final : public QWidget {
    Q_OBJECT
public:
    // The lists of the group, in page order: list name and the name in its captions.
    static const QList<QPair<QString, QString>> &lists();

    TBerichtenPanel(NoticeBoard &board, platform::Db *db, int company, const QString &layoutFile,
                    QWidget *parent = nullptr);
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
    QWidget *makePage(const QString &list, const QString &name, int index);
    void fill(const QString &list);
    void applyCaption(const QString &list);
    void applyHeight(const QString &list);
    void saveLayout() const;

    NoticeBoard &m_board;
    platform::Db *m_db;
    int m_company;
    QString m_layoutFile;
    QHash<QString, int> m_cards;
    QHash<QString, bool> m_pinned;
    QHash<QString, int> m_counts;
    QHash<QString, QToolButton *> m_pins;
};

} // namespace messaging
