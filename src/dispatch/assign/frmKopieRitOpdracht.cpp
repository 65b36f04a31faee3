#include "frmKopieRitOpdracht.h"

#include "ridechanges.h"
#include "rideops.h"
#include "screencommands.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/utils/timeutils.h>

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace dispatch {

TFKopieRitOpdracht::TFKopieRitOpdracht(int copy, QWidget *parent) : QDialog(parent), m_copy(copy)
{
    setWindowTitle(QStringLiteral("Overzicht ritopdracht"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Datum = new QDateEdit(this);
    Datum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    Datum->setCalendarPopup(true);
    Tijdstip = new QTimeEdit(this);
    Tijdstip->setDisplayFormat(QStringLiteral("hh:mm"));
    NaamReiziger = new QLineEdit(this);
    NaamReiziger->setMaxLength(50);
    Opmerking = new QLineEdit(this);
    form->addRow(QStringLiteral("Datum vervoer"), Datum);
    form->addRow(QStringLiteral("Tijdstip bij de klant"), Tijdstip);
    form->addRow(QStringLiteral("Naam reiziger"), NaamReiziger);
    form->addRow(QStringLiteral("Opmerking (verkort)"), Opmerking);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    Opslaan = new QPushButton(QStringLiteral("OPSLAAN"), this);
    Opslaan->setObjectName(QStringLiteral("Opslaan"));
    Opslaan->setToolTip(QStringLiteral("Verzenden van het bericht"));
    Afsluiten = new QPushButton(QStringLiteral("AFSLUITEN"), this);
    Afsluiten->setObjectName(QStringLiteral("Afsluiten"));
    Afsluiten->setToolTip(QStringLiteral("Afbreken, bericht niet verzenden"));
    buttons->addWidget(Opslaan);
    buttons->addWidget(Afsluiten);
    layout->addLayout(buttons);

    QSqlQuery q = screenDb().exec(QStringLiteral("select pla_datum, pla_tijdstip, pla_naam_reiziger, pla_opmerking from planning"
                                           " where pla_id = :r and pla_bdr_id = :c"),
                            {{QStringLiteral(":r"), copy}, {QStringLiteral(":c"), screenCompany()}});
    if (q.next()) {
        Datum->setDate(q.value(0).toDate());
        Tijdstip->setTime(q.value(1).toDateTime().time());
        NaamReiziger->setText(q.value(2).toString());
        Opmerking->setText(q.value(3).toString());
    }
    const auto guardedClick = [this](void (TFKopieRitOpdracht::*step)()) {
        return [this, step] {
            try {
                (this->*step)();
            } catch (...) {
                shell::handleException();
            }
        };
    };
    connect(Opslaan, &QPushButton::clicked, this, guardedClick(&TFKopieRitOpdracht::save));
    connect(Afsluiten, &QPushButton::clicked, this, guardedClick(&TFKopieRitOpdracht::cancelCopy));
}

void TFKopieRitOpdracht::save()
{
    const int changed =
        screenDb().exec(QStringLiteral("update planning set pla_cloud = 2, pla_datum = :d, pla_tijdstip = :t,"
                                 " pla_naam_reiziger = :n, pla_opmerking = :o where pla_id = :r and pla_bdr_id = :c"
                                 " and pla_status = 'W'"),
                  {{QStringLiteral(":d"), QDateTime(Datum->date(), QTime(0, 0))},
                   {QStringLiteral(":t"), platform::localMoment(Datum->date(), Tijdstip->time())},
                   {QStringLiteral(":n"), NaamReiziger->text()}, {QStringLiteral(":o"), Opmerking->text()},
                   {QStringLiteral(":r"), m_copy}, {QStringLiteral(":c"), screenCompany()}})
            .numRowsAffected();
    if (changed != 1)
        platform::warning(this, QString::fromLatin1(kRideChanged), QStringLiteral("Controle gegevens"));
    accept();
}

void TFKopieRitOpdracht::cancelCopy()
{
    if (!dispatch::cancelCopy(screenDb(), screenCompany(), screenUser(), m_copy))
        platform::warning(this, QString::fromLatin1(kRideChanged), QStringLiteral("Controle gegevens"));
    reject();
}

} // namespace dispatch
