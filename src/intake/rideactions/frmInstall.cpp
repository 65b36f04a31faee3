#include "frmInstall.h"

#include "confirmation.h"
#include "frmFreightPage.h"
#include "frmArchiefPerKlant.h"
#include "frmKopieRitten.h"
#include "frmVerwijderenRitopdracht.h"
#include "frmZitplaats.h"
#include "frmwachtTijden.h"
#include "rideactions.h"
#include "takeover.h"
#include "../geo/services.h"
#include "../request/formhooks.h"
#include "../request/frmRitaanvraagVerkort.h"
#include "../services.h"

#include <messaging/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace intake {

namespace {

shell::Session &session() { return shell::session(); }

QPushButton *addButton(QBoxLayout *bar, const QString &name, const QString &text, const QString &hint)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}

// Runs a command of the form; an error goes to the exception handler.
template <typename F>
void guarded(QWidget *parent, F &&f)
{
    try {
        f();
    } catch (...) {
        platform::handleException(parent);
    }
}

RideValues rideOf(TFRitaanvraagVerkort &form)
{
    RideValues ride = form.ride();
    put(ride, "pla_id", form.rideId());
    return ride;
}

void confirmSms(TFRitaanvraagVerkort &form)
{
    SmsConfirmationSteps steps;
    steps.edit = [&form](const QString &text, const QString &number) {
        const messaging::SmsDraft d = messaging::editSms(&form, text, number);
        return SmsDraft{d.text, d.number};
    };
    steps.send = [](const QString &text, const QString &number) {
        return messaging::VerzendenSMSViaGateway(text, number);
    };
    steps.logSent = [](int ride, const QString &number) { shell::host().LogTransactie(0, ride, 0, 0, 81, number); };
    steps.inform = [&form](const QString &text) { platform::information(&form, text); };
    if (confirmBySms(rideOf(form), session().programFolder(), steps) == SmsOutcome::Refused)
        platform::warning(&form, QStringLiteral("SMS bevestiging niet verzonden"));
}

void confirmEmail(TFRitaanvraagVerkort &form)
{
    MailConfirmationSteps steps;
    steps.compose = [&form](int ride, const QString &address) {
        messaging::ComposeRequest request;
        request.Ritnummer = ride;
        const messaging::ComposedMail m = messaging::composeEmail(&form, request, address);
        return MailDraft{m.Verzenden, m.address, m.subject, m.body, m.sender};
    };
    steps.send = [&form](const MailDraft &mail, const QString &name, int ride) {
        return messaging::mailService(&form).StuurEmailTrip(mail.subject, mail.body, mail.address, name, ride,
                                                             mail.sender);
    };
    steps.inform = [&form](const QString &text) { platform::information(&form, text); };
    steps.showCommunication = [&form] {
        for (int i = 0; i < form.Pagina->count(); ++i)
            if (form.Pagina->tabText(i) == QLatin1String("Communicatie"))
                form.Pagina->setCurrentIndex(i);
    };
    steps.markSent = [](int ride) { markCustomerMailed(session().db(), session().company(), ride); };
    if (confirmByEmail(form.ride(), form.rideId(), steps) == MailOutcome::Refused)
        platform::warning(&form, QStringLiteral("Email bevestiging niet verzonden"));
}

void takeOver(TFRitaanvraagVerkort &form)
{
    shell::HandOver &h = session().handOver;
    h.OvergenomenRit = 0;
    const int chosen = openArchivePerCustomer(&form, intOf(form.ride(), "pla_reiziger"), ArchiveMode::TakeOver);
    h.OvergenomenRit = 0;
    if (chosen <= 0)
        return;
    if (const auto booking = readRideColumns(session().db(), session().company(), chosen, takeOverColumns())) {
        takeOverBooking(form.ride(), *booking);
        form.showRide();
    }
}

void deleteFromForm(TFRitaanvraagVerkort &form)
{
    if (form.isNew())
        return;
    openRideDeletion(&form, form.rideId());
    const QVariant status = session().db().scalar(QStringLiteral("select pla_status from planning where pla_id = :id"),
                                                  {{QStringLiteral(":id"), form.rideId()}});
    if (status.toString() == QLatin1String("D")) {
        emit session().ridesChanged(form.rideId());
        form.reject();
    }
}

int sessionConstant(const char *name) { return session().constants().integer(QLatin1String(name)); }

} // namespace

