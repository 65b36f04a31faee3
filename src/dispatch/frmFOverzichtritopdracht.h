#pragma once

#include "rowdata.h"

#include <shell/services.h>

#include <QDialog>
#include <QHash>
#include <QPointer>

class QLabel;
class QTabWidget;
class QTableWidget;
class QListWidget;

namespace platform { class Db; class DocumentsPanel; }

namespace dispatch {

// The document kind of a ride in the shared document list.
constexpr int kRideDocumentType = 3;

// "Kavri Zorvan - details van de ritopdracht": every stored attribute of one ride on its tabs,
// with the vehicle and driver of the ride's trip sheet. Read-only.
class TFOverzichtritopdracht final : public QDialog {
    Q_OBJECT
public:
    TFOverzichtritopdracht(platform::Db &db, int company, QWidget *parent = nullptr);

    // Reads the ride and its detail rows; false when the company has no such ride.
    bool Openen(int rit);

    // The label of a shown field, by its column (tests read them).
    QString shown(const QString &column) const;
    bool iconVisible(const QString &name) const;
    QString cloudHint() const;

    QTabWidget *tabs = nullptr;
    QTableWidget *kosten = nullptr;
    QListWidget *indicaties = nullptr;
    QListWidget *hulpmiddelen = nullptr;
    platform::DocumentsPanel *Documenten = nullptr;   // the ride's documents

private:
    void Button1Click();
    void Button23Click(int rbs);
    platform::Db &m_db;
    int m_company;
    int m_rit = 0;
    RowData m_row;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, QLabel *> m_icons;
    QLabel *m_cloud = nullptr;
};

// "Overzicht transacties per rit": the transaction log of one ride, newest first.
class TFTransactiesPerRit final : public QDialog {
    Q_OBJECT
public:
    TFTransactiesPerRit(platform::Db &db, int rit, QWidget *parent = nullptr);
    QTableWidget *grid = nullptr;
};

// The user a transaction shows: the system for user 0 or 999.
using shell::transactionUser;

} // namespace dispatch

extern QPointer<dispatch::TFOverzichtritopdracht> FOverzichtritopdracht;
extern QPointer<dispatch::TFTransactiesPerRit> FTransactiesPerRit;
