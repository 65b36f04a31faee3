#pragma once

#include "workstationsettings.h"

#include <QDialog>

#include <functional>

class QLabel;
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

    const WorkstationSettings &settings() const { return m_settings; }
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

    // Tests replace the name prompt of "Bewaren".
    std::function<QString()> configurationNamePrompt;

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
    void FormCreate(const std::function<QString(const QList<Administration> &)> &chooseAdministration);
    void buildPages();
    void loadControls();
    void applyRight();
    bool cleanupAllowed(bool needsCompany);
    QMap<QString, QString> fileEntries() const;

    WorkstationSettings m_settings;
    QMap<QString, QWidget *> m_controls;
    QString m_path;
    QString m_loadError;
    QString m_lastCommand;
    bool m_mayWrite = false;
    bool m_savedDuringRun = false;
    bool m_right = false;
    bool m_loading = false;
};

} // namespace shell

extern shell::TFInstellingen *FInstellingen;
