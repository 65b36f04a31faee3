#include "frmIndienstnemenViaRitstaat.h"

#include "frmOpenstaandeRitstaten.h"
#include "services.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFIndienstnemenViaRitstaat> FIndienstnemenViaRitstaat;

namespace {

int keyOf(const QListWidget *list)
{
    const QListWidgetItem *i = list->currentItem();
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

void selectKey(QListWidget *list, int key)
{
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->data(Qt::UserRole).toInt() == key) {
            list->setCurrentRow(r);
            return;
        }
}

} // namespace

TFIndienstnemenViaRitstaat::TFIndienstnemenViaRitstaat(platform::Db &db, int company, bool vektis, int vektisNummer,
                                                       QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_vektis(vektis), m_vektisNummer(vektisNummer)
{
    setWindowTitle(vektis ? QStringLiteral("Aanmaken van een nieuwe ritstaat voor Vektis creditering")
                          : QStringLiteral("Aanmaken van een nieuwe ritstaat"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto tool = [&](const QString &text, void (TFIndienstnemenViaRitstaat::*slot)()) {
        auto *b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, slot);
        tools->addWidget(b);
    };
    tool(QStringLiteral("Zoek wagen"), &TFIndienstnemenViaRitstaat::ZoekWagenClick);
    tool(QStringLiteral("Zoek chauffeur"), &TFIndienstnemenViaRitstaat::ZoekChauffeurClick);
    tools->addStretch();
    auto *close = new QToolButton(this);
    close->setText(QStringLiteral("Sluiten"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    tools->addWidget(close);
    layout->addLayout(tools);

    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Wagen"), this));
    Wagens = new QListWidget(this);
    left->addWidget(Wagens);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Chauffeur"), this));
    Chauffeurs = new QListWidget(this);
    right->addWidget(Chauffeurs);
    lists->addLayout(left);
    lists->addLayout(right);
    layout->addLayout(lists, 1);

    const OfficeSheet proposal = proposedOfficeSheet(
        company, QDateTime::currentDateTime(),
        usualServiceHours(shell::session().constants().integer(QStringLiteral("con_standaard_uren"))),
        vektis, vektisNummer);
    auto *form = new QFormLayout;
    Aanvang = new QDateTimeEdit(proposal.aanvang, this);
    Einde = new QDateTimeEdit(proposal.einde, this);
    for (QDateTimeEdit *e : {Aanvang, Einde}) {
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
        e->setCalendarPopup(true);
    }
    form->addRow(QStringLiteral("Aanvang"), Aanvang);
    form->addRow(QStringLiteral("Einde"), Einde);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    BtnAanmaken = new QPushButton(QStringLiteral("RITSTAAT AANMAKEN"), this);
    BtnBestaande = new QPushButton(QStringLiteral("Selecteer bestaande ritstaat"), this);
    BtnBestaande->setVisible(vektis);
    buttons->addWidget(BtnAanmaken);
    buttons->addWidget(BtnBestaande);
    layout->addLayout(buttons);
    auto run = [this](int (TFIndienstnemenViaRitstaat::*slot)()) {
        return [this, slot] {
            try {
                if ((this->*slot)() > 0)
                    accept();
            } catch (...) {
                platform::handleException();
            }
        };
    };
    connect(BtnAanmaken, &QPushButton::clicked, this, run(&TFIndienstnemenViaRitstaat::RitstaatAanmakenClick));
    connect(BtnBestaande, &QPushButton::clicked, this, run(&TFIndienstnemenViaRitstaat::SelecteerBestaandeClick));

    m_vehicles = activeVehicleChoices(db, company);
    m_drivers = activeDriverChoices(db, company);
    for (const VehicleChoice &v : m_vehicles)
        (new QListWidgetItem(v.xWagen, Wagens))->setData(Qt::UserRole, v.wag_id);
    for (const DriverChoice &d : m_drivers)
        (new QListWidgetItem(QStringLiteral("%1 (%2)").arg(d.zoeknaam).arg(d.chf_kavri), Chauffeurs))
            ->setData(Qt::UserRole, d.chf_id);
    resize(620, 520);
}

TFIndienstnemenViaRitstaat::~TFIndienstnemenViaRitstaat()
{
    if (FIndienstnemenViaRitstaat == this)
        FIndienstnemenViaRitstaat = nullptr;
}

void TFIndienstnemenViaRitstaat::chooseVehicle(int wagId) { selectKey(Wagens, wagId); }
void TFIndienstnemenViaRitstaat::chooseDriver(int chfId) { selectKey(Chauffeurs, chfId); }

int TFIndienstnemenViaRitstaat::RitstaatAanmakenClick()
{
    OfficeSheet s;
    s.company = m_company;
    s.wag_id = keyOf(Wagens);
    s.chf_id = keyOf(Chauffeurs);
    s.aanvang = Aanvang->dateTime();
    s.einde = Einde->dateTime();
    s.vektis = m_vektis;
    s.uzovi = m_vektisNummer;
    if (const QString refused = officeSheetRefusal(s); !refused.isEmpty()) {
        platform::warning(this, refused);
        return 0;
    }
    if (shell::session().settings().isOn(QStringLiteral("VraagsStellenkm"))
        && platform::askYesNo(this, QStringLiteral("Wenst u de kilometerstand als aanvangkilometers over te nemen?"),
                              QStringLiteral("Controle kilometerstand"))) {
        for (const VehicleChoice &v : m_vehicles)
            if (v.wag_id == s.wag_id)
                s.kilometerstandAanvang = v.wag_kmstand;
    }
    Ritstaat = insertOfficeSheet(m_db, s, QDateTime::currentDateTime());
    return Ritstaat;
}

int TFIndienstnemenViaRitstaat::SelecteerBestaandeClick()
{
    FBeschikbareVektisRitstaten = new TFBeschikbareVektisRitstaten(m_db, m_company, m_vektisNummer, this);
    FBeschikbareVektisRitstaten->exec();
    const SheetListRow *row = FBeschikbareVektisRitstaten->picked();
    Ritstaat = row ? row->lsn_id : 0;
    delete FBeschikbareVektisRitstaten.data();
    return Ritstaat;
}

void TFIndienstnemenViaRitstaat::ZoekWagenClick()
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoek wagen"), QStringLiteral("Voer het wagennummer in"));
    if (!text || text->trimmed().isEmpty())
        return;
    for (const VehicleChoice &v : m_vehicles)
        if (QString::number(v.wag_kavri) == text->trimmed()) {
            chooseVehicle(v.wag_id);
            return;
        }
}

void TFIndienstnemenViaRitstaat::ZoekChauffeurClick()
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoek chauffeur"), QStringLiteral("Voer de naam van de chauffeur in"));
    if (!text || text->trimmed().isEmpty())
        return;
    for (const DriverChoice &d : m_drivers)
        if (d.zoeknaam.startsWith(text->trimmed(), Qt::CaseInsensitive)) {
            chooseDriver(d.chf_id);
            return;
        }
}

void openNewOfficeSheet(QWidget *parent)
{
    shell::Session &s = shell::session();
    shell::HandOver &h = s.handOver;
    FIndienstnemenViaRitstaat =
        new TFIndienstnemenViaRitstaat(s.db(), s.company(), h.VektisRitstaat, h.VektisRitstaatNummer, parent);
    FIndienstnemenViaRitstaat->exec();
    // Outside Vektis mode the number stays as the caller left it.
    if (h.VektisRitstaat)
        h.VektisRitstaatNummer = FIndienstnemenViaRitstaat->Ritstaat;
    delete FIndienstnemenViaRitstaat.data();
}

} // namespace tripsheets
