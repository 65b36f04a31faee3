#include "frmVerwijderenRitopdracht.h"

#include <webservices/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

QPointer<intake::TFVerwijderenRitopdracht> FVerwijderenRitopdracht;

namespace intake {

TFVerwijderenRitopdracht::TFVerwijderenRitopdracht(platform::Db &db, int company, int rideId,
                                                   const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FVerwijderenRitopdracht"));
    setWindowTitle(QStringLiteral("Verwijderen ritopdracht"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_target = deletionTarget(db, company, rideId);

    auto *outer = new QHBoxLayout(this);
    outer->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    auto *bar = new QHBoxLayout;
    BtnVerwijderen = new QPushButton(QStringLiteral("Verwijderen ritopdracht"), this);
    BtnVerwijderen->setObjectName(QStringLiteral("BtnVerwijderen"));
    BtnAfbreken = new QPushButton(QStringLiteral("Afbreken"), this);
    BtnAfbreken->setObjectName(QStringLiteral("BtnAfbreken"));
    bar->addWidget(BtnVerwijderen);
    bar->addWidget(BtnAfbreken);
    bar->addStretch();
    layout->addLayout(bar);
    connect(BtnVerwijderen, &QPushButton::clicked, this, &TFVerwijderenRitopdracht::Verwijderen);
    // The reason was cleared only in the dialog: breaking off stores nothing.
    connect(BtnAfbreken, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    QSqlQuery q = db.exec(QStringLiteral("select pla_datum, pla_ophstraat, pla_ophnummer, pla_ophnummertoe,"
                                         " pla_ophpostcode, pla_oph_land, pla_besstraat, pla_bestnummer,"
                                         " pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land"
                                         " from planning where pla_id = :id and pla_bdr_id = :company"),
                          {{QStringLiteral(":id"), rideId}, {QStringLiteral(":company"), company}});
    const bool has = q.next();
    const auto v = [&](int i) { return has ? q.value(i).toString() : QString(); };
    form->addRow(QStringLiteral("Ritnummer"), new QLabel(QString::number(m_target.pla_id), this));
    form->addRow(QStringLiteral("Datum"),
                 new QLabel(has ? q.value(0).toDateTime().toString(QStringLiteral("dd-MM-yyyy")) : QString(), this));
    form->addRow(QStringLiteral("Ophaaladres"),
                 new QLabel(QStringList{v(1), v(2) + v(3), v(4), v(5)}.join(QLatin1Char(' ')).simplified(), this));
    form->addRow(QStringLiteral("Bestemming"),
                 new QLabel(QStringList{v(6), v(7) + v(8), v(9), v(10), v(11)}.join(QLatin1Char(' ')).simplified(), this));
    RedenVerwijderen = new QComboBox(this);
    RedenVerwijderen->setObjectName(QStringLiteral("RedenVerwijderen"));
    RedenVerwijderen->addItem(QString());
    RedenVerwijderen->addItems(deletionReasons(programFolder));
    Reden = new QLineEdit(this);
    Reden->setObjectName(QStringLiteral("pla_opmerking"));
    Reden->setMaxLength(50);
    connect(RedenVerwijderen, &QComboBox::activated, this, [this](int i) {
        if (i > 0)
            Reden->setText(RedenVerwijderen->itemText(i));
    });
    form->addRow(QStringLiteral("Reden verwijderen"), RedenVerwijderen);
    form->addRow(QStringLiteral("Reden"), Reden);
    layout->addLayout(form);

    RetourPanel = new QWidget(this);
    auto *back = new QHBoxLayout(RetourPanel);
    back->setContentsMargins(0, 0, 0, 0);
    OokRetour = new QCheckBox(QStringLiteral("Ook de koppelrit (retour) verwijderen"), RetourPanel);
    OokRetour->setObjectName(QStringLiteral("OokRetour"));
    BtnInfo = new QPushButton(QStringLiteral("INFO"), RetourPanel);
    back->addWidget(OokRetour);
    back->addWidget(BtnInfo);
    back->addStretch();
    layout->addWidget(RetourPanel);
    RetourPanel->setVisible(m_target.returnRide > 0);
    connect(BtnInfo, &QPushButton::clicked, this, [this] {
        shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), shell::host().mainWidget(), m_target.returnRide);
    });
    layout->addStretch();
    Reden->setFocus();
    FVerwijderenRitopdracht = this;
}

TFVerwijderenRitopdracht::~TFVerwijderenRitopdracht()
{
    if (FVerwijderenRitopdracht == this)
        FVerwijderenRitopdracht = nullptr;
}

void TFVerwijderenRitopdracht::Verwijderen()
{
    DeletionRequest request;
    request.company = m_company;
    request.rideId = m_target.pla_id;
    request.reason = Reden->text();
    request.alsoReturn = OokRetour->isChecked();
    request.insurerCancel = [this](int ride, const QString &reason) {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Question;
        m.caption = kInsurerCaption;
        m.text = kInsurerCancelQuestion;
        m.buttons = platform::Button::Yes | platform::Button::No;
        if (platform::showMessage(this, m) == platform::Button::Yes)
            webservices::offerRideToInsurer(this, 4, ride, reason);
    };
    if (request.reason.isEmpty()) {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Information;
        m.caption = QStringLiteral("Informatie");
        m.text = kNoReasonText;
        platform::showMessage(this, m);
        return;
    }
    DeletionResult result;
    try {
        result = deleteRideWithReason(m_db, request);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    if (result.outcome == DeletionOutcome::OnFinalInvoice) {
        platform::checkFailed(this, result.refusal);
        reject();
        return;
    }
    accept();
}

void openRideDeletion(QWidget *parent, int rideId)
{
    shell::Session &s = shell::session();
    if (!FVerwijderenRitopdracht)
        new TFVerwijderenRitopdracht(s.db(), s.company(), rideId, s.programFolder(), parent);
    FVerwijderenRitopdracht->exec();
}

} // namespace intake
