#include "switches.h"

#include <shell/company/sharedchecks.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QToolBar>
#include <QUrl>
#include <platform/ui/webview.h>

namespace shell {

void Uitschakelen(const MainWindowSwitches &w)
{
    if (w.LaatsteBericht)
        w.LaatsteBericht->clear();
    if (w.Startbrowser)
        w.Startbrowser->setUrl(QUrl(QStringLiteral("about:blank")));
    if (w.Hoofdschermknoppenbalk)
        w.Hoofdschermknoppenbalk->hide();
    if (w.myLog)
        w.myLog->clear();
    for (QAction *a : w.beheerActions)
        if (a)
            a->setEnabled(false);
    if (w.actSysteemscripts)
        w.actSysteemscripts->setEnabled(false);
    // Through the menu's item, so the rights can give it back to the user who may manage the
    // software.
    if (w.Beheer) {
        w.Beheer->menuAction()->setEnabled(false);
        w.Beheer->menuAction()->setVisible(false);
    }
}

void Inschakelen(const MainWindowSwitches &w, bool ingelogd)
{
    if (!ingelogd)
        return;
    for (QMenu *m : w.mainMenus)
        if (m)
            m->menuAction()->setVisible(true);
    if (w.Datacommunicatie)
        w.Datacommunicatie->setEnabled(true);
    for (QAction *a : w.beheerActions)
        if (a)
            a->setEnabled(true);
    if (w.myLog)
        w.myLog->clear();
    QCoreApplication::processEvents();
}

void loadStringHtml(platform::ui::WebView *WebBrowser, const QString &HTMLCode)
{
    if (!WebBrowser)
        return;
    WebBrowser->setHtml(HTMLCode);
}

void PrintTStrings(const QStringList &Lst)
{
    QPrinter printer;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const int height = painter.fontMetrics().height();
    const QList<PrintedLine> layout = printLayout(int(Lst.size()), height, printer.pageLayout().paintRectPixels(printer.resolution()).height());
    int page = 0;
    for (qsizetype i = 0; i < Lst.size(); ++i) {
        if (layout[i].page != page) {
            printer.newPage();
            page = layout[i].page;
        }
        painter.drawText(0, layout[i].y + painter.fontMetrics().ascent(), Lst[i]);
    }
    painter.end();
}

} // namespace shell
