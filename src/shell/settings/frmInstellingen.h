#pragma once

#include <shell/settings/workstationsettings.h>

#include <shell/settings/softphonesettings.h>

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace shell {

// The workstation settings ("Standaard instellingen"). Created at start, hidden for the
// whole run; the other parts of the program read its settings. With nobody logged in who
// holds the right to the settings, it offers only the page "Database" and its
// "Test verbinding", so a workstation that cannot connect can still be set up.
class TFInstellingen final : public QDialog {
    Q_OBJECT
public:
    // `chooseAdministration` is the administration chooser of the list file (default: the
    // dialog "Selecteer uw administratie").
    explicit TFInstellingen(std::function<QString(const QList<Administration> &)> chooseAdministration = {},
                            QWidget *parent = nullptr);
    ~TFInstellingen() override;

    // The settings live in the session; the form shows and edits them.
    const WorkstationSettings &settings() const;
    // The control of a setting (named as the setting).
    QWidget *control(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);

    QString settingsFilePath() const { return m_path; }
    // Why the settings file could not be read; empty when it was.
    QString loadError() const { return m_loadError; }

    // "Test verbinding": closes and reopens the connection; a failure goes to the exception handler.
    void VerbindingMakenClick();
    // The connect when P_AUTOMAAT is on and the connection is closed; failures are swallowed.
    void connectAutomatically();

    // "Bewaren": saves the settings as a named configuration.
    void BtnSaveClick();
    // Writes the settings to the current file (closing the form does this).
    bool saveSettings();
    // At the end of the run: written once more unless written already, and never over a
    // file that could not be read until the user saved.
    void saveAtProgramEnd();

    // A logged-in user who holds the right to the settings; set by the log-in.
    void setSettingsRight(bool allowed);
    bool settingsRight() const { return m_right; }

    // The four clean-up commands and the SQL window.
    void VerwijderLogboekClick();
    void VerwijderBerichtenboxClick();
    void VerwijderStatusmeldingenClick();
    void VerwijderGebruikersberichtenClick();
    void SQLUitvoerenClick();
    void SpraakTestClick();


    // ---- softphone accounts (page "Geluid / SIP") -----------------------------------------
    // The stored accounts: caption the server, first sub-item the user.
    QTreeWidget *AccountList = nullptr;
    QComboBox *waveOutDevice = nullptr, *waveInDevice = nullptr, *waveRingDevice = nullptr;
    QMenu *accountMenu = nullptr;   // "Online" / "Offline"
    QAction *actSelecteer = nullptr, *actNieuw = nullptr, *actWijzig = nullptr, *actVerwijder = nullptr,
            *actOnline = nullptr, *actOffline = nullptr;
    // The three device lists: "Default" (device -1) and the system's devices, "Default" chosen.
    void fillAudioDevices();
    QTreeWidgetItem *addAccountRow(const QString &server, const QString &user);
    // "Nieuw", "Wijzig", "Verwijder", "Selecteer" over the softphone settings file.
    void addActionExecute();
    void editActionExecute();
    void deleteActionExecute();
    void selectActionExecute();
    // Registering and unregistering the account in use.
    void OnlineMenuClick();
    // Registers the active softphone account; the program's own call at start tells nobody
    // when the softphone is not there, the user's "Online" does.
    void registerSoftphone(bool userAsked);
    void OfflineMenuClick();
    // The dialog "SIP account"; tests replace it.
    std::function<std::optional<shell::SipAccountSettings>(const shell::SipAccountSettings &)> sipAccountDialog;

    QTabWidget *pages = nullptr;
    QPlainTextEdit *SQL = nullptr;
    QLabel *Basislogo = nullptr;
    QLabel *tijdelijkeBestanden = nullptr;
    QPushButton *btnTestVerbinding = nullptr;
    QList<QPushButton *> cleanupButtons;
    QPushButton *btnSQL = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Shrinks and moves the window onto the screen's free area (a stored size may not fit).
    void fitOnScreen();
    void FormCreate(const std::function<QString(const QList<Administration> &)> &chooseAdministration);
    void buildPages();
    void buildSoftphonePage(QWidget *page);
    void updateAccountActions();
    QString softphoneFile() const;
    shell::SipAccountSettings activeAccountFields() const;
    void setActiveAccountFields(const shell::SipAccountSettings &account);
    void loadControls();
    void applyRight();
    bool cleanupAllowed(bool needsCompany);
    QMap<QString, QString> fileEntries() const;

    QMap<QString, QWidget *> m_controls;
    QString m_path;
    QString m_startPath;   // the settings file the next start reads
    QString m_loadError;
    QString m_lastCommand;
    bool m_mayWrite = false;
    bool m_savedDuringRun = false;
    bool m_right = false;
    bool m_loading = false;
};

} // namespace shell

extern shell::TFInstellingen *FInstellingen;
