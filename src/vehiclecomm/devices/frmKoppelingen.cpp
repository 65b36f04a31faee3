#include "frmKoppelingen.h"

#include "choicegrid.h"
#include "devicecouplings.h"

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace vehiclecomm {

QPointer<TFImeiKoppelingen> FImeiKoppelingen;
QPointer<TFiPhoneKoppelingIMEI> FiPhoneKoppelingIMEI;
QPointer<TFiPhoneKoppeling> FiPhoneKoppeling;

namespace {

const QString kKoppelHint = QStringLiteral("Koppelen van de chauffeur aan de iPhone");

QPushButton *bigButton(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setToolTip(kKoppelHint);
    return b;
}

QPushButton *closeButton(QDialog *dialog)
{
    auto *b = new QPushButton(QStringLiteral("Sluiten"), dialog);
    b->setObjectName(QStringLiteral("BtnSluiten"));
    QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

// The frame of a coupling dialog: "Sluiten" above, the grids side by side below.
QHBoxLayout *couplingFrame(QDialog *dialog, const char *objectName, const char *title)
{
    dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->setWindowTitle(QString::fromUtf8(title));
    auto *layout = new QVBoxLayout(dialog);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(closeButton(dialog));
    layout->addLayout(bar);
    auto *grids = new QHBoxLayout;
    layout->addLayout(grids);
    return grids;
}

void fill(ChoiceGrid *grid, const QList<CouplingChoice> &rows, bool codeAsKey = false)
{
    grid->clearRows();
    for (const CouplingChoice &c : rows)
        grid->addRow(codeAsKey ? QVariant(c.code) : QVariant(c.id), {c.text});
}

} // namespace

TFImeiKoppelingen::TFImeiKoppelingen(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FImeiKoppelingen"));
    setWindowTitle(QStringLiteral("Overzicht niet gekoppelde IMEI apparaten"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    BtnKoppelen = new QPushButton(QStringLiteral("Koppelen aan wagen"), this);
    BtnKoppelen->setObjectName(QStringLiteral("BtnKoppelen"));
    bar->addWidget(BtnKoppelen);
    bar->addStretch();
    bar->addWidget(closeButton(this));
    layout->addLayout(bar);
    auto *row = new QHBoxLayout;
    Apparaten = new ChoiceGrid(QStringLiteral("Apparaten"), {QStringLiteral("IMEI")}, this);
    row->addWidget(Apparaten, 1);
    row->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    layout->addLayout(row);
    connect(BtnKoppelen, &QPushButton::clicked, this, &TFImeiKoppelingen::KoppelenAanWagen);
    Openen();
}

void TFImeiKoppelingen::Openen()
{
    Apparaten->clearRows();
    for (const QString &imei : uncoupledDevices(m_db, m_company))
        Apparaten->addRow(imei, {imei});
}

void TFImeiKoppelingen::Sluiten() { Apparaten->clearRows(); }

void TFImeiKoppelingen::KoppelenAanWagen()
{
    const QString imei = Apparaten->currentKey().toString();
    if (imei.trimmed().isEmpty()) {
        platform::checkFailed(this, QStringLiteral("Er is geen IMEI nummer gekozen om te koppelen"));
        return;
    }
    QList<int> ids;
    platform::ItemRequest request{QStringLiteral("Zoeken"), QStringLiteral("Voer het wagennummer in"), {}, 0, false};
    QSqlQuery q = m_db.exec(QStringLiteral("select wag_id, wag_kavri from wagens where wag_bdr_id = :c order by wag_kavri"),
                            {{QStringLiteral(":c"), m_company}});
    while (q.next()) {
        ids << q.value(0).toInt();
        request.items << q.value(1).toString();
    }
    const std::optional<qsizetype> at = platform::askItemRow(this, request);
    if (at
        && platform::askYesNo(this, QStringLiteral("Wenst u deze koppeling te maken?"),
                              QStringLiteral("Instellen van de IMEI koppeling"))) {
        if (const CouplingRefusal why = coupleDeviceToVehicle(m_db, m_company, imei, ids.at(*at)))
            platform::checkFailed(this, *why);
    }
    Openen();
    Apparaten->selectKey(imei);
}

TFiPhoneKoppelingIMEI::TFiPhoneKoppelingIMEI(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    QHBoxLayout *grids =
        couplingFrame(this, "FiPhoneKoppelingIMEI", "Koppel telefoon aan een wagen (enkel wagens met Soap koppeling)");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Wagens = new ChoiceGrid(QStringLiteral("Wagens"), {QStringLiteral("Wagen")}, this);
    Terminals = new ChoiceGrid(QStringLiteral("Terminals"), {QStringLiteral("Terminal / Telefoon")}, this);
    Telefoons = new ChoiceGrid(QStringLiteral("Telefoons"), {QStringLiteral("Telefoon")}, this);
    grids->addWidget(Wagens);
    grids->addWidget(Terminals);
    grids->addWidget(Telefoons);
    BtnKoppel = bigButton(this, QStringLiteral("BtnKoppel"), QStringLiteral("KOPPEL TOESTEL AAN WAGEN"));
    layout()->addWidget(BtnKoppel);
    connect(BtnKoppel, &QPushButton::clicked, this, &TFiPhoneKoppelingIMEI::KoppelToestel);
    Openen();
}

void TFiPhoneKoppelingIMEI::Openen()
{
    fill(Wagens, phoneVehicles(m_db, m_company));
    fill(Terminals, activeTerminals(m_db, m_company));
    fill(Telefoons, reportingPhones(m_db), true);
}

void TFiPhoneKoppelingIMEI::KoppelToestel()
{
    const QString code = Telefoons->currentKey().toString();
    const int wagId = Wagens->currentKey().toInt();
    const int terId = Terminals->currentKey().toInt();
    if (code.trimmed().isEmpty() || wagId <= 0 || terId <= 0) {
        platform::checkFailed(this, QStringLiteral("Controleer de instellingen en selecteer in alle kolommen"));
        return;
    }
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de koppeling te activeren voor deze wagen?"),
                            QStringLiteral("Koppelen van een iPhone")))
        return;
    if (const CouplingRefusal why = couplePhoneToVehicle(m_db, m_company, code, wagId, terId)) {
        platform::checkFailed(this, *why);
        return;
    }
    platform::information(this, QStringLiteral("Koppeling met succes uitgevoerd voor deze wagen"),
                          QStringLiteral("Koppelen gegevens"));
}

TFiPhoneKoppeling::TFiPhoneKoppeling(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    QHBoxLayout *grids =
        couplingFrame(this, "FiPhoneKoppeling", "Koppel chauffeur aan een iPhone (enkel chauffeurs met portaal account)");
    setAttribute(Qt::WA_DeleteOnClose);
    Chauffeurs = new ChoiceGrid(QStringLiteral("Chauffeurs"), {QStringLiteral("Chauffeur")}, this);
    Terminals = new ChoiceGrid(QStringLiteral("Terminals"), {QStringLiteral("Terminal / iPhone")}, this);
    grids->addWidget(Chauffeurs);
    grids->addWidget(Terminals);
    grids->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    BtnKoppel = bigButton(this, QStringLiteral("BtnKoppel"), QStringLiteral("KOPPEL CHAUFFEUR AAN DE IPHONE"));
    layout()->addWidget(BtnKoppel);
    connect(BtnKoppel, &QPushButton::clicked, this, &TFiPhoneKoppeling::KoppelChauffeur);
    Openen();
}

void TFiPhoneKoppeling::Openen()
{
    fill(Chauffeurs, portalDrivers(m_db, m_company));
    fill(Terminals, activeTerminals(m_db, m_company));
}

void TFiPhoneKoppeling::KoppelChauffeur()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de koppeling te activeren voor deze chauffeur?"),
                            QStringLiteral("Koppelen van een iPhone")))
        return;
    if (const CouplingRefusal why =
            coupleDriverToPhone(m_db, m_company, Chauffeurs->currentKey().toInt(), Terminals->currentKey().toInt())) {
        platform::checkFailed(this, *why);
        return;
    }
    platform::information(this, QStringLiteral("Koppeling met succes uitgevoerd voor deze chauffeur"),
                          QStringLiteral("Koppelen gegevens"));
}

} // namespace vehiclecomm
