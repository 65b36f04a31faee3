#include "frmStartpagina.h"

#include "liveupdate.h"

#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <platform/ui/webview.h>

QPointer<shell::admin::TFStartpagina> FStartpagina;
QPointer<shell::admin::TFKavriPlugin> FKavriPlugin;

namespace shell::admin {

namespace {

QString page(QString base, const char *path)
{
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QLatin1String(path);
}

QString withInstallation(const QString &url, const QString &yosid, const QString &version)
{
    QUrl u(url);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("yosid"), yosid);
    q.addQueryItem(QStringLiteral("version"), version);
    u.setQuery(q);
    return u.toString();
}

} // namespace

QString startPageUrl(const QString &base, const QString &yosid, const QString &version)
{
    return withInstallation(page(base, "/helpdesk/start.html"), yosid, version);
}
QString helpdeskCentreUrl(const QString &base, const QString &yosid, const QString &version)
{
    return withInstallation(page(base, "/helpdesk/centrum.html"), yosid, version);
}
QString latestUpdatesUrl(const QString &base)
{
    return page(base, "/liveupdate/ZRKMSP4/KavriZorvan.txt");
}
QString videoChannelUrl(const QString &base)
{
    return page(base, "/video/");
}

TFStartpagina::TFStartpagina(const QString &base, const QString &yosid, const QString &version,
                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FStartpagina"));
    setWindowTitle(QStringLiteral("Startpagina"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto button = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
    };
    button(QStringLiteral("Helpdeskcenter"), QString(),
           [this, base, yosid, version] { navigate(helpdeskCentreUrl(base, yosid, version)); });
    button(QStringLiteral("Kavri Update"), QStringLiteral("Informatie vernieuwen"),
           [this, base] { navigate(latestUpdatesUrl(base)); });
    button(QStringLiteral("Youtube kanaal"), QString(), [this, base] { navigate(videoChannelUrl(base)); });
    tools->addStretch(1);
    m_docking = new platform::DockButtons(this, {});
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    button(QStringLiteral("Sluiten"), QString(), [this] { close(); });
    layout->addLayout(tools);
    WebBrowser = new platform::ui::WebView(this);
    layout->addWidget(WebBrowser, 1);
    FStartpagina = this;
    navigate(startPageUrl(base, yosid, version));
}

void TFStartpagina::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFStartpagina::navigate(const QString &url)
{
    // Only the update server's own pages, over https (or on this machine).
    if (isAllowedUpdateUrl(QUrl(url)))
        WebBrowser->setUrl(QUrl(url));
    else
        WebBrowser->setHtml(
            QStringLiteral("<p>Geen live update server ingesteld (Instellingen, Systeemtaken).</p>"));
}

TFKavriPlugin::TFKavriPlugin(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FKavriPlugin"));
    setWindowTitle(QStringLiteral("Plugin"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    Kalender = new QCalendarWidget(this);
    Kalender->setToolTip(QStringLiteral("Vorige maand / Volgend jaar"));
    layout->addWidget(Kalender);
    connect(Kalender, &QCalendarWidget::clicked, this, [this](const QDate &day) {
        platform::information(this, QLocale::system().toString(day.startOfDay(), QLocale::ShortFormat));
    });
    FKavriPlugin = this;
}

} // namespace shell::admin
