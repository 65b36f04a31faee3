#pragma once

#include "chat.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
namespace platform { class Db; }

namespace vehiclecomm {

// "Verzenden van een chatbericht": a text for one vehicle in service, or for all of them.
class TFChatbox final : public QDialog {
public:
    TFChatbox(platform::Db &db, int company, QWidget *parent = nullptr);
    int wagennummer = 0;   // the vehicle to select (wag_id)
    QString opmerking;     // the text to prefill
    void Openen();
    bool send();
    void saveStandard();
    // "Zoeken": picks a vehicle of the list.
    void Zoeken();
    void loadStandard();

    QListWidget *Wagens = nullptr;
    QPlainTextEdit *Tekst = nullptr;
    QCheckBox *AlsVraag = nullptr, *AlleWagens = nullptr;
    QPushButton *Verzenden = nullptr, *BtnZoeken = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    QList<ChatVehicle> m_vehicles;
};

extern QPointer<TFChatbox> FChatbox;

// The main window's "Chatbericht wagen", and the dispatch screen's "Chatbericht naar wagen".
void openChat(QWidget *parent, int vehicle = 0, const QString &text = {});

} // namespace vehiclecomm
