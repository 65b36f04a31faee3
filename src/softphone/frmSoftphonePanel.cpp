#include "frmSoftphonePanel.h"

#include "sip/sipbuilders.h"
#include "sip/udpsocket.h"

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/failuretext.h>
#include <platform/dberror.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/ui/standardicon.h>
#include <shell/host/host.h>
#include <shell/host/session.h>

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace softphone {

namespace {

QPointer<TSoftphonePanel> g_panel;

bool isOneOf(TCallState state, std::initializer_list<TCallState> states)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

} // namespace

TSoftphonePanel *softphonePanel() { return g_panel; }

TSoftphonePanel::TSoftphonePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvSipPaneel"));
    g_panel = this;
    SipClient = new TSipClient(this);
    SipClient->LocalPort = 5075;
    SipClient->DtmfMethod = dtmfRFC2833;
    SipClient->SetSilenceThreshold(500);
    SipClient->SetSilenceTimeout(5000);
    connect(SipClient, &TSipClient::OnInvite, this, &TSoftphonePanel::SipClientInvite);
    connect(SipClient, &TSipClient::OnBye, this, &TSoftphonePanel::SipClientBye);
    connect(SipClient, &TSipClient::OnInviteOk, this, [this] { stopRinging(); });
    connect(SipClient, &TSipClient::OnDtmf, this, &TSoftphonePanel::SipClientDtmf);
    connect(SipClient, &TSipClient::OnLog, this, &TSoftphonePanel::SipClientLog);
    connect(SipClient, &TSipClient::OnRegistrationOk, this, &TSoftphonePanel::SipClientRegistrationOk);
    connect(SipClient, &TSipClient::OnRegistrationBye, this, &TSoftphonePanel::SipClientRegistrationBye);
    connect(SipClient, &TSipClient::OnSilence, this, &TSoftphonePanel::SipClientSilence);
    connect(SipClient, &TSipClient::OnWavStopped, this, &TSoftphonePanel::SipClientWavStopped);

    lookUpCaller = [](const QString &number) -> std::optional<Caller> {
        shell::Session &s = shell::session();
        if (!s.connected() || s.company() == 0)
            return std::nullopt;
        if (const auto found = invoicing::debtorByPhone(s.db(), s.company(), number))
            return Caller{found->rei_id, found->rei_aanhefnaam};
        return std::nullopt;
    };
    openNewRide = [](QWidget *parent) {
        shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("ritaanvraag"), parent);
    };

    auto *layout = new QVBoxLayout(this);
    auto *lines = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SBtn%1").arg(i + 1));
        button->setText(QString::number(i + 1));
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this, i] { selectLine(i + 1); });
        FButtons[size_t(i)] = button;
        lines->addWidget(button);
    }
    layout->addLayout(lines);
    LineMemo = new QPlainTextEdit(QStringLiteral("Lijn 1: \nKavri Zorvan SIP"), this);
    LineMemo->setObjectName(QStringLiteral("LineMemo"));
    LineMemo->setReadOnly(true);
    LineMemo->setMaximumHeight(60);
    layout->addWidget(LineMemo);
    PhoneEdit = new QLineEdit(this);
    PhoneEdit->setObjectName(QStringLiteral("PhoneEdit"));
    PhoneEdit->setPlaceholderText(QStringLiteral("Telefoonnummer"));
    layout->addWidget(PhoneEdit);

    auto *pad = new QGridLayout;
    // Tags: 1-9 the keys 1-9, 0 the key 0, 10 "*", 11 "#".
    const int tags[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11};
    for (int i = 0; i < 12; ++i) {
        const int tag = tags[i];
        auto *key = new QPushButton(tag == 10 ? QStringLiteral("*") : tag == 11 ? QStringLiteral("#")
                                                                                 : QString::number(tag),
                                    this);
        key->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        connect(key, &QPushButton::clicked, this, [this, tag] { InfoBtnClick(tag); });
        pad->addWidget(key, i / 3, i % 3);
    }
    layout->addLayout(pad);

    auto *calls = new QHBoxLayout;
    CallBtn = new QPushButton(QStringLiteral("Bellen"), this);
    CallBtn->setObjectName(QStringLiteral("CallBtn"));
    HangUpBtn = new QPushButton(QStringLiteral("Ophangen"), this);
    HangUpBtn->setObjectName(QStringLiteral("HangUpBtn"));
    calls->addWidget(CallBtn);
    calls->addWidget(HangUpBtn);
    layout->addLayout(calls);
    connect(CallBtn, &QPushButton::clicked, this, &TSoftphonePanel::sipcallactionExecute);
    connect(HangUpBtn, &QPushButton::clicked, this, &TSoftphonePanel::siphangupactionExecute);

    TransferEdit = new QLineEdit(this);
    TransferEdit->setObjectName(QStringLiteral("TransferEdit"));
    TransferEdit->setPlaceholderText(QStringLiteral("Doorschakelen naar"));
    layout->addWidget(TransferEdit);
    auto *more = new QGridLayout;
    HoldBtn = new QPushButton(QStringLiteral("In de wacht"), this);
    HoldBtn->setObjectName(QStringLiteral("HoldBtn"));
    HoldBtn->setToolTip(QStringLiteral("In de wacht plaatsen"));
    TransferBtn = new QPushButton(QStringLiteral("Doorschakelen"), this);
    TransferBtn->setObjectName(QStringLiteral("TransferBtn"));
    ConferenceBtn = new QPushButton(QStringLiteral("Conferentie"), this);
    ConferenceBtn->setObjectName(QStringLiteral("ConferenceBtn"));
    RecordBtn = new QPushButton(QStringLiteral("Record"), this);
    RecordBtn->setObjectName(QStringLiteral("RecordBtn"));
    RecordBtn->setToolTip(QStringLiteral("Telefoongesprek opnemen"));
    more->addWidget(HoldBtn, 0, 0);
    more->addWidget(TransferBtn, 0, 1);
    more->addWidget(ConferenceBtn, 1, 0);
    more->addWidget(RecordBtn, 1, 1);
    layout->addLayout(more);
    connect(HoldBtn, &QPushButton::clicked, this, &TSoftphonePanel::sipHoldactionExecute);
    connect(TransferBtn, &QPushButton::clicked, this, &TSoftphonePanel::sipTransferActionExecute);
    connect(ConferenceBtn, &QPushButton::clicked, this, &TSoftphonePanel::sipConferenceActionExecute);
    connect(RecordBtn, &QPushButton::clicked, this, &TSoftphonePanel::sipRecordactionExecute);

    LogboekActief = new QCheckBox(QStringLiteral("Logboek actief"), this);
    LogboekActief->setToolTip(QStringLiteral("Logboek actief status VOIP/SIP"));
    layout->addWidget(LogboekActief);
    buildToolBar(parent, layout);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumBlockCount(2000);
    layout->addWidget(Memo1, 1);
    StatusBar1 = new QLabel(QStringLiteral("Offline"), this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);

    RefreshSIP = new QTimer(this);
    RefreshSIP->setInterval(800);
    connect(RefreshSIP, &QTimer::timeout, this, &TSoftphonePanel::RefreshSIPTimer);
    RefreshSIP->start();
    RefreshSIPTimer();
}

