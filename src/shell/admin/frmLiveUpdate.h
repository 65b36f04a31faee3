#pragma once

#include "liveupdate.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace shell {
struct ModuleContext;
}

namespace shell::admin {

// "Er is een nieuwe versie van de software beschikbaar": the release notes and the download.
class TBrixAppUpdateNotifyBox final : public QDialog {
    Q_OBJECT
public:
    TBrixAppUpdateNotifyBox(const UpdateDescription &description, QWidget *parent = nullptr);
    QPlainTextEdit *Memo = nullptr;
    QPushButton *BtnDownload = nullptr;
    QPushButton *BtnInfo = nullptr;
    UpdateDescription description;
    QString downloadFolder;
    QString updaterFolder; // where the updater lies: beside the program
    void Download();
};

// "Download nieuwe versie": the transfer with its progress, speed and time left.
class TBrixAppUpdateDownloadBox final : public QDialog {
    Q_OBJECT
public:
    explicit TBrixAppUpdateDownloadBox(QWidget *parent = nullptr);
    QLabel *Bestand = nullptr, *Status = nullptr, *Overdracht = nullptr, *Snelheid = nullptr,
           *Verstreken = nullptr, *Resterend = nullptr;
    QProgressBar *Voortgang = nullptr;
    QPushButton *BtnAfbreken = nullptr;
    // The download's progress; false once the user cancelled.
    bool progress(qint64 received, qint64 total);
    bool cancelled = false;

private:
    qint64 m_started = 0;
};

// The command "Live Update": checks the update server and offers a newer version.
// True when a newer version is offered.
bool Execute(QWidget *parent, const QString &runningVersion, const QString &sqlVersion,
             bool NoMessageDlg = false);
void actLiveUpdateExecute(ModuleContext &c);
// "Laatste updates": the update server's page of the latest updates.
void Laatsteupdates2Click(ModuleContext &c);

} // namespace shell::admin
