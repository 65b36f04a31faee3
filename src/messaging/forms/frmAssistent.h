#pragma once

#include <messaging/mailassistant.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
namespace platform {
class Db;
class DockButtons;
} // namespace platform

namespace messaging {

// "Email assistent": every half minute, while switched on, reports each of the company's new
// waiting rides to one recipient by e-mail or SMS.
class TFAssistent final : public QWidget {
    Q_OBJECT
public:
    TFAssistent(platform::Db &db, int company, QString settingsFile, AssistantChannels channels,
                QWidget *parent = nullptr);
    ~TFAssistent() override;

    void setDocking(std::function<void(QWidget *)> dock);

    QLineEdit *EmailOntvanger = nullptr, *SMSOntvanger = nullptr;
    QCheckBox *ControleAan = nullptr, *chkSelecteer = nullptr, *chkP = nullptr, *chkZ = nullptr, *chkL = nullptr,
              *chkC = nullptr;
    QRadioButton *PerEmail = nullptr, *PerSMS = nullptr;
    QSlider *AantalDagen = nullptr;
    QLabel *Ritnummer = nullptr, *Datum = nullptr, *Ophaaladres = nullptr, *Bestemming = nullptr,
           *Reiziger = nullptr;
    QPushButton *BtnAllesVerwerkt = nullptr, *BtnSluiten = nullptr;
    QProgressBar *Progress = nullptr;
    QTimer EmailControle;
    platform::DockButtons *docking = nullptr;

    AssistantSettings settings() const;
    // One check (the timer's work).
    AssistantRun check(const QDateTime &now = QDateTime::currentDateTime());
    void markAll();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void apply(const AssistantSettings &s);
    void showRide(const SourceRow &ride);

    platform::Db &m_db;
    int m_company;
    QString m_file;
    AssistantChannels m_channels;
    // The rides the office was told have no recipient to go to, so it is told once per ride.
    QSet<int> m_toldWithoutRecipient;
};

} // namespace messaging

extern QPointer<messaging::TFAssistent> FAssistent;
