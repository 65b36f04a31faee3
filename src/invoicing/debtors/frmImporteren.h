#pragma once

// "Importeren": copies the active debtors of a company in another database into the active
// company.
#include "debtorimport.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform { class Db; class DockButtons; }

namespace invoicing {

class TFImporteren final : public QWidget {
    Q_OBJECT
public:
    TFImporteren(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFImporteren() override;

    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    // "Test verbinding" and "Importeer debiteuren".
    void TestVerbinding();
    void Importeren();

    // The connection to the other database; tests hand in their own.
    using Connect = std::function<QSqlDatabase(const ImportServer &server)>;
    void setConnect(Connect connect) { m_connect = std::move(connect); }

    QLineEdit *P_SQLSERVER = nullptr, *P_INLOGNAAM = nullptr, *P_PASWOORD = nullptr, *P_DATABASE = nullptr,
              *P_PINCODE = nullptr, *P_YOSID = nullptr;
    QLabel *Status = nullptr, *Actueel = nullptr;
    QPushButton *BtnSluit = nullptr;

private:
    // The other database, opened afresh; an invalid one (told to the user) when it cannot open,
    // and an invalid one without a word when no server is named.
    QSqlDatabase openSource();
    void closeSource();

    platform::Db &m_db;
    int m_company;
    platform::DockButtons *m_docking = nullptr;
    Connect m_connect;
    QString m_connection;
};

} // namespace invoicing

extern QPointer<invoicing::TFImporteren> FImporteren;
