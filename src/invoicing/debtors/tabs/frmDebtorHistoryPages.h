#pragma once

// The debtor screen's pages of one debtor's history: "Ritten" (his rides and those of the
// debtors he pays for), "Facturen" (his orders and invoices) and "Noteerritten" (his noted rides),
// and "Groepsvervoer" (his group-transport participations). Each page reads the current debtor
// when it is shown and opens the other parts' windows by their ids.
#include "debtortabstore.h"

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;

namespace platform { class Db; }

namespace invoicing {

// The debtor a page shows.
struct PageDebtor {
    int rei_id = 0;
    int rei_kavri = 0;
    QString rei_aanhefnaam;
    QString rei_email;
};

// A vertical tab bar of years beside a horizontal one of months, each ending with "Alles"; the
// list they filter goes below the months.
class PeriodTabs final : public QWidget {
    Q_OBJECT
public:
    explicit PeriodTabs(QWidget *parent = nullptr);
    Period period() const;
    void setPeriod(Period period);
    QVBoxLayout *content() const { return m_content; }
    QTabBar *Jaren = nullptr, *Maanden = nullptr;

signals:
    void changed();

private:
    QList<int> m_years;
    QVBoxLayout *m_content = nullptr;
};

// A page that reloads when its debtor changes while it is shown, and when it is shown.
class DebtorPage : public QWidget {
    Q_OBJECT
public:
    DebtorPage(platform::Db &db, int company, QWidget *parent);
    void showDebtor(const PageDebtor &debtor);
    const PageDebtor &debtor() const { return m_debtor; }
    // Fills the page from the database; errors go to the exception handler.
    void reload();

signals:
    // The debtor screen must be read again and put back on the debtor.
    void debtorScreenChanged(int reiId);

protected:
    virtual void fill() = 0;
    void showEvent(QShowEvent *event) override;
    platform::Db &m_db;
    int m_company;
    PageDebtor m_debtor;
    QTableWidget *makeGrid(const QStringList &titles);
};

class RidesPage final : public DebtorPage {
    Q_OBJECT
public:
    RidesPage(platform::Db &db, int company, int user, std::function<void()> newRide, QWidget *parent = nullptr);
    QVariantMap currentRide() const;
    bool selectRide(int plaId);

    void Wijzigen();
    void OpenRitstaat();
    void Afdrukken();
    void Transacties();
    void Verwijderen();
    void Koppelen();

    PeriodTabs *periode = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *BtnNieuw = nullptr, *BtnWijzigen = nullptr, *BtnOpenRitstaat = nullptr, *BtnAfdrukken = nullptr;
    QMenu *menu = nullptr;
    QAction *actTransacties = nullptr, *actVerwijderen = nullptr, *actKoppelen = nullptr;

signals:
    // The ride list was read again (the noted rides follow it).
    void reloaded();

protected:
    void fill() override;

private:
    void enableActions();
    int m_user;
    QList<QVariantMap> m_rows;
};

class InvoicesPage final : public DebtorPage {
    Q_OBJECT
public:
    InvoicesPage(platform::Db &db, int company, QWidget *parent = nullptr);
    QVariantMap currentInvoice() const;
    // Double click: the PDF of a digitally sent invoice, when it is there.
    bool OpenDigitaleFactuur();
    void FactuurAfdruk();

    PeriodTabs *periode = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *BtnFactuurAfdruk = nullptr;

protected:
    void fill() override;

private:
    QList<QVariantMap> m_rows;
};

class NotedRidesPage final : public DebtorPage {
    Q_OBJECT
public:
    NotedRidesPage(platform::Db &db, int company, QWidget *parent = nullptr);
    QVariantMap currentNotedRide() const;
    bool selectRide(int plaId);

    void Tijdstippen();
    void WijzigenNoteerrit();
    void Informatie();

    QTableWidget *grid = nullptr;
    QTabWidget *details = nullptr;
    QPushButton *BtnTijdstippen = nullptr;
    QMenu *menu = nullptr;
    QAction *actWijzigen = nullptr, *actTijdstippen = nullptr, *actInformatie = nullptr;
    QList<QLabel *> weekdays;   // "Maandag" .. "Zondag": "Nee"/"Ja" and the time
    QLabel *Status = nullptr, *Info = nullptr, *Bedragen = nullptr;
    QTextEdit *Opmerkingen = nullptr;

protected:
    void fill() override;

private:
    void showCurrent();
    QList<QVariantMap> m_rows;
};

class GroupTransportPage final : public DebtorPage {
    Q_OBJECT
public:
    GroupTransportPage(platform::Db &db, int company, QWidget *parent = nullptr);
    QVariantMap currentParticipation() const;

    void change(GroupChange change);
    void Afdrukken();

    QTableWidget *grid = nullptr;
    QMenu *menu = nullptr;
    QAction *actZiek = nullptr, *actBeter = nullptr, *actUit = nullptr, *actIn = nullptr, *actAfdrukken = nullptr;
    QLabel *Openingstijden = nullptr;

protected:
    void fill() override;

private:
    void enableActions();
    QList<QVariantMap> m_rows;
};

} // namespace invoicing
