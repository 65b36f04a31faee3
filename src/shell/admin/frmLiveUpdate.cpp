#include "frmLiveUpdate.h"

#include <shell/host/commands.h>
#include <shell/host/host.h>
#include <shell/host/session.h>
#include <shell/schema.h>

#include <platform/prompts.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <platform/ui/webview.h>

namespace shell::admin {

namespace {

const char *kDescriptionPath = "/liveupdate/ZRKMSP4/Updates.txt";
const char *kLatestPath = "/liveupdate/ZRKMSP4/KavriZorvan.txt";

QString server()
{
    return session().settings().text(QStringLiteral("UpdateServer")).trimmed();
}
UpdateProxy proxy()
{
    const WorkstationSettings &s = session().settings();
    return {s.text(QStringLiteral("UpdateProxy")).trimmed(), s.text(QStringLiteral("UpdateProxyPoort")).trimmed()};
}
QString serverUrl(const char *path)
{
    QString base = server();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QLatin1String(path);
}

QString hms(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TBrixAppUpdateNotifyBox::TBrixAppUpdateNotifyBox(const UpdateDescription &d, QWidget *parent)
    : QDialog(parent), description(d)
{
    setObjectName(QStringLiteral("BrixAppUpdateNotifyBox"));
    setWindowTitle(QStringLiteral("Er is een nieuwe versie van de software beschikbaar"));
    resize(640, 420);
    auto *layout = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    layout->addWidget(Memo, 1);
    auto *buttons = new QHBoxLayout;
    BtnDownload = new QPushButton(QStringLiteral("Download en installeer de update"), this);
    BtnInfo = new QPushButton(QStringLiteral("Extra download informatie"), this);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    buttons->addWidget(BtnDownload);
    buttons->addWidget(BtnInfo);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    BtnDownload->setEnabled(!d.DownloadFileURL.isEmpty());
    connect(BtnDownload, &QPushButton::clicked, this, &TBrixAppUpdateNotifyBox::Download);
    connect(BtnInfo, &QPushButton::clicked, this, [this] {
        if (isAllowedUpdateUrl(QUrl(description.UpdatePageURL)))
            QDesktopServices::openUrl(QUrl(description.UpdatePageURL));
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TBrixAppUpdateNotifyBox::Download()
{
    TBrixAppUpdateDownloadBox box(parentWidget());
    hide();
    box.Bestand->setText(ExtractURLName(description.DownloadFileURL));
    box.show();
    const Downloaded result = downloadUpdate(
        description, downloadFolder, proxy(),
        [&box](qint64 received, qint64 total) { return box.progress(received, total); },
        [&box](const QString &status) {
            box.Status->setText(status);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    box.close();
    switch (result.status) {
    case Downloaded::Done: {
        platform::information(parentWidget(), QStringLiteral("Kavri Zorvan® LiveUpdate gaat nu starten"));
        // The updater replaces the program once it has ended; an updater that cannot start
        // leaves the program running, with the downloaded file kept for another try.
        const QString refused = startUpdater(updaterFolder, result.file);
        if (!refused.isEmpty()) {
            platform::error(parentWidget(), refused);
            break;
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        break;
    }
    case Downloaded::Damaged:
        platform::error(parentWidget(), QStringLiteral("De download is beschadigd."));
        break;
    case Downloaded::Cancelled:
        platform::error(parentWidget(), QStringLiteral("De software update werd afgebroken."));
        break;
    case Downloaded::NoHash:
        platform::error(parentWidget(),
                        QStringLiteral("De update heeft geen controlegetal (SHA-256, SHA-1 of MD5) en wordt niet "
                                       "geïnstalleerd."));
        break;
    case Downloaded::NoSize:
        // Nothing is downloaded, and the user is told so rather than left waiting.
        platform::error(parentWidget(), kNoFileSize);
        break;
    case Downloaded::BadName:
        platform::error(parentWidget(), QStringLiteral("Mislukt: ") + description.DownloadFileURL);
        break;
    case Downloaded::Failed: platform::error(parentWidget(), result.error); break;
    }
    accept();
}

TBrixAppUpdateDownloadBox::TBrixAppUpdateDownloadBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BrixAppUpdateDownloadBox"));
    setWindowTitle(QStringLiteral("Download nieuwe versie"));
    auto *grid = new QGridLayout(this);
    int row = 0;
    const auto line = [&](const QString &caption) {
        auto *value = new QLabel(this);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(value, row++, 1);
        return value;
    };
    Bestand = line(QStringLiteral("Bestand:"));
    Status = line(QStringLiteral("Status :"));
    Overdracht = line(QStringLiteral("Overdracht :"));
    Snelheid = line(QStringLiteral("Snelheid:"));
    Verstreken = line(QStringLiteral("Verstreken tijd :"));
    Resterend = line(QStringLiteral("Resterende tijd :"));
    Voortgang = new QProgressBar(this);
    grid->addWidget(Voortgang, row++, 0, 1, 2);
    BtnAfbreken = new QPushButton(QStringLiteral("AFBREKEN"), this);
    grid->addWidget(BtnAfbreken, row, 1, Qt::AlignRight);
    connect(BtnAfbreken, &QPushButton::clicked, this, [this] {
        if (platform::askYesNo(this, QStringLiteral("Deze software update afbreken?"))) {
            cancelled = true;
            BtnAfbreken->setEnabled(false);
        }
    });
    m_started = QDateTime::currentMSecsSinceEpoch();
}

bool TBrixAppUpdateDownloadBox::progress(qint64 received, qint64 total)
{
    const qint64 elapsed = std::max<qint64>(1, (QDateTime::currentMSecsSinceEpoch() - m_started) / 1000);
    Voortgang->setMaximum(int(std::min<qint64>(total, INT_MAX)));
    Voortgang->setValue(int(std::min<qint64>(received, INT_MAX)));
    Overdracht->setText(QStringLiteral("%1 of %2 (%3%)")
                            .arg(FormatFileSize(received), FormatFileSize(total))
                            .arg(total > 0 ? received * 100 / total : 0));
    Snelheid->setText(FormatFileSize(received / elapsed) + QStringLiteral("/sec"));
    Verstreken->setText(hms(elapsed));
    if (received > 0)
        Resterend->setText(hms((total - received) * elapsed / received));
    return !cancelled;
}

bool Execute(QWidget *parent, const QString &runningVersion, const QString &sqlVersion, bool NoMessageDlg)
{
    UpdateDescription d;
    QString failure;
    if (server().isEmpty()) {
        failure = QStringLiteral("Mislukt: geen live update server ingesteld");
    } else {
        const Fetched text = fetchUpdateText(serverUrl(kDescriptionPath), proxy());
        if (text.ok)
            d = parseUpdateDescription(text.body, QStringLiteral("KavriZorvan"));
        else
            failure = text.error;
    }
    if (d.UpdatePageURL.isEmpty() && !server().isEmpty())
        d.UpdatePageURL = serverUrl(kLatestPath);
    TBrixAppUpdateNotifyBox notice(d, parent);
    notice.downloadFolder = QDir(session().programFolder()).filePath(QStringLiteral("TempDownloads"));
    notice.updaterFolder = QCoreApplication::applicationDirPath();
    if (!failure.isEmpty())
        notice.Memo->setPlainText(failure);
    if (!d.ReadmeFileURL.isEmpty()) {
        const Fetched readme = fetchUpdateText(d.ReadmeFileURL, proxy());
        if (readme.ok)
            notice.Memo->setPlainText(QString::fromUtf8(readme.body));
    }
    switch (judgeUpdate(d, runningVersion, sqlVersion)) {
    case Offer::NeedsScripts:
        platform::showMessage(parent, {platform::MessageKind::Warning,
                                       QStringLiteral("SQL scripts controle is mislukt"),
                                       scriptsWarning(d.SQLVersion)});
        return true;
    case Offer::Available: notice.exec(); return true;
    case Offer::NoNewVersion: break;
    }
    if (!NoMessageDlg) {
        if (!failure.isEmpty())
            platform::error(parent, failure);
        else if (!d.Version.isEmpty() || d.UpdatePageURL.isEmpty())
            platform::information(parent, QStringLiteral("Er is geen nieuwe versie beschikbaar."));
        else if (platform::askYesNo(
                     parent, QStringLiteral(
                                 "Er is geen nieuwe versie beschikbaar.\nWenst u de website te openen?")) &&
                 isAllowedUpdateUrl(QUrl(d.UpdatePageURL)))
            QDesktopServices::openUrl(QUrl(d.UpdatePageURL));
    }
    return false;
}

void actLiveUpdateExecute(ModuleContext &c)
{
    // A copy of the program file under Backups, as a way back.
    const QString program = QCoreApplication::applicationFilePath();
    const QString backups = QDir(c.session.programFolder()).filePath(QStringLiteral("Backups"));
    if (QDir().mkpath(backups) && !program.isEmpty()) {
        const QString copy = QDir(backups).filePath(QFileInfo(program).fileName());
        QFile::remove(copy);
        QFile::copy(program, copy);
    }
    c.host.closeOtherForms();
    if (c.session.loggedIn())
        c.host.StatusMeldingen(4002, QStringLiteral("LiveUpdate procedure werd gestart op ") +
                                         QSysInfo::machineHostName());
    const std::optional<QString> recorded =
        c.session.connected() ? recordedDatabaseVersion(c.db()) : std::optional<QString>();
    Execute(c.parent, QCoreApplication::applicationVersion(), recorded.value_or(QString()));
}

void Laatsteupdates2Click(ModuleContext &c)
{
    if (server().isEmpty() || !isAllowedUpdateUrl(QUrl(serverUrl(kLatestPath))))
        return void(platform::error(c.parent, QStringLiteral("Mislukt: geen live update server ingesteld")));
    QDialog window(c.parent);
    window.setObjectName(QStringLiteral("FLaatsteUpdates"));
    window.setWindowTitle(QStringLiteral("Laatste updates"));
    window.resize(800, 600);
    auto *layout = new QVBoxLayout(&window);
    auto *browser = new platform::ui::WebView(&window);
    layout->addWidget(browser, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), &window);
    layout->addWidget(close, 0, Qt::AlignRight);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    browser->setUrl(QUrl(serverUrl(kLatestPath)));
    window.exec();
}

} // namespace shell::admin
