#pragma once

#include "reportcentre.h"

#include <platform/db.h>

#include <QDialog>
#include <QPointer>

#include <optional>

class QCheckBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;

namespace webservices {

// "Kavri Zorvan Online Rapportcentrum": the maker's report layouts fetched from its report
// server, imported into the shared reports folder and registered for the active company.
class TFZorvanFTP final : public QDialog {
    Q_OBJECT
public:
    TFZorvanFTP(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFZorvanFTP() override;

    void VerbindenClick();
    void BtnHoofddirClick();
    void OphalenBestandClick();
    void ScriptUitvoerenClick();
    void VerbrekenClick();
    void BtnRecycleClick();
    void BtnViewClick();
    void BtnSluitClick();
    bool ChangeDir(const QString &folder);
    bool IsFile(const QString &name);
    void RapportenBijwerken();

    // The folder of pending layouts shown, and its files.
    QString localFolder() const { return m_localFolder; }
    void setLocalFolder(const QString &folder);
    bool connected() const { return m_connected; }
    static QString settingsFile();

    QPushButton *Verbinden = nullptr, *BtnHoofddir = nullptr, *OphalenBestand = nullptr, *ScriptUitvoeren = nullptr,
                *Verbreken = nullptr, *BtnRecycle = nullptr, *BtnView = nullptr, *BtnSluit = nullptr;
    QListWidget *Remote = nullptr;  // "Beschikbare online rapporten"
    QTreeView *Folders = nullptr;   // "Locatie (lokale computer)"
    QListWidget *Pending = nullptr; // "Nog te importeren rapporten"
    QLineEdit *ReportsFolder = nullptr;
    QCheckBox *Passive = nullptr;
    QProgressBar *Progress = nullptr;
    QLabel *StatusLine = nullptr;
    QString subdir;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Controller();
    void refreshPending();
    void status(const QString &text);
    std::optional<FtpAccount> account() const;
    QString pendingDescription() const;

    platform::Db &m_db;
    int m_company;
    std::optional<FtpAccount> m_account;
    QString m_localFolder;
    QStringList m_serverOrder; // the remote folder as the server listed it
    bool m_connected = false;
    QTimer *m_timer = nullptr;
    QFileSystemModel *m_folderModel = nullptr;
};

} // namespace webservices

extern QPointer<webservices::TFZorvanFTP> FZorvanFTP;
