#pragma once

#include <messaging/phonebook.h>

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
namespace platform {
class Db;
class DockButtons;
} // namespace platform

namespace messaging {

// "Telefoonboek": the numbers of customers, contact persons, staff and locations; calls
// through the softphone, SMS through the gateway, e-mail in the workstation's mail program.
class TFTelefoonboek final : public QWidget {
    Q_OBJECT
public:
    TFTelefoonboek(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFTelefoonboek() override;

    void setDocking(std::function<void(QWidget *)> dock);

    QTabWidget *Tabs = nullptr;
    std::array<QTableWidget *, 4> Grids{};
    std::array<QPlainTextEdit *, 4> Remarks{};
    QPushButton *BtnZoekRelatie = nullptr, *BtnZoekPersoneel = nullptr, *BtnZoekContact = nullptr,
                *BtnZoekLocatie = nullptr, *BtnSMS = nullptr, *BtnTelefoon = nullptr, *BtnGSM = nullptr,
                *BtnEmail = nullptr, *BtnSluiten = nullptr;
    platform::DockButtons *docking = nullptr;

    // Where the actions go; the program's own unless a test puts its own here.
    std::function<void(const QUrl &)> openUrl;
    std::function<void(const QString &number)> call;
    std::function<void(const QString &number)> sms;

    void Openen();
    PhoneTab currentTab() const;
    QVariantMap currentRow() const;
    void search(PhoneTab tab);

private:
    void fill(PhoneTab tab);
    void updateButtons();

    platform::Db &m_db;
    int m_company;
    std::array<QList<QVariantMap>, 4> m_rows;
};

} // namespace messaging

extern QPointer<messaging::TFTelefoonboek> FTelefoonboek;