void registerRideActionHooks()
{
    RequestFormHooks &hooks = requestFormHooks();
    if (!hooks.seats)
        hooks.seats = [](QWidget *parent, RideValues &ride, int) {
            guarded(parent, [&] { openSeats(parent, session().db(), session().company(), ride); });
        };
    if (!hooks.waitingTimes)
        hooks.waitingTimes = [](QWidget *parent, RideValues &ride, int) {
            delete FwachtTijden.data();
            FwachtTijden = new TFwachtTijden(ride, parent);
            FwachtTijden->exec();
            delete FwachtTijden.data();
        };
    if (!hooks.courierWindows)
        hooks.courierWindows = [](QWidget *parent, RideValues &ride, int) {
            delete FTijdsvenstersKoerier.data();
            FTijdsvenstersKoerier = new TFTijdsvenstersKoerier(ride, parent);
            FTijdsvenstersKoerier->exec();
            delete FTijdsvenstersKoerier.data();
        };
    if (!hooks.freightLines)
        hooks.freightLines = [](QWidget *area, int rideId, bool open) {
            // The lines of a saved courier ride sit in the area the form keeps for them; its
            // time windows and prints are the form's own buttons.
            auto *page = area->findChild<FreightPage *>();
            if (!page) {
                page = new FreightPage(session().db(), area);
                area->layout()->addWidget(page);
            }
            auto *form = qobject_cast<TFRitaanvraagVerkort *>(area->window());
            const bool courier =
                rideId > 0 && form && textOf(form->ride(), "pla_soortvervoer") == QLatin1String("K");
            page->setLinesEnabled(courier);
            if (courier && open && page->rideId() != rideId)
                guarded(area, [&] { page->openRide(rideId); });
            else if ((!courier || !open) && page->rideId() != 0)
                page->openRide(0);
        };
}

void installRideActions(TFRitaanvraagVerkort &form)
{
    registerRideActionHooks();
    auto *bar = new QHBoxLayout;
    QPushButton *sms = addButton(bar, QStringLiteral("BtnSMSBevestiging"), QStringLiteral("SMS bevestiging"),
                                 QStringLiteral("SMS bevestigingsbericht verzenden naar klant"));
    QPushButton *mail = addButton(bar, QStringLiteral("BtnEmailBevestiging"), QStringLiteral("Email bevestiging"),
                                  QStringLiteral("Email bevestiging naar de klant"));
    QPushButton *bookings = addButton(bar, QStringLiteral("BtnBoekingen"), QStringLiteral("Boekingen"),
                                      QStringLiteral("Boekingen per klant opzoeken"));
    QPushButton *remove = addButton(bar, QStringLiteral("BtnVerwijderenRit"), QStringLiteral("Verwijderen ritopdracht"),
                                    QStringLiteral("Verwijderen van deze ritopdracht"));
    remove->setEnabled(false);
    bar->addStretch();
    if (auto *root = qobject_cast<QBoxLayout *>(form.layout()))
        root->insertLayout(0, bar);

    QWidget *parent = &form;
    QObject::connect(sms, &QPushButton::clicked, parent, [&form] { guarded(&form, [&form] { confirmSms(form); }); });
    QObject::connect(mail, &QPushButton::clicked, parent, [&form] { guarded(&form, [&form] { confirmEmail(form); }); });
    QObject::connect(bookings, &QPushButton::clicked, parent, [&form] { guarded(&form, [&form] { takeOver(form); }); });
    QObject::connect(remove, &QPushButton::clicked, parent, [&form] { guarded(&form, [&form] { deleteFromForm(form); }); });

    auto *timer = new QTimer(&form);
    timer->setInterval(1000);
    const auto follow = [&form, remove] {
        // A ride of a route is deleted with its route from the dispatch screen.
        remove->setEnabled(!form.isNew() && intOf(form.ride(), "pla_route") <= 0);
    };
    QObject::connect(timer, &QTimer::timeout, parent, follow);
    timer->start();
    QTimer::singleShot(0, parent, follow);
}

void rideSaved(TFRitaanvraagVerkort &form, const SaveOutcome &outcome)
{
    platform::Db &db = session().db();
    const int company = session().company();
    if (form.koerierwerk && outcome.rideId > 0) {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Question;
        m.caption = kSplitCaption;
        m.text = splitQuestion(outcome.rideId);
        m.buttons = platform::Button::Yes | platform::Button::No;
        if (platform::showMessage(&form, m) == platform::Button::Yes) {
            SplitInputs in;
            in.rideId = outcome.rideId;
            in.company = company;
            in.con_tarief_koerier = sessionConstant("con_tarief_koerier");
            in.now = QDateTime::currentDateTime();
            in.distance = roadLegBetween;
            guarded(&form, [&] {
                const SplitResult split = splitCourierOrder(db, in);
                if (!split.split)
                    platform::warning(&form, split.refusal, kSplitCaption);
            });
            // The save announced the ride before its legs were made: the lists follow them now.
            emit session().ridesChanged(0);
        }
    }
    if (outcome.wasNew && (!outcome.copies.isEmpty() || !outcome.returnCopies.isEmpty())) {
        guarded(&form, [&] { openCopies(&form, db, company, outcome.rideId); });
        // The copies got their own dates and routes after the save announced them.
        emit session().ridesChanged(0);
    }
}

int openCustomerArchive(QWidget *parent, int debtor, bool changeMode)
{
    return openArchivePerCustomer(parent, debtor, changeMode ? ArchiveMode::Change : ArchiveMode::TakeOver);
}

} // namespace intake
