#pragma once

#include "sip/sipclient.h"

#include <shell/settings/softphonesettings.h>

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QCheckBox;

namespace softphone {

// The main window's softphone panel ("Telefooncentrale (VOIP)"): six lines, the dial pad,
// call, hang up, hold, transfer, conference and record, the SIP log and the registration
// status. It owns the program's SIP client; everything here runs on the user-interface
// thread.
class TSoftphonePanel final : public QWidget {
    Q_OBJECT
public:
    explicit TSoftphonePanel(QWidget *parent = nullptr);
    ~TSoftphonePanel() override;

    TSipClient *SipClient = nullptr;
    // The device number of a device name in the system's lists, -1 for a name not there;
    // tests give lists of their own.
    std::function<int(const QString &name)> inDeviceOf = AudioInDeviceNameToDeviceID;
    std::function<int(const QString &name)> outDeviceOf = AudioOutDeviceNameToDeviceID;

    // Registers the account in use: activates the client when needed, adds the account
    // with an expiry of 3000 s and registers it. Failures go to the log and the status.
    void Online(const shell::SipAccountSettings &account);
    void Offline();
    // The user logs out: the client stops (which ends its calls and its registration without
    // further reports), so the lines, the ring tone and the account in use are let go here.
    void LogOut();

    void RefreshLines();
    void ShowMemo();
    // The refresh timer: the status picture, the lines and the switch's check mark.
    void RefreshSIPTimer();

    // The caller of a ringing line, looked up by phone number among the company's
    // travellers: its traveller and salutation name, nothing when the number is unknown.
    struct Caller {
        int rei_id = 0;
        QString rei_aanhefnaam;
    };
    std::function<std::optional<Caller>(const QString &number)> lookUpCaller;
    // Takes the ringing call of the selected line into a new ride request for its caller.
    void SipAccepterenClick();
    // Opens the ride request on a new ride (the intake's form); tests put their own here.
    std::function<void(QWidget *parent)> openNewRide;

    // The caller of the selected ringing line was found; his traveller.
    bool isSipgevonden = false;
    bool isSipGezocht = false;
    int SipDebiteur = 0;

    // The panel's lines, widgets and state, public so that the tests can drive and read them.
    std::array<QToolButton *, 6> FButtons{};
    std::array<SipCallPtr, 6> FLines{};
    std::array<QString, 6> FDtmf{};
    int FLineIndex = 1;
    bool FConnected = false;
    SipAccountPtr Account;
    SipConferencePtr FConference;
    SipRecorderPtr FRecorder;
    QPlainTextEdit *LineMemo = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *PhoneEdit = nullptr;
    QLineEdit *TransferEdit = nullptr;
    QPushButton *CallBtn = nullptr;
    QPushButton *HangUpBtn = nullptr;
    QPushButton *HoldBtn = nullptr;
    QPushButton *TransferBtn = nullptr;
    QPushButton *ConferenceBtn = nullptr;
    QPushButton *RecordBtn = nullptr;
    QCheckBox *LogboekActief = nullptr;
    QLabel *StatusBar1 = nullptr;
    QTimer *RefreshSIP = nullptr;
    // The tool bar's softphone entries: the status button with its menu, and the two
    // buttons shown while the selected line rings.
    QToolButton *SipToolMenu = nullptr;
    QMenu *PopupSip = nullptr;
    QAction *InschakelenUitschakelen1 = nullptr;
    QAction *LogboekActief1 = nullptr;
    QAction *Afspelenbestand1 = nullptr;
    QAction *SipAccepteren = nullptr;
    QAction *SipVerbreken = nullptr;

    void InfoBtnClick(int tag);
    void sipcallactionExecute();
    void siphangupactionExecute();
    void sipHoldactionExecute();
    void sipTransferActionExecute();
    void sipConferenceActionExecute();
    void sipRecordactionExecute();
    void selectLine(int line);
    // The ring tone while an offered call rings, else null.
    const TRingThread *ringTone() const { return FRingThread.get(); }

private:
    void SipClientInvite(const SipCallPtr &call);
    void SipClientBye(const SipCallPtr &call);
    void SipClientDtmf(const SipCallPtr &call, const QString &key);
    void SipClientLog(const QString &text);
    void SipClientRegistrationOk(const SipAccountPtr &account);
    void SipClientRegistrationBye(const SipAccountPtr &account);
    void SipClientSilence(const SipCallPtr &call);
    void SipClientWavStopped(const SipCallPtr &call);
    void buildToolBar(QWidget *parent, class QVBoxLayout *layout);
    void lookUpSelectedCaller(const SipCallPtr &call);
    void updateActions();
    void showStatus();
    // The device numbers of the devices chosen in the settings.
    int microphoneDevice() const;
    int speakerDevice() const;
    int ringDevice() const;
    SipCallPtr selectedCall() const { return FLines[size_t(FLineIndex - 1)]; }

    void stopRinging() { FRingThread.reset(); }

    std::array<bool, 6> FLineImages{};
    std::unique_ptr<TRingThread> FRingThread;
    shell::SipAccountSettings m_accountSettings;
    // The number the caller look-up last ran for: it runs once per ringing number.
    QString m_lookedUpNumber;
    // The state the SIP button's icon shows.
    std::optional<bool> m_toolMenuActive;
};

// The panel of the main window, made when the main window is built; null before that.
TSoftphonePanel *softphonePanel();

} // namespace softphone
