#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QCalendarWidget;
namespace platform { class DockButtons; }
namespace platform::ui { class WebView; }

namespace shell::admin {

// The addresses of the start page's buttons on the update server `base`: the helpdesk
// pages carry the installation id and the program version.
QString startPageUrl(const QString &base, const QString &yosid, const QString &version);
QString helpdeskCentreUrl(const QString &base, const QString &yosid, const QString &version);
QString latestUpdatesUrl(const QString &base);
QString videoChannelUrl(const QString &base);

// "Startpagina": the helpdesk pages in a browser.
class TFStartpagina final : public QWidget {
    Q_OBJECT
public:
    TFStartpagina(const QString &base, const QString &yosid, const QString &version,
                  QWidget *parent = nullptr);
    platform::ui::WebView *WebBrowser = nullptr;
    void navigate(const QString &url);
    // "Koppelen" docks the window through this.
    void setDocking(std::function<void(QWidget *)> dock);

private:
    platform::DockButtons *m_docking = nullptr;
};

// "Plugin": month calendars; a chosen day is shown in a message.
class TFKavriPlugin final : public QWidget {
    Q_OBJECT
public:
    explicit TFKavriPlugin(QWidget *parent = nullptr);
    QCalendarWidget *Kalender = nullptr;
};

} // namespace shell::admin

extern QPointer<shell::admin::TFStartpagina> FStartpagina;
extern QPointer<shell::admin::TFKavriPlugin> FKavriPlugin;
