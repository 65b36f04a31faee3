#include "frmRouteOptimalisering.h"

#include <shell/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dispatch {

namespace {

QString kmText(double km)
{
    return QLocale(QLocale::Dutch).toString(km, 'f', 2);
}

QString minutesText(double minutes)
{
    return QLocale(QLocale::Dutch).toString(std::round(minutes), 'f', 0);
}

double numberOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QLineEdit *readOnly(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    return e;
}

} // namespace

TFRouteOptimalisering::TFRouteOptimalisering(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRouteOptimalisering"));
    setWindowTitle(QStringLiteral("Optimaliseren route"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *root = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    tabs->setTabPosition(QTabWidget::South);
    WebBrowser1 = new platform::ui::MapPage(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setMinimumSize(780, 480);
    tabs->addTab(WebBrowser1, QStringLiteral("Overzicht"));

    auto *details = new QWidget;
    auto *grid = new QGridLayout(details);
    grid->addWidget(new QLabel(QStringLiteral("Volgorde route:")), 0, 0);
    WayPointOrder = new QLabel(details);
    WayPointOrder->setObjectName(QStringLiteral("WayPointOrder"));
    grid->addWidget(WayPointOrder, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("KM")), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Reistijd")), 1, 2);
    for (int k = 0; k < 20; ++k) {
        grid->addWidget(new QLabel(QStringLiteral("Onderdeel %1:").arg(k + 1)), k + 2, 0);
        km[k] = readOnly(details);
        km[k]->setObjectName(QStringLiteral("RzNumericEdit%1").arg(2 * k + 1));
        minuten[k] = readOnly(details);
        minuten[k]->setObjectName(QStringLiteral("RzNumericEdit%1").arg(2 * k + 2));
        tijd[k] = new QTimeEdit(details);
        tijd[k]->setObjectName(QStringLiteral("RzDateTimeEdit%1").arg(k + 1));
        tijd[k]->setReadOnly(true);
        tijd[k]->setDisplayFormat(QStringLiteral("HH:mm"));
        grid->addWidget(km[k], k + 2, 1);
        grid->addWidget(minuten[k], k + 2, 2);
        grid->addWidget(tijd[k], k + 2, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Aanvang:")), 22, 0);
    Aanvang = new QTimeEdit(details);
    Aanvang->setObjectName(QStringLiteral("Aanvang"));
    Aanvang->setDisplayFormat(QStringLiteral("HH:mm"));
    // 00:00 stands for "not filled in".
    Aanvang->setSpecialValueText(QStringLiteral(" "));
    grid->addWidget(Aanvang, 22, 1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(details);
    scroll->setWidgetResizable(true);
    tabs->addTab(scroll, QStringLiteral("Details"));
    Traject = new QPlainTextEdit(this);
    Traject->setObjectName(QStringLiteral("Traject"));
    Traject->setReadOnly(true);
    tabs->addTab(Traject, QStringLiteral("Traject"));
    root->addWidget(tabs, 1);

    auto *panel = new QHBoxLayout;
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *totals = new QHBoxLayout(Panel1);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->addWidget(new QLabel(QStringLiteral("Aantal kilometers:"), Panel1));
    TotaalKM = readOnly(Panel1);
    TotaalKM->setObjectName(QStringLiteral("TotaalKM"));
    totals->addWidget(TotaalKM);
    totals->addWidget(new QLabel(QStringLiteral("Aantal minuten:"), Panel1));
    TotaalMinuten = readOnly(Panel1);
    TotaalMinuten->setObjectName(QStringLiteral("TotaalMinuten"));
    totals->addWidget(TotaalMinuten);
    Statuslabel = new QLabel(Panel1);
    Statuslabel->setObjectName(QStringLiteral("Statuslabel"));
    totals->addWidget(Statuslabel, 1);
    panel->addWidget(Panel1, 1);
    BtnPrint = new QPushButton(QStringLiteral("Afdrukken"), this);
    BtnPrint->setToolTip(QStringLiteral("Afdrukken van de kaart"));
    BtnPost = new QPushButton(QStringLiteral("Gegevens opslaan"), this);
    BtnPost->setObjectName(QStringLiteral("BtnPost"));
    BtnPost->setToolTip(QStringLiteral("Gegevens opslaan in de database"));
    BtnPost->setEnabled(false);
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setObjectName(QStringLiteral("BtnSluit"));
    BtnSluit->setToolTip(QStringLiteral("Sluit venster"));
    for (QPushButton *b : {BtnPrint, BtnPost, BtnSluit})
        panel->addWidget(b);
    root->addLayout(panel);

    connect(BtnPost, &QPushButton::clicked, this, [this] {
        Verwerken = true;
        accept();
    });
    connect(BtnSluit, &QPushButton::clicked, this, [this] {
        Verwerken = false;
        reject();
    });
    connect(BtnPrint, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            WebBrowser1->print(&printer);
    });
    CheckTimer = new QTimer(this);
    CheckTimer->setInterval(5000);
    CheckTimer->setSingleShot(true);
    connect(CheckTimer, &QTimer::timeout, this, &TFRouteOptimalisering::CheckTimerTimer);
}

void TFRouteOptimalisering::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CheckTimer->start();
}

void TFRouteOptimalisering::viewOnly()
{
    tabs->setTabVisible(1, false);
    tabs->setTabVisible(2, false);
    Panel1->hide();
    BtnPost->hide();
}

void TFRouteOptimalisering::showRoute(const QList<platform::ui::MapMarker> &stops, const platform::ui::MapLine &line,
                                      const QString &block)
{
    WebBrowser1->addMarkers(stops);
    WebBrowser1->addLine(line);
    WebBrowser1->fitBounds();
    // The block stays out of sight in the page, as the map service's answer would.
    if (!block.isEmpty())
        WebBrowser1->evaluate(platform::ui::jsCall(
            QStringLiteral("(function (t) { var d = document.createElement('div'); d.id = 'resultaat';"
                           " d.style.display = 'none'; d.textContent = t; document.body.appendChild(d); })"),
            {block}));
}

void TFRouteOptimalisering::CheckTimerTimer()
{
    WebBrowser1->evaluate(QStringLiteral("document.body ? document.body.textContent : ''"), [this](const QVariant &text) {
        if (!readResult(text.toString()))
            return CheckTimer->start();
        // The week optimisation saves every computed route without asking.
        if (shell::session().handOver.isWeekoptimalisatie && BtnPost->isEnabled())
            BtnPost->click();
    });
}

bool TFRouteOptimalisering::readResult(const QString &text)
{
    using routes::ReadBracketTag;
    const QString status = ReadBracketTag(text, QStringLiteral("STATUS"));
    const QString metres = ReadBracketTag(text, QStringLiteral("TOTAAL_METERS"));
    // No distance yet: nothing is shown and the page is read again.
    if (metres.isEmpty() || metres.compare(QLatin1String("0")) <= 0)
        return false;
    TotaalKM->setText(kmText(numberOf(metres) / 1000));
    const double totalMinutes = numberOf(ReadBracketTag(text, QStringLiteral("TOTAAL_MINUTEN"))) / 60;
    TotaalMinuten->setText(minutesText(totalMinutes));
    static const QHash<QString, QString> statusTexts{
        {"OK", "Berekening met succes uitgevoerd"},
        {"NOT_FOUND", "Een of meerdere adressen niet gevonden"},
        {"ZERO_RESULTS", "Geen berekening mogelijk voor deze route"},
        {"MAX_WAYPOINTS_EXCEEDED", "Maximum aantal tussenpunten werd bereikt"},
        {"INVALID_REQUEST", "De aanroep naar de server was foutief"},
        {"OVER_QUERY_LIMIT", "Maximum aantal opvragingen per periode bereikt"},
        {"REQUEST_DENIED", "De aanvraag om te berekenen werd geweigerd door de server"},
        {"UNKNOWN_ERROR", "Er is een onbekende fout opgetreden op de server"}};
    Statuslabel->setText(statusTexts.value(status));
    if (status == QLatin1String("OK"))
        BtnPost->setEnabled(true);
    const QString orderText = ReadBracketTag(text, QStringLiteral("WAYPOINTORDER"));
    WayPointOrder->setText(orderText);
    const QStringList orderList = orderText.split(u',');

    auto legKm = [&](int i) { return numberOf(ReadBracketTag(text, QStringLiteral("METERS_%1").arg(i))) / 1000; };
    auto legMinutes = [&](int i) { return numberOf(ReadBracketTag(text, QStringLiteral("SECONDEN_%1").arg(i))) / 60; };
    Traject->clear();
    for (int i = 1; i <= 20; ++i) {
        const QString start = ReadBracketTag(text, QStringLiteral("START_%1").arg(i));
        if (i > 1 && start.isEmpty())
            continue;
        const QString first = i == 1 ? QStringLiteral("Vertrek vanaf ")
                                     : (Richting == 1 ? QStringLiteral("Instapper op ") : QStringLiteral("Uitstapper op "));
        Traject->appendPlainText(first + start);
        Traject->appendPlainText(QStringLiteral("Reis verder naar ") + ReadBracketTag(text, QStringLiteral("EINDE_%1").arg(i)));
        Traject->appendPlainText(QStringLiteral("Afstand ") + kmText(legKm(i)) + QStringLiteral(" km."));
        Traject->appendPlainText(QStringLiteral("Reistijd ") + minutesText(legMinutes(i)) + QStringLiteral(" minuten"));
        Traject->appendPlainText(QString());
    }

    auto setRow = [&](int k, double kmValue, double minutesValue) {
        m_km[k - 1] = kmValue;
        m_minutes[k - 1] = minutesValue;
        km[k - 1]->setText(kmText(kmValue));
        minuten[k - 1]->setText(minutesText(minutesValue));
    };
    setRow(1, legKm(1), legMinutes(1));
    bool timed = false;
    for (const QString &entry : orderList) {
        const int e = entry.trimmed().toInt();
        if (e <= 0)
            continue;
        if (e <= 19)
            setRow(e + 1, legKm(e + 1), legMinutes(e + 1));
        timed = true;
    }
    const QTime start = Aanvang->time();
    if (timed && start != Aanvang->minimumTime()) {
        QTime t = Richting == 1 ? start.addSecs(-60 * int(totalMinutes)) : start.addSecs(60 * int(m_minutes[0]));
        tijd[0]->setTime(t);
        for (int k = 2; k <= 20; ++k) {
            t = t.addSecs(60 * int(Richting == 1 ? m_minutes[k - 2] : m_minutes[k - 1]));
            tijd[k - 1]->setTime(t);
        }
    }
    return status == QLatin1String("OK");
}

QStringList TFRouteOptimalisering::order() const
{
    QStringList out;
    for (const QString &e : WayPointOrder->text().split(u',', Qt::SkipEmptyParts))
        out << e.trimmed();
    return out;
}

QList<routes::Leg> TFRouteOptimalisering::rows() const
{
    QList<routes::Leg> out;
    for (int k = 0; k < 20; ++k)
        out.append({m_km[k], int(m_minutes[k])});
    return out;
}

} // namespace dispatch