void TSoftphonePanel::buildToolBar(QWidget *parent, QVBoxLayout *layout)
{
    // On the main window's tool bar when the panel is part of it; else a bar of its own.
    auto *window = qobject_cast<QMainWindow *>(parent);
    QToolBar *bar = window ? window->findChild<QToolBar *>(QStringLiteral("Hoofdschermknoppenbalk")) : nullptr;
    if (!bar) {
        bar = new QToolBar(this);
        layout->insertWidget(0, bar);
    }
    PopupSip = new QMenu(this);
    PopupSip->setObjectName(QStringLiteral("PopupSip"));
    InschakelenUitschakelen1 = PopupSip->addAction(QStringLiteral("Inschakelen / Uitschakelen"));
    InschakelenUitschakelen1->setObjectName(QStringLiteral("InschakelenUitschakelen1"));
    InschakelenUitschakelen1->setCheckable(true);
    connect(InschakelenUitschakelen1, &QAction::triggered, this, [this] {
        try {
            SipClient->SetActive(!SipClient->Active());
        } catch (const SipError &e) {
            SipClientLog(QStringLiteral("Softphone: ") + e.text());
        }
        RefreshSIPTimer();
    });
    LogboekActief1 = PopupSip->addAction(QStringLiteral("Logboek actief"));
    LogboekActief1->setObjectName(QStringLiteral("LogboekActief1"));
    LogboekActief1->setToolTip(QStringLiteral("Logboek actief status VOIP/SIP"));
    LogboekActief1->setCheckable(true);
    connect(LogboekActief1, &QAction::toggled, LogboekActief, &QCheckBox::setChecked);
    connect(LogboekActief, &QCheckBox::toggled, LogboekActief1, &QAction::setChecked);
    // Speech into a call is not offered: the entry stays disabled, as nothing enables it.
    Afspelenbestand1 = PopupSip->addAction(QStringLiteral("Afspelen bestand"));
    Afspelenbestand1->setObjectName(QStringLiteral("Afspelenbestand1"));
    Afspelenbestand1->setEnabled(false);
    connect(Afspelenbestand1, &QAction::triggered, this, [this] {
        if (const SipCallPtr call = selectedCall())
            SipClient->PlayText(call, QStringLiteral("This call may be recorded for quality and monitoring purposes."), 0);
    });

    SipToolMenu = new QToolButton(bar);
    SipToolMenu->setObjectName(QStringLiteral("SipToolMenu"));
    SipToolMenu->setText(QStringLiteral("SIP "));
    SipToolMenu->setToolTip(QStringLiteral("SIP/VOIP status"));
    SipToolMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SipToolMenu->setPopupMode(QToolButton::InstantPopup);
    SipToolMenu->setMenu(PopupSip);
    bar->addWidget(SipToolMenu);

    SipAccepteren = new QAction(QStringLiteral("ACCEPTEREN"), this);
    SipAccepteren->setObjectName(QStringLiteral("SipAccepteren"));
    SipAccepteren->setVisible(false);
    connect(SipAccepteren, &QAction::triggered, this, &TSoftphonePanel::SipAccepterenClick);
    bar->addAction(SipAccepteren);
    SipVerbreken = new QAction(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Verbreken"), this);
    SipVerbreken->setObjectName(QStringLiteral("SipVerbreken"));
    SipVerbreken->setVisible(false);
    connect(SipVerbreken, &QAction::triggered, this, [this] { HangUpBtn->click(); });
    bar->addAction(SipVerbreken);
    bar->setVisible(true);
}

void TSoftphonePanel::RefreshSIPTimer()
{
    const bool active = SipClient->Active();
    // A new icon only when the state changed: each new icon is looked up in the theme again.
    if (SipToolMenu && m_toolMenuActive != active) {
        SipToolMenu->setIcon(platform::standardIconOnUse(active ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogNoButton));
        m_toolMenuActive = active;
    }
    RefreshLines();
    if (InschakelenUitschakelen1)
        InschakelenUitschakelen1->setChecked(active);
}

TSoftphonePanel::~TSoftphonePanel()
{
    RefreshSIP->stop();
    try {
        SipClient->SetActive(false);
    } catch (const std::exception &) {
        // Closing goes on when the un-REGISTER cannot be sent.
    }
}

void TSoftphonePanel::Online(const shell::SipAccountSettings &account)
{
    m_accountSettings = account;
    if (account.Server.isEmpty() || account.User.isEmpty())
        return;
    try {
        if (!SipClient->Active())
            SipClient->SetActive(true);
        Account = SipClient->AddAccount(account.Server, account.User, account.STUN, account.Proxy, account.Password);
        if (!Account)
            return;
        Account->SetExpires(3000);
        SipClient->RegisterAccount(Account);
    } catch (const SipError &e) {
        SipClientLog(QStringLiteral("Softphone: ") + e.text());
        platform::logLine(QStringLiteral("Softphone: ") + e.text());
    }
    showStatus();
}

void TSoftphonePanel::Offline()
{
    if (!Account)
        return;
    try {
        SipClient->UnRegisterAccount(Account);
    } catch (const SipError &e) {
        SipClientLog(QStringLiteral("Softphone: ") + e.text());
    }
    Account.reset();
    FConnected = false;
    showStatus();
}

// A chosen device that is no longer present gives the system's default device (-1).
int TSoftphonePanel::microphoneDevice() const { return inDeviceOf(shell::session().SipAudioIn); }
int TSoftphonePanel::speakerDevice() const { return outDeviceOf(shell::session().SipAudioOut); }
int TSoftphonePanel::ringDevice() const { return outDeviceOf(shell::session().SipAudioRing); }

void TSoftphonePanel::LogOut()
{
    stopRinging();
    try {
        SipClient->SetActive(false);
    } catch (const std::exception &e) {
        // An unreachable registrar does not keep the user logged in.
        SipClientLog(QStringLiteral("Softphone: ") + QString::fromUtf8(e.what()));
    }
    FLines = {};
    FDtmf = {};
    FConference.reset();
    Account.reset();
    FConnected = false;
    showStatus();
    RefreshLines();
}

void TSoftphonePanel::showStatus()
{
    StatusBar1->setText(FConnected && Account
                            ? QStringLiteral("sip:%1@%2").arg(m_accountSettings.User, m_accountSettings.Server)
                            : QStringLiteral("Offline"));
}

void TSoftphonePanel::selectLine(int line)
{
    FLineIndex = line;
    RefreshLines();
}

void TSoftphonePanel::RefreshLines()
{
    for (int i = 0; i < 6; ++i) {
        const SipCallPtr &call = FLines[size_t(i)];
        const bool selected = i + 1 == FLineIndex;
        if (call) {
            // Only the selected line hears the microphone and is heard.
            if (call->GetEnableAudioOut() != selected)
                call->SetEnableAudioOut(selected);
            if (call->GetEnableAudioIn() != selected)
                call->SetEnableAudioIn(selected);
        }
        bool on = false;
        if (call && call->GetState() != csInactive)
            on = selected && call->GetState() == csActive ? true : !FLineImages[size_t(i)];
        FLineImages[size_t(i)] = on;
        FButtons[size_t(i)]->setChecked(on);
    }
    ShowMemo();
    updateActions();
}

void TSoftphonePanel::ShowMemo()
{
    const int n = FLineIndex;
    const SipCallPtr call = selectedCall();
    if (!call) {
        LineMemo->setPlainText(QStringLiteral("Lijn %1").arg(n));
        m_lookedUpNumber.clear();
        if (SipAccepteren) {
            SipAccepteren->setVisible(false);
            SipVerbreken->setVisible(false);
        }
        isSipgevonden = false;
        isSipGezocht = false;
        return;
    }
    const TCallState state = call->GetState();
    if (SipAccepteren) {
        if (call->GetCallType() != ctIncoming)
            SipVerbreken->setVisible(false);
        switch (state) {
        case csConnecting:
        case csInactive: SipVerbreken->setVisible(false); break;
        case csDisconnecting:
        case csAutDisconnecting:
            SipAccepteren->setVisible(false);
            SipVerbreken->setVisible(false);
            break;
        case csHold: SipAccepteren->setVisible(false); break;
        case csRinging:
            SipAccepteren->setVisible(true);
            SipVerbreken->setVisible(true);
            break;
        default: break;
        }
    }
    if (state == csRinging)
        lookUpSelectedCaller(call);
    QString text = QStringLiteral("Lijn %1").arg(n)
                   + (call->GetCallType() == ctIncoming ? QStringLiteral(" Inkomend ") : QStringLiteral(" Uitgaand"))
                   + u'\n' + call->GetRemoteUser();
    if (!FDtmf[size_t(n - 1)].isEmpty())
        text += QStringLiteral("\nDTMF detectie: ") + FDtmf[size_t(n - 1)];
    if (LineMemo->toPlainText() != text)
        LineMemo->setPlainText(text);
}

// The look-up runs once per ringing number rather than at every refresh. A number that is
// not found clears the traveller of an earlier caller, so a ride is never taken for the
// wrong customer.
void TSoftphonePanel::lookUpSelectedCaller(const SipCallPtr &call)
{
    QString number = call->GetRemoteUser();
    if (!number.startsWith(u'+'))
        number.prepend(u'+');
    if (number == m_lookedUpNumber)
        return;
    m_lookedUpNumber = number;
    Memo1->appendPlainText(QStringLiteral("Zoeksleutel debiteuren: ") + number);
    std::optional<Caller> found;
    try {
        if (lookUpCaller)
            found = lookUpCaller(number);
    } catch (const platform::DbError &e) {
        // The line keeps ringing; the user takes the ride without the caller filled in.
        platform::logLine(QStringLiteral("Softphone: opzoeken beller mislukt: ") + platform::failureText(e));
    }
    isSipGezocht = true;
    isSipgevonden = found.has_value();
    SipDebiteur = found ? found->rei_id : 0;
    if (SipAccepteren)
        SipAccepteren->setText(found ? found->rei_aanhefnaam : QStringLiteral("ACCEPTEREN"));
}

void TSoftphonePanel::SipAccepterenClick()
{
    // The log-in, an active company and the right of the ride request, each with its own
    // message; the call keeps ringing when one fails.
    shell::ModuleGuards guards;
    guards.logIn = true;
    guards.company = true;
    guards.right = QStringLiteral("actRitaanvraag");
    if (!shell::host().passModuleGuards(guards))
        return;
    shell::session().handOver.SipDebiteur = SipDebiteur;
    // "Lijn opnemen tijdens aanvaarding": the ringing call is answered as the ride opens.
    if (shell::session().settings().isOn(QStringLiteral("chkAanvaarden")))
        sipcallactionExecute();
    if (openNewRide)
        openNewRide(window());
}

void TSoftphonePanel::updateActions()
{
    const SipCallPtr call = selectedCall();
    const TCallState state = call ? call->GetState() : csInactive;
    CallBtn->setEnabled(FConnected && (!call || (call->GetCallType() == ctIncoming && state == csRinging)));
    HangUpBtn->setEnabled(call && isOneOf(state, {csConnecting, csAutConnecting, csRinging, csActive, csHold}));
    HoldBtn->setEnabled(call && isOneOf(state, {csActive, csHold}));
    HoldBtn->setText(state == csHold ? QStringLiteral("Hernemen") : QStringLiteral("In de wacht"));
    TransferBtn->setEnabled(call && state == csActive);
    int active = 0;
    for (const SipCallPtr &c : FLines)
        if (c && c->GetState() == csActive)
            ++active;
    ConferenceBtn->setText(FConference ? QStringLiteral("Stop Conf.") : QStringLiteral("Conferentie"));
    ConferenceBtn->setEnabled(FConference || active > 1);
    RecordBtn->setEnabled(FRecorder
                          || (call && isOneOf(state, {csConnecting, csRinging, csActive, csHold})));
    RecordBtn->setText(FRecorder ? QStringLiteral("Save Audio File") : QStringLiteral("Record"));
}

void TSoftphonePanel::InfoBtnClick(int tag)
{
    const QString key = tag == 10 ? QStringLiteral("*") : tag == 11 ? QStringLiteral("#") : QString::number(tag);
    const SipCallPtr call = selectedCall();
    if (call && call->GetState() == csActive)
        SipClient->SendDtmf(call, key);
    else
        PhoneEdit->setText(PhoneEdit->text() + key);
}

void TSoftphonePanel::sipcallactionExecute()
{
    updateActions();
    if (!CallBtn->isEnabled() || !Account)
        return;
    stopRinging();
    const size_t line = size_t(FLineIndex - 1);
    try {
        if (!FLines[line]) {
            // No number, no call: the INVITE would name nobody.
            if (PhoneEdit->text().trimmed().isEmpty()) {
                PhoneEdit->setFocus();
                return;
            }
            const std::optional<QString> number = NormaliseDialString(PhoneEdit->text());
            if (!number) {
                platform::showMessage(this, {platform::MessageKind::Error, QStringLiteral("Bellen"), kInvalidNumberText});
                PhoneEdit->setFocus();
                return;
            }
            FLines[line] = SipClient->AddCall(Account, *number, speakerDevice(), microphoneDevice());
        } else {
            FLines[line]->SetAudioInDeviceID(microphoneDevice());
            FLines[line]->SetAudioOutDeviceID(speakerDevice());
            SipClient->AnswerCall(FLines[line]);
        }
    } catch (const SipError &e) {
        SipClientLog(QStringLiteral("Softphone: ") + e.text());
    }
    RefreshLines();
}

void TSoftphonePanel::siphangupactionExecute()
{
    const SipCallPtr call = selectedCall();
    if (!call)
        return;
    stopRinging();
    HangUpBtn->setEnabled(false);
    try {
        if (call->GetCallType() == ctIncoming && call->GetState() == csRinging)
            SipClient->SendBusy(call);
        else
            SipClient->EndCall(call);
    } catch (const SipError &e) {
        SipClientLog(QStringLiteral("Softphone: ") + e.text());
    }
}

void TSoftphonePanel::sipHoldactionExecute()
{
    const SipCallPtr call = selectedCall();
    if (!call)
        return;
    try {
        if (call->GetState() == csActive)
            SipClient->HoldCall(call);
        else if (call->GetState() == csHold)
            SipClient->UnHoldCall(call);
    } catch (const SipError &e) {
        SipClientLog(QStringLiteral("Softphone: ") + e.text());
    }
    RefreshLines();
}

void TSoftphonePanel::sipTransferActionExecute()
{
    const SipCallPtr call = selectedCall();
    if (!call || call->GetState() != csActive)
        return;
    if (TransferEdit->text().isEmpty()) {
        platform::showMessage(this, {platform::MessageKind::Error, QStringLiteral("Doorschakelen"),
                                     QStringLiteral("Voer het nummer in naar waar u dit gesprek wil doorschakelen.")});
        TransferEdit->setFocus();
        return;
    }
    const std::optional<QString> number = NormaliseDialString(TransferEdit->text());
    if (!number) {
        platform::showMessage(this, {platform::MessageKind::Error, QStringLiteral("Doorschakelen"), kInvalidNumberText});
        TransferEdit->setFocus();
        return;
    }
    try {
        SipClient->TransferCall(call, *number);
    } catch (const SipError &e) {
        SipClientLog(QStringLiteral("Softphone: ") + e.text());
    }
}

void TSoftphonePanel::sipConferenceActionExecute()
{
    if (FConference)
        FConference.reset();
    else
        FConference = SipClient->CreateConference();
    for (const SipCallPtr &call : FLines)
        if (call && call->GetState() == csActive)
            call->SetConference(FConference);
    updateActions();
}

void TSoftphonePanel::sipRecordactionExecute()
{
    if (!FRecorder) {
        FRecorder = SipClient->CreateRecorder();
        if (const SipCallPtr call = selectedCall())
            call->SetRecorder(FRecorder);
    } else {
        const QString file = platform::askSaveFile(this, QStringLiteral("Gesprek bewaren"), QString(),
                                                   QStringLiteral("WAV (*.wav)"));
        if (!file.isEmpty())
            FRecorder->SaveToFile(file);
        FRecorder.reset();
    }
    updateActions();
}

void TSoftphonePanel::SipClientInvite(const SipCallPtr &call)
{
    for (SipCallPtr &line : FLines) {
        if (!line) {
            line = call;
            FRingThread.reset();
            FRingThread = std::make_unique<TRingThread>(ringDevice());
            RefreshLines();
            return;
        }
    }
    // All six lines are taken: the caller hears busy, the user sees nothing.
    SipClient->SendBusy(call);
}

void TSoftphonePanel::SipClientBye(const SipCallPtr &call)
{
    stopRinging();
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (FLines[i] == call) {
            FLines[i].reset();
            FDtmf[i].clear();
        }
    }
    RefreshLines();
}

void TSoftphonePanel::SipClientDtmf(const SipCallPtr &call, const QString &key)
{
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (FLines[i] == call && call->GetState() == csActive) {
            FDtmf[i] += key;
            ShowMemo();
        }
    }
}

void TSoftphonePanel::SipClientLog(const QString &text)
{
    if (LogboekActief->isChecked())
        Memo1->appendPlainText(text);
}

void TSoftphonePanel::SipClientSilence(const SipCallPtr &)
{
    shell::host().showAlert(QStringLiteral("Geen detectie geluid op telefoonlijn"));
}

void TSoftphonePanel::SipClientWavStopped(const SipCallPtr &)
{
    shell::host().showAlert(QStringLiteral("Afspelen bestand is gestopt"));
}

void TSoftphonePanel::SipClientRegistrationOk(const SipAccountPtr &)
{
    FConnected = true;
    showStatus();
    updateActions();
}

void TSoftphonePanel::SipClientRegistrationBye(const SipAccountPtr &account)
{
    if (account == Account) {
        Account.reset();
        FConnected = false;
    }
    showStatus();
    updateActions();
}

} // namespace softphone
