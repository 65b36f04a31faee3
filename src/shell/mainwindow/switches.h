#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;
namespace platform::ui { class WebView; }

namespace shell {

// The parts of the main window that logging out and in switch.
struct MainWindowSwitches {
    QLabel *LaatsteBericht = nullptr;
    platform::ui::WebView *Startbrowser = nullptr;
    QToolBar *Hoofdschermknoppenbalk = nullptr;
    QPlainTextEdit *myLog = nullptr;
    QList<QAction *> beheerActions;   // actConstanten, actKwaliteitsnormen, actBedrijf, Portaalinstellingen1
    QAction *actSysteemscripts = nullptr;
    QMenu *Beheer = nullptr;
    QList<QMenu *> mainMenus;          // "&Stamgegevens" ... "&Verhuur"
    QMenu *Datacommunicatie = nullptr;
};
void Uitschakelen(const MainWindowSwitches &w);
void Inschakelen(const MainWindowSwitches &w, bool ingelogd);

// Shows generated HTML in an embedded browser.
void loadStringHtml(platform::ui::WebView *WebBrowser, const QString &HTMLCode);

// Prints the lines on the default printer in one job.
void PrintTStrings(const QStringList &Lst);

} // namespace shell
