#include "funeralwindows.h"

#include "frmDocumentenRouwvervoer.h"
#include "frmRouwIntake.h"
#include "frmRouwSubregels.h"
#include "funeraltasks.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QAction>
#include <QObject>
#include <QWidget>

namespace orders::funeral {

namespace {

// Sets the hand-over flags of a ride taken from funeral transport while it lives.
class FuneralRide {
public:
    FuneralRide()
    {
        shell::HandOver &h = shell::session().handOver;
        h.isRouwRit = true;
        h.isHistorieRit = false;
    }
    ~FuneralRide() { shell::session().handOver.isRouwRit = false; }
    FuneralRide(const FuneralRide &) = delete;
    FuneralRide &operator=(const FuneralRide &) = delete;
};

} // namespace

int takeFuneralRide(QWidget *parent, platform::Db &db, const QVariantMap &values)
{
    const FuneralRide funeral;
    shell::session().handOver.isInstapritRit = false;
    // The form announces the ride it saved; that ride carries our creation key.
    QList<int> announced;
    QObject listener;
    QObject::connect(&shell::session(), &shell::Session::ridesChanged, &listener, [&announced](int ride) {
        if (ride > 0)
            announced << ride;
    });
    shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("Ritaanvraag"), parent,
                      QVariantList{QStringLiteral("Ritaanvraag"), values});
    const QString marker = values.value(QStringLiteral("pla_temp")).toString();
    for (int ride : std::as_const(announced))
        if (db.scalar(QStringLiteral("select pla_temp from planning where pla_id = :id"), {{QStringLiteral(":id"), ride}})
                .toString() == marker)
            return ride;
    return intake::findRideByTempKey(db, marker).value_or(0);
}

QVariantMap completeFuneralRide(QWidget *parent, const QVariantMap &values)
{
    const FuneralRide funeral;
    shell::session().handOver.isInstapritRit = false;
    return shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("Ritaanvraag"), parent,
                             QVariantList{QStringLiteral("Ritaanvraag"), values, true})
        .toMap();
}

void changeFuneralRide(QWidget *parent, int rideId)
{
    const FuneralRide funeral;
    shell::session().handOver.OvergenomenRit = 0;
    shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("Ritaanvraag"), parent, rideId);
}

bool mayTakeRides(QWidget *parent)
{
    QWidget *main = shell::host().mainWidget();
    const QAction *request = main ? main->findChild<QAction *>(QStringLiteral("actRitaanvraag")) : nullptr;
    if (request && !request->isEnabled()) {
        platform::error(parent, QStringLiteral("U heeft onvoldoende toegangsrechten voor deze functie"),
                        QStringLiteral("Controle gebruikersrechten"));
        return false;
    }
    return true;
}

void openTasks(QWidget *parent, platform::Db &db, int company, const QVariantMap &order)
{
    delete FRouwSubregels.data();
    auto *tasks = new TFRouwSubregels(db, company, parent);
    tasks->setOrder(screenOrderOf(order));
    tasks->Openen();
    tasks->exec();
    delete tasks;
}

bool openIntake(QWidget *parent, platform::Db &db, int company, int uitId, const std::optional<QString> &clientCaption)
{
    delete FRouwIntake.data();
    auto *intake = new TFRouwIntake(db, company, parent);
    if (uitId > 0) {
        if (!intake->editOrder(uitId)) {
            delete intake;
            return false;
        }
        if (clientCaption)
            intake->Button1->setText(*clientCaption);
    } else {
        intake->newOrder();
    }
    const bool saved = intake->exec() == QDialog::Accepted;
    delete intake;
    return saved;
}

void openDocuments(QWidget *parent, platform::Db &db, int company, const QVariantMap &order)
{
    delete FDocumentenRouwvervoer.data();
    auto *documents = new TFDocumentenRouwvervoer(db, company, parent);
    documents->dossier = order.value(QStringLiteral("uit_id")).toInt();
    documents->Debiteurnummer = order.value(QStringLiteral("uit_opdrachtgever")).toInt();
    documents->Email = order.value(QStringLiteral("uit_emailadres")).toString();
    documents->exec();
    delete documents;
}

} // namespace orders::funeral
