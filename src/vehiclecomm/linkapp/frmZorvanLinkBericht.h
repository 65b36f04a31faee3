#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
namespace platform { class Db; }

namespace vehiclecomm {

// One message to one link account, sent at once through the central server's plug-in. The
// opener sets the position and kind before it shows the dialog or clicks "Verzenden".
class TFZorvanLinkBericht final : public QDialog {
public:
    TFZorvanLinkBericht(platform::Db &db, int company, QWidget *parent = nullptr);

    double Latitude = 0, Longitude = 0;
    int Actie = 0, MessageKind = 0;
    bool Silent = true;

    void Zoeken();
    // The answer's pop-up is shown; true when the message went out.
    bool Verzenden();

    QLineEdit *Bestemming = nullptr, *Subject = nullptr, *Body = nullptr;
    QPushButton *BtnZoeken = nullptr, *BtnVerzenden = nullptr, *BtnSluiten = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

extern QPointer<TFZorvanLinkBericht> FZorvanLinkBericht;

} // namespace vehiclecomm
