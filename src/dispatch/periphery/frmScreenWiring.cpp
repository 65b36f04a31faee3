// The periphery's commands on a dispatch screen: the communication menu of the ride list, the
// data-communication menu, the chat strip, the route grid's sub-contractor items, the side
// buttons, and the windows around the current ride and vehicle.
#include "frmFlows.h"
#include "frmOverzichten.h"
#include "prints.h"
#include "frmScreenWiring.h"
#include "services.h"

#include <dispatch/assign/screencommands.h>
#include <dispatch/frmRittenscherm.h>
#include <dispatch/services.h>
#include <messaging/services.h>
#include <shell/host/docking.h>
#include <shell/services.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>

namespace dispatch {

namespace {

int rideId(TFRittenscherm *s)
{
    const std::optional<RowData> r = s->currentRide();
    return r ? r->integer(QStringLiteral("pla_id")) : 0;
}

// The row of the search results the user is on.
std::optional<RowData> searchRow(TFRittenscherm *s)
{
    const QModelIndex i = s->DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= s->searchResults->rowCount())
        return std::nullopt;
    return s->searchResults->row(i.row());
}

// Runs a command on the current ride, with the application's handling of failures.
std::function<void()> onRide(TFRittenscherm *s, std::function<void(int)> work)
{
    return [s, work] {
        guarded([s, work] {
            if (const int ride = rideId(s))
                work(ride);
        });
    };
}

QAction *item(QMenu *menu, const QString &caption, const QString &hint, std::function<void()> work)
{
    QAction *a = menu->addAction(caption);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    QObject::connect(a, &QAction::triggered, menu, [work] { work(); });
    return a;
}

// Triggers an action of the main window by its name; says so when the main window lacks it.
void mainAction(QWidget *parent, const char *name, const QString &what)
{
    QWidget *main = shell::host().mainWidget();
    QAction *a = main ? main->findChild<QAction *>(QLatin1String(name)) : nullptr;
    if (a)
        a->trigger();
    else
        platform::serviceNotAvailable(parent, what);
}

// A click on a label of the info panel runs the command.
class LabelClicks final : public QObject {
public:
    LabelClicks(QLabel *label, std::function<void()> work) : QObject(label), m_work(std::move(work))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            m_work();
        return false;
    }

private:
    std::function<void()> m_work;
};

QToolButton *sideButton(TFRittenscherm *s, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new QToolButton(s->SidePanel);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    auto *layout = static_cast<QBoxLayout *>(s->SidePanel->layout());
    layout->insertWidget(layout->count() - 1, b);
    return b;
}

// The link-app message to the customer of a ride (delay or not found), in the link-message
// dialog of the messaging part.
void linkMessage(QWidget *parent, int ride, int kind, bool destination)
{
    const QVariantMap r = readRide(shell::session().db(), shell::session().company(), ride);
    if (r.isEmpty())
        return;
    const QString receiver = shell::session().db().scalar(QStringLiteral("select rei_zorvanlink from reizigers where rei_id = :r"),
                                                          {{QStringLiteral(":r"), r.value(QStringLiteral("pla_reiziger"))}})
                                 .toString();
    auto part = [&r](const char *c) { return r.value(QLatin1String(c)).toString().toLower(); };
    const QString street = destination ? part("pla_besstraat") : part("pla_ophstraat");
    const QString number = destination ? part("pla_bestnummer") : part("pla_ophnummer");
    const QString city = destination ? part("pla_beststad") : part("pla_ophstad");
    QVariantMap message{{QStringLiteral("Bestemming"), receiver}, {QStringLiteral("Actie"), 1}, {QStringLiteral("MessageKind"), kind},
                        {QStringLiteral("Silent"), true}};
    message.insert(QStringLiteral("Latitude"), r.value(destination ? QStringLiteral("pla_best_latitude") : QStringLiteral("pla_oph_latitude")));
    message.insert(QStringLiteral("Longitude"), r.value(destination ? QStringLiteral("pla_best_longitude") : QStringLiteral("pla_oph_longitude")));
    if (kind == 2) {
        message.insert(QStringLiteral("Subject"), QStringLiteral("Contact opnemen met centrale"));
        message.insert(QStringLiteral("Body"), QStringLiteral("Onze chauffeur heeft geen reiziger aangetroffen op de locatie ") + street
                                                   + QLatin1Char(' ') + number + QStringLiteral(" te ") + city
                                                   + QStringLiteral(", gelieve contact op te nemen met onze centrale."));
    } else {
        message.insert(QStringLiteral("Subject"), QStringLiteral("Vertraging aankomst wagen"));
        message.insert(QStringLiteral("Body"), QStringLiteral("Er is een vertraging van 10 minuten opgetreden onderweg naar de locatie ")
                                                   + street + QLatin1Char(' ') + number + QStringLiteral(" te ") + city + QLatin1Char('.'));
    }
    shell::openWindow(shell::WindowIds::ZorvanLinkBericht, QStringLiteral("Kavri Zorvan Link bericht"), parent, message);
}

