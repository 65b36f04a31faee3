#pragma once

#include <QDialog>

class QTableWidget;

namespace platform { class Db; }

namespace shell {

// "Status gebruikers Kavri Zorvan": who is logged in at which workstation, read-only.
class TFStatusGebruikers final : public QDialog {
    Q_OBJECT
public:
    TFStatusGebruikers(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFStatusGebruikers() override;

    QTableWidget *Grid = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company = 0;
};

} // namespace shell

extern shell::TFStatusGebruikers *FStatusGebruikers;
