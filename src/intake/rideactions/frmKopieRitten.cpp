#include "frmKopieRitten.h"
#include "planningroute.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/utils/timeutils.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

QPointer<intake::TFKopieRitten> FKopieRitten;

namespace intake {

namespace {

QString addressText(const QString &street, const QString &number, const QString &addition, const QString &postcode,
                    const QString &city)
{
    return QStringList{street, number + addition, postcode, city}.join(QLatin1Char(' ')).simplified();
}

} // namespace

TFKopieRitten::TFKopieRitten(platform::Db &db, int company, int firstRide, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_first(firstRide)
{
    setObjectName(QStringLiteral("FKopieRitten"));
    setWindowTitle(QStringLiteral("Ritdata invoeren ritopdrachten"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    BtnRoute = new QPushButton(QStringLiteral("Omzetten naar een route"), this);
    BtnRoute->setObjectName(QStringLiteral("BtnRoute"));
    BtnOntkoppelen = new QPushButton(QStringLiteral("Route uit elkaar halen"), this);
    BtnOntkoppelen->setObjectName(QStringLiteral("BtnOntkoppelen"));
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setObjectName(QStringLiteral("BtnSluiten"));
    bar->addWidget(BtnRoute);
    bar->addWidget(BtnOntkoppelen);
    bar->addStretch();
    bar->addWidget(BtnSluiten);
    layout->addLayout(bar);
    connect(BtnRoute, &QPushButton::clicked, this, &TFKopieRitten::OmzettenNaarRoute);
    connect(BtnOntkoppelen, &QPushButton::clicked, this, &TFKopieRitten::RouteUitElkaar);
    connect(BtnSluiten, &QPushButton::clicked, this, &TFKopieRitten::Sluiten);

    Lijst = new QTableWidget(0, 7, this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->setHorizontalHeaderLabels({QStringLiteral("Ritnummer"), QStringLiteral("Datum"), QStringLiteral("Tijdstip"),
                                      QStringLiteral("Naam reiziger"), QStringLiteral("Opmerking"), QStringLiteral("O"),
                                      QStringLiteral("B")});
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Lijst, 1);
    connect(Lijst, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (m_showing || row == previous)
            return;
        if (!post()) {
            // A refused store stays on its ride with its changes.
            m_showing = true;
            Lijst->setCurrentCell(previous, 0);
            m_showing = false;
            return;
        }
        m_current = row;
        showCurrent();
    });

    auto *form = new QFormLayout;
    Datum = new QDateEdit(this);
    Datum->setObjectName(QStringLiteral("pla_datum"));
    Datum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    Datum->setCalendarPopup(true);
    Tijdstip = new QTimeEdit(this);
    Tijdstip->setObjectName(QStringLiteral("pla_tijdstip"));
    Tijdstip->setDisplayFormat(QStringLiteral("hh:mm"));
    Locatie = new QDateTimeEdit(this);
    Locatie->setObjectName(QStringLiteral("pla_tijdstip_locatie"));
    Locatie->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
    Opmerking = new QLineEdit(this);
    Opmerking->setObjectName(QStringLiteral("pla_opmerking"));
    Opmerking->setMaxLength(50);
    NaamReiziger = new QLineEdit(this);
    NaamReiziger->setObjectName(QStringLiteral("pla_naam_reiziger"));
    NaamReiziger->setMaxLength(50);
    Wagensoort = new QComboBox(this);
    Wagensoort->setObjectName(QStringLiteral("pla_soortwagen"));
    Wagensoort->setEditable(true);
    if (m_db.tableExists(QStringLiteral("wagensoorten"))) {
        QSqlQuery q = m_db.exec(QStringLiteral("select wso_id, wso_omschrijving from wagensoorten order by wso_omschrijving"));
        while (q.next())
            Wagensoort->addItem(q.value(1).toString(), q.value(0));
    }
    Ophaaladres = new QLabel(this);
    Bestemming = new QLabel(this);
    RouteInformatie = new QLabel(this);
    Instappen = new QLabel(this);
    Uitstappen = new QLabel(this);
    form->addRow(QStringLiteral("Datum vervoer"), Datum);
    form->addRow(QStringLiteral("Tijdstip bij de klant"), Tijdstip);
    form->addRow(QStringLiteral("Datum / tijdstip locatie"), Locatie);
    form->addRow(QStringLiteral("Opmerking (verkort)"), Opmerking);
    form->addRow(QStringLiteral("Naam reiziger"), NaamReiziger);
    form->addRow(QStringLiteral("Soort wagen"), Wagensoort);
    form->addRow(QStringLiteral("Ophaaladres"), Ophaaladres);
    form->addRow(QStringLiteral("Bestemming"), Bestemming);
    form->addRow(QStringLiteral("Route informatie"), RouteInformatie);
    form->addRow(QStringLiteral("Instappen"), Instappen);
    form->addRow(QStringLiteral("Uitstappen"), Uitstappen);
    layout->addLayout(form);
    auto *store = new QHBoxLayout;
    store->addStretch();
    BtnOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    BtnOpslaan->setObjectName(QStringLiteral("BtnOpslaan"));
    BtnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    store->addWidget(BtnOpslaan);
    store->addWidget(BtnAnnuleren);
    layout->addLayout(store);
    connect(BtnOpslaan, &QPushButton::clicked, this, [this] {
        if (post())
            refresh(m_current >= 0 ? m_rides[m_current].pla_id : 0);
    });
    connect(BtnAnnuleren, &QPushButton::clicked, this, [this] {
        m_editing = false;
        refresh(m_current >= 0 ? m_rides[m_current].pla_id : 0);
    });
    connect(Datum, &QDateEdit::editingFinished, this, &TFKopieRitten::dateOrTimeLeft);
    connect(Tijdstip, &QTimeEdit::editingFinished, this, &TFKopieRitten::dateOrTimeLeft);
    connect(Locatie, &QDateTimeEdit::dateTimeChanged, this, &TFKopieRitten::edited);
    connect(Opmerking, &QLineEdit::textEdited, this, &TFKopieRitten::edited);
    connect(NaamReiziger, &QLineEdit::textEdited, this, &TFKopieRitten::edited);
    connect(Wagensoort, &QComboBox::currentTextChanged, this, &TFKopieRitten::edited);
    resize(760, 560);
}

void TFKopieRitten::refresh(int keepRide)
{
    m_rides = copySet(m_db, m_company, m_first);
    m_editing = false;
    m_showing = true;
    Lijst->setRowCount(int(m_rides.size()));
    int current = m_rides.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rides.size(); ++i) {
        const CopyRide &r = m_rides[i];
        const QStringList cells{QString::number(r.pla_id), r.pla_datum.toString(QStringLiteral("dd-MM-yyyy")),
                                r.pla_tijdstip.toString(QStringLiteral("hh:mm")), r.pla_naam_reiziger, r.pla_opmerking,
                                QString::number(r.pla_van), QString::number(r.pla_naar)};
        for (int c = 0; c < cells.size(); ++c)
            Lijst->setItem(i, c, new QTableWidgetItem(cells[c]));
        if (r.pla_id == keepRide)
            current = i;
    }
    if (current >= 0)
        Lijst->setCurrentCell(current, 0);
    m_showing = false;
    m_current = current;
    showCurrent();
}

void TFKopieRitten::showCurrent()
{
    m_showing = true;
    const bool has = m_current >= 0 && m_current < m_rides.size();
    const CopyRide r = has ? m_rides[m_current] : CopyRide{};
    Datum->setDate(r.pla_datum.date());
    Tijdstip->setTime(r.pla_tijdstip.time());
    Locatie->setDateTime(r.pla_tijdstip_locatie);
    Opmerking->setText(r.pla_opmerking);
    NaamReiziger->setText(r.pla_naam_reiziger);
    const int kind = Wagensoort->findData(r.pla_soortwagen);
    if (kind >= 0)
        Wagensoort->setCurrentIndex(kind);
    else
        Wagensoort->setEditText(r.pla_soortwagen);
    Ophaaladres->setText(addressText(r.pla_ophstraat, r.pla_ophnummer, r.pla_ophnummertoe, r.pla_ophpostcode, r.pla_ophstad));
    Bestemming->setText(addressText(r.pla_besstraat, r.pla_bestnummer, r.pla_bestnummertoe, r.pla_bestpostcode, r.pla_beststad));
    RouteInformatie->setText(QString::number(r.pla_route));
    Instappen->setText(QString::number(r.pla_van));
    Uitstappen->setText(QString::number(r.pla_naar));
    BtnRoute->setEnabled(has && r.pla_route == 0);
    BtnOntkoppelen->setEnabled(has && r.pla_route > 0);
    m_showing = false;
}

void TFKopieRitten::edited()
{
    if (!m_showing && m_current >= 0)
        m_editing = true;
}

void TFKopieRitten::takeDayAndTime(CopyRide &r) const
{
    // The time editor shows no day: the copy's time at the customer is on the copy's own date.
    r.pla_datum = platform::localMoment(Datum->date(), r.pla_datum.time().isValid() ? r.pla_datum.time() : QTime(0, 0));
    r.pla_tijdstip = platform::localMoment(Datum->date(), Tijdstip->time());
}

void TFKopieRitten::dateOrTimeLeft()
{
    if (m_showing || m_current < 0)
        return;
    CopyRide &r = m_rides[m_current];
    takeDayAndTime(r);
    recomputeArrival(r);
    m_showing = true;
    Locatie->setDateTime(r.pla_tijdstip_locatie);
    m_showing = false;
    m_editing = true;
}

bool TFKopieRitten::post()
{
    if (!m_editing || m_current < 0 || m_current >= m_rides.size())
        return true;
    CopyRide r = m_rides[m_current];
    takeDayAndTime(r);
    r.pla_tijdstip_locatie = Locatie->dateTime();
    r.pla_opmerking = Opmerking->text();
    r.pla_naam_reiziger = NaamReiziger->text();
    r.pla_soortwagen = platform::typedLookupCode(Wagensoort);
    try {
        if (const std::optional<QString> refusal = storeCopyRide(m_db, m_company, r)) {
            platform::MessageRequest m;
            m.kind = platform::MessageKind::Information;
            m.caption = QStringLiteral("Controle gegevens");
            m.text = *refusal;
            platform::showMessage(this, m);
            return false;
        }
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    m_rides[m_current] = r;
    m_editing = false;
    return true;
}

void TFKopieRitten::OmzettenNaarRoute()
{
    if (m_current < 0 || !post())
        return;
    const int ride = m_rides[m_current].pla_id;
    try {
        combineIntoRoute(m_db, m_company, m_first, ride);
    } catch (...) {
        platform::handleException(this);
    }
    refresh(ride);
}

void TFKopieRitten::RouteUitElkaar()
{
    if (m_current < 0)
        return;
    platform::MessageRequest m;
    m.kind = platform::MessageKind::Question;
    m.caption = kDissolveCaption;
    m.text = kDissolveQuestion;
    m.buttons = platform::Button::Yes | platform::Button::No;
    if (platform::showMessage(this, m) != platform::Button::Yes)
        return;
    const int ride = m_rides[m_current].pla_id;
    try {
        dissolveRoute(m_db, m_company, m_rides[m_current].pla_route);
    } catch (...) {
        platform::handleException(this);
    }
    refresh(ride);
}

void TFKopieRitten::Sluiten()
{
    if (post())
        accept();
}

void openCopies(QWidget *parent, platform::Db &db, int company, int firstRide)
{
    delete FKopieRitten.data();
    FKopieRitten = new TFKopieRitten(db, company, firstRide, parent);
    FKopieRitten->refresh();
    if (FKopieRitten->rowCount() > 0)
        FKopieRitten->exec();
    delete FKopieRitten.data();
}

} // namespace intake