// A ride or route of the search results, opened for change.
void openSearchResult(TFRittenscherm *s, const RowData &row)
{
    const int ride = row.integer(QStringLiteral("pla_id"));
    if (ride <= 0)
        return;
    const QVariantMap r = readRide(shell::session().db(), shell::session().company(), ride);
    if (r.isEmpty())
        return;   // removed meanwhile by another workstation
    const int route = r.value(QStringLiteral("pla_route")).toInt();
    if (route <= 0) {
        shell::session().handOver.isHistorieRit = false;
        shell::session().handOver.OvergenomenRit = 0;
        shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("ritaanvraag"), s, ride);
    } else {
        shell::openWindow(shell::WindowIds::RouteInformatie, QStringLiteral("route informatie"), s,
                          QVariantList{route, s->MinDatum, s->MaxDatum});
    }
    s->UpdateAgenda();
}

} // namespace

void wirePeriphery(TFRittenscherm &screen)
{
    TFRittenscherm *s = &screen;
    auto handle = [s](const char *name, std::function<void()> work) {
        s->setHandler(QString::fromLatin1(name), [work] { guarded(work); });
    };

    // ---- confirmations and the communication menu of the ride list ----
    handle("SMSbevestigingverzendennaarklant", onRide(s, [s](int r) { smsToCustomer(s, r); }));
    handle("Emailbevestigingnaarklantverzenden", onRide(s, [s](int r) { emailToCustomer(s, r); }));
    handle("Emailritopdrachtnaarchauffeurverzenden", onRide(s, [s](int r) { emailToDriver(s, r); }));
    handle("SMSverzendennaarchauffeur", [s] {
        if (const auto row = searchRow(s))
            smsToDriver(s, row->integer(QStringLiteral("pla_id")));
    });
    handle("Chatberichtnaarwagen", [s] {
        if (const auto row = searchRow(s))
            shell::openWindow(shell::WindowIds::Chatbericht, QStringLiteral("chatbericht"), s,
                              QVariantList{row->integer(QStringLiteral("pla_planning")),
                                           QStringLiteral("Opgelet rit %1 passagier - %2")
                                               .arg(row->integer(QStringLiteral("pla_id")))
                                               .arg(row->text(QStringLiteral("pla_naam_reiziger")))});
    });
    QMenu *communication = s->findChild<QMenu *>(QStringLiteral("Communicatie1"));
    communication->setToolTipsVisible(true);
    communication->addAction(s->action(QStringLiteral("SMSbevestigingverzendennaarklant")));
    QAction *smsDriver = item(communication, QStringLiteral("SMS verzenden naar chauffeur"), {},
                              onRide(s, [s](int r) { smsToDriver(s, r); }));
    smsDriver->setObjectName(QStringLiteral("SMSverzendennaarchauffeur1"));
    communication->addAction(s->action(QStringLiteral("Emailbevestigingnaarklantverzenden")));
    communication->addAction(s->action(QStringLiteral("Emailritopdrachtnaarchauffeurverzenden")));
    communication->addSeparator();
    item(communication, QStringLiteral("Ziek melden van een personeelslid"), {}, [s] { guarded([s] { reportSickness(s, true); }); });
    item(communication, QStringLiteral("Beter melden van een personeelslid"), {}, [s] { guarded([s] { reportSickness(s, false); }); });
    communication->addSeparator();
    auto call = onRide(s, [s](int r) {
        const QVariantMap ride = readRide(shell::session().db(), shell::session().company(), r);
        messaging::callViaSkype(s, ride.value(QStringLiteral("pla_telefoon")).toString(), r);
    });
    item(communication, QStringLiteral("Bellen naar de klant via Skype API"), {}, call);
    auto calendar = onRide(s, [s](int r) { createCalendarItem(s, r); });
    item(communication, QStringLiteral("Maak Outlook agenda item aan"), QStringLiteral("Maak een Outlook agenda item aan van deze ritopdracht"),
         calendar);
    handle("Outlook", calendar);
    communication->addSeparator();
    item(communication, QStringLiteral("Wijzigen bij onderaannemer (RBS)"), {},
         onRide(s, [s](int r) { notifySubcontractorAsked(s, r, false); }));
    item(communication, QStringLiteral("Verwijderen bij onderaannemer (RBS)"), {},
         onRide(s, [s](int r) { notifySubcontractorAsked(s, r, true); }));

    // ---- info panel: the clickable phone and numbers, and the map pictures ----
    for (const char *name : {"pla_telefoon", "pla_extern_ritnummer"})
        if (auto *l = s->findChild<QLabel *>(QLatin1String(name))) {
            l->setToolTip(QStringLiteral("Klant bellen via Skype API"));
            new LabelClicks(l, call);
        }

    for (const auto &[name, view, hint] : {std::tuple{"info_oph", RideMap::Pickup, "Zoeken ophaaladres"},
                                           std::tuple{"info_best", RideMap::Destination, "Zoeken bestemming"}})
        if (auto *l = s->findChild<QLabel *>(QLatin1String(name))) {
            l->setToolTip(QString::fromUtf8(hint));
            const RideMap v = view;
            new LabelClicks(l, onRide(s, [s, v](int r) { showRideMap(s, r, v); }));
        }
    if (auto *oph = s->findChild<QLabel *>(QStringLiteral("info_oph")); oph && oph->parentWidget())
        if (auto *form = qobject_cast<QFormLayout *>(oph->parentWidget()->layout())) {
            auto *row = new QWidget(oph->parentWidget());
            auto *buttons = new QHBoxLayout(row);
            buttons->setContentsMargins(0, 0, 0, 0);
            auto mapButton = [&](const char *name, const QString &caption, RideMap view) {
                auto *b = new QToolButton(row);
                b->setObjectName(QLatin1String(name));
                b->setText(caption);
                b->setToolTip(caption);
                QObject::connect(b, &QToolButton::clicked, s, onRide(s, [s, view](int r) { showRideMap(s, r, view); }));
                buttons->addWidget(b);
                return b;
            };
            mapButton("Image2", QStringLiteral("Reistraject tonen"), RideMap::Route);
            // Traffic comes from the Bing services only.
            mapButton("VerkeersInformatie", QStringLiteral("Verkeersinformatie"), RideMap::Traffic)
                ->setVisible(shell::session().constants().integer(QStringLiteral("con_google_bing")) == 1);
            buttons->addStretch();
            form->addRow(QString(), row);
        }

    // ---- the data-communication menu ----
    if (auto *datacom = s->findChild<QMenu *>(QStringLiteral("PopupDatacom"))) {
        QHash<QString, QMenu *> submenus;
        for (const vehiclecomm::TerminalCommand &c : vehiclecomm::terminalCommands()) {
            QMenu *&sub = submenus[c.submenu];
            if (!sub)
                sub = datacom->addMenu(c.submenu);
            item(sub, c.item, {}, [s, c] { guarded([s, c] { terminalCommand(s, c); }); });
        }
        QMenu *phones = datacom->addMenu(QStringLiteral("iPhone / Android"));
        item(phones, QStringLiteral("Koppel chauffeur aan telefoon"), {}, [s] {
            shell::openWindow(shell::WindowIds::KoppelChauffeurAanTelefoon, QStringLiteral("koppelen chauffeur aan telefoon"), s);
        });
        item(phones, QStringLiteral("Koppel telefoon aan wagen"), {}, [s] {
            shell::openWindow(shell::WindowIds::KoppelTelefoonAanWagen, QStringLiteral("koppelen telefoon aan wagen"), s);
        });
        item(datacom, QStringLiteral("Activiteit verzenden"), {},
             [s] { mainAction(s, "actActiviteitVerzenden", QStringLiteral("activiteit verzenden")); });
        datacom->addSeparator();
        QAction *chat = item(datacom, QStringLiteral("Chatbericht"), QStringLiteral("Verzenden van een chatbericht"),
                             [s] { shell::openWindow(shell::WindowIds::Chatbericht, QStringLiteral("chatbericht"), s); });
        chat->setObjectName(QStringLiteral("Chatbericht1"));
        QObject::connect(sideButton(s, "SpeedButton7", QStringLiteral("Chat"), QStringLiteral("Chatbericht verzenden")),
                &QToolButton::clicked, chat, &QAction::trigger);
    }

    // ---- the chat strip ----
    handle("btnChatButton", [s] {
        auto *edit = s->ChatPanel->findChild<QLineEdit *>(QStringLiteral("edtChat"));
        const std::optional<RowData> v = s->currentVehicle();
        if (edit && sendChatLine(s, v ? v->integer(QStringLiteral("wag_id")) : 0, edit->text()))
            edit->clear();
    });

    // ---- the vehicle's terminal, position and sub-central transactions ----
    handle("Statusdataterminal", [s] {
        const std::optional<RowData> v = s->currentVehicle();
        shell::openWindow(shell::WindowIds::Statusdataterminal, QStringLiteral("status data terminal"), s,
                          v ? v->integer(QStringLiteral("wag_id")) : 0);
        if (s->myAgendaKnop != 0)
            s->UpdateAgenda();
        else
            s->UpdateWagens();
    });
    handle("Button2", [s] {
        if (const std::optional<RowData> v = s->currentVehicle())
            showVehiclePosition(s, v->integer(QStringLiteral("wag_kavri")));
    });
    handle("BtnSubcentraleTransacties", onRide(s, [s](int r) {
        shell::openWindow(shell::WindowIds::SubcentraleTransacties, QStringLiteral("status meldingen subcentrale"), s, r);
    }));

    // ---- the route grid: planning onto sub-contractors ----
    if (s->routeGrid) {
        s->routeGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto add = [s](const QString &caption, std::function<void()> work) {
            auto *a = new QAction(caption, s->routeGrid);
            QObject::connect(a, &QAction::triggered, s, [work] { guarded(work); });
            s->routeGrid->addAction(a);
        };
        add(QStringLiteral("Toekennen wagen en subcentrale (Mirelta)"), [s] {
            if (const int r = rideId(s)) {
                s->dbAgendaLocatie = r;
                if (planOnSubcontractorAsked(s, r))
                    s->UpdateAgenda();
            }
        });
        add(QStringLiteral("Toekennen wagen en subcentrale op basis van heenreis (Mirelta)"), [s] {
            if (const int r = rideId(s))
                planByOutboundRide(shell::session().db(), shell::session().company(), r);
            s->UpdateAgenda();
        });
        add(QStringLiteral("Toekennen wagen en subcentrale op basis heenreis voor huidige selectie (Mirelta)"), [s] {
            for (int row = 0; row < s->rides->rowCount(); ++row)
                planByOutboundRide(shell::session().db(), shell::session().company(),
                                   s->rides->row(row).integer(QStringLiteral("pla_id")));
            s->UpdateAgenda();
        });
    }

    // ---- the side buttons ----
    QObject::connect(sideButton(s, "SpeedSMSVerzenden", QStringLiteral("SMS"), QStringLiteral("Verzenden SMS bericht")),
            &QToolButton::clicked, smsDriver, &QAction::trigger);
    QObject::connect(sideButton(s, "SpeedButton5", QStringLiteral("Tel"), QStringLiteral("Telefoonlijst")), &QToolButton::clicked, s,
            [s] { mainAction(s, "actTelefoonboek", QStringLiteral("telefoonboek")); });
    auto *link = new QMenu(s);
    link->setObjectName(QStringLiteral("AdvPopupZorvanLink"));
    item(link, QStringLiteral("Vertraging melden naar ophaaladres"), {}, onRide(s, [s](int r) { linkMessage(s, r, 4, false); }));
    item(link, QStringLiteral("Vertraging melden naar de bestemming"), {}, onRide(s, [s](int r) { linkMessage(s, r, 4, true); }));
    item(link, QStringLiteral("Klant niet gevonden bij ophaaladres"),
         QStringLiteral("Klant niet gevonden bij ophaaladres verzenden via Kavri Zorvan Link netwerk"),
         onRide(s, [s](int r) { linkMessage(s, r, 2, false); }));
    QToolButton *linkButton = sideButton(s, "SpeedButton17", QStringLiteral("Link"),
                                         QStringLiteral("Bericht verzenden naar de klant via Kavri Zorvan Link"));
    QObject::connect(linkButton, &QToolButton::clicked, s, [link] { link->popup(QCursor::pos()); });
    linkButton->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(linkButton, &QWidget::customContextMenuRequested, s, [link] { link->popup(QCursor::pos()); });
    QObject::connect(sideButton(s, "SpeedButton3", QStringLiteral("Route"), QStringLiteral("Reistraject bekijken")),
                     &QToolButton::clicked, s, onRide(s, [s](int r) { showRideMap(s, r, RideMap::RouteDescription); }));
    QObject::connect(sideButton(s, "SpeedKwaliteit", QStringLiteral("Kwaliteit"), QStringLiteral("Kwaliteitsmonitor")),
            &QToolButton::clicked, s, [s] { guarded([s] { openQualityMonitor(s); }); });
    QToolButton *assistant = sideButton(s, "SpeedVisueel", QStringLiteral("Assistent"), QStringLiteral("Wagen assistent"));
    QObject::connect(assistant, &QToolButton::clicked, s, onRide(s, [s](int r) {
        s->dbAgendaLocatie = r;
        if (vehicleAssistant(s, r))
            s->UpdateAgenda();
    }));
    // The assistant follows the user's right on the graphical planning, as the main window holds it.
    if (QWidget *main = shell::host().mainWidget())
        if (const QAction *planning = main->findChild<QAction *>(QStringLiteral("actVisueel"))) {
            assistant->setEnabled(planning->isEnabled());
            QObject::connect(planning, &QAction::enabledChanged, assistant, &QWidget::setEnabled);
        }

    // ---- prints ----
    handle("Huidigeritopdracht1", [s] {
        if (const std::optional<RowData> r = s->currentRide())
            previewOpenRides(s, {.ride = r->integer(QStringLiteral("pla_id")), .route = r->integer(QStringLiteral("pla_route"))});
    });
    for (const auto &[name, days] : {std::pair{"Ritopdrachtenkomende24uur1", 1}, std::pair{"Ritopdrachtenkomende48uur1", 2},
                                     std::pair{"Alleuittevoerenritopdrachten1", 700},
                                     std::pair{"Afdrukkenvanderitopdrachtenkomendeweek1", 7}}) {
        const int d = days;
        handle(name, [s, d] { previewOpenRides(s, {.days = d, .kind = s->mySV}); });
    }
    QObject::connect(sideButton(s, "SpeedButton11", QStringLiteral("Print"), QStringLiteral("Afdrukken ritopdracht")),
                     &QToolButton::clicked, s->action(QStringLiteral("Huidigeritopdracht1")), &QAction::trigger);
    auto listed = [s] {
        QList<QPair<int, QString>> rides;
        for (int row = 0; row < s->rides->rowCount(); ++row)
            rides.append({s->rides->row(row).integer(QStringLiteral("pla_id")), s->rides->row(row).text(QStringLiteral("pla_soortvervoer"))});
        return rides;
    };
    auto *courier = new QMenu(QStringLiteral("Koerierwerk"), s);
    courier->setObjectName(QStringLiteral("Koerierwerk1"));
    item(courier, QStringLiteral("Afdrukken opdrachtbon / order (printvoorbeeld)"), {},
         onRide(s, [s](int r) { previewCourierDocument(s, r, CourierDocument::OrderForm); }));
    item(courier, QStringLiteral("Afdrukken opdrachtbon / order voor schermselectie"), {},
         [listed] { guarded([listed] { printCourierDocuments(listed(), CourierDocument::OrderForm); }); });
    item(courier, QStringLiteral("Afdrukken vrachtbrief / CMR (printvoorbeeld)"), {},
         onRide(s, [s](int r) { previewCourierDocument(s, r, CourierDocument::ConsignmentNote); }));
    item(courier, QStringLiteral("Afdrukken vrachtbrief / CMR voor schermselectie"), {},
         [listed] { guarded([listed] { printCourierDocuments(listed(), CourierDocument::ConsignmentNote); }); });
    item(courier, QStringLiteral("Afdrukken manifest leveringen voor schermselectie"), {}, [s] {
        guarded([s] {
            // The span of the list as it stands, in its own order; an empty list an empty manifest.
            const int n = s->rides->rowCount();
            const QDateTime first = n ? s->rides->row(0).moment(QStringLiteral("pla_datumtijd")) : QDateTime();
            const QDateTime last = n ? s->rides->row(n - 1).moment(QStringLiteral("pla_datumtijd")) : QDateTime();
            previewManifest(s, first, last);
        });
    });
    // The split via the central warehouse belongs with the courier work; the same submenu is the
    // item "Koerierwerk" of "Acties", which the screen enables for courier rides.
    if (QAction *split = s->action(QStringLiteral("Splitsritaanvraagviacentraalmagazijn")))
        courier->addAction(split);
    if (QAction *work = s->action(QStringLiteral("Koerierwerk"))) {
        work->setMenu(courier);
        s->setHandler(QStringLiteral("Koerierwerk"), [courier] { courier->popup(QCursor::pos()); });
    }

    // ---- the ride-requests overview ----
    handle("Overzichtperuur", [s] {
        shell::openDockedForm(FRittenRooster, [s] { return new TFRittenRooster(shell::session().db(), shell::session().company(), nullptr); });
    });

    // A ride of the combination shows its details on a double click; an empty row does nothing.
    QObject::connect(s->routeGrid, &QTableView::doubleClicked, s, [s](const QModelIndex &i) {
        if (i.isValid() && i.row() < s->routeRides->rowCount())
            if (const int ride = s->routeRides->row(i.row()).integer(QStringLiteral("pla_id")); ride > 0)
                ToonRitopdracht(ride);
    });
    // The search results open their ride or route on a double click.
    QObject::connect(s->DBGrid1, &QTableView::doubleClicked, s, [s](const QModelIndex &i) {
        if (i.isValid() && i.row() < s->searchResults->rowCount())
            guarded([s, row = s->searchResults->row(i.row())] { openSearchResult(s, row); });
    });
}

} // namespace dispatch
