#include "frmDynamischeRoute.h"

#include "../frmImportRouteElementen.h"
#include "../geo.h"
#include "../grid.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace routegenerator {

QPointer<TFDynamischeRoute> FDynamischeRoute;

namespace {

QGroupBox *radios(QWidget *parent, const QString &title, const QStringList &items, QButtonGroup *&group)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), box);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

TFDynamischeRoute::TFDynamischeRoute(platform::Db &db, int company, int user, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_user(user)
{
    setObjectName(QStringLiteral("FDynamischeRoute"));
    shell::helpPageWhileActive(this, 318);
    setWindowTitle(QStringLiteral("Samenstellen van routes"));
    showGenerator = [this](QWidget *owner) {
        QPointer<TFImportRouteElementen> generator = new TFImportRouteElementen(m_db, m_company, m_user, owner);
        generator->exec();
        delete generator;
    };
    geocode = [](const Address &a) { return geocodeAddress(a); };

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    root->addLayout(top);

    auto *period = new QFormLayout;
    top->addLayout(period);
    const QDate today = QDate::currentDate();
    auto dateEdit = [this, today](const char *name) {
        auto *d = new QDateEdit(today, this);
        d->setObjectName(QLatin1String(name));
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    auto timeEdit = [this](const char *name, QTime t) {
        auto *e = new QTimeEdit(t, this);
        e->setObjectName(QLatin1String(name));
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        return e;
    };
    VanafDatum = dateEdit("VanafDatum");
    VanafTijd = timeEdit("VanafTijd", QTime(0, 0));
    TotDatum = dateEdit("TotDatum");
    TotTijd = timeEdit("TotTijd", QTime(23, 59));
    auto *from = new QHBoxLayout;
    from->addWidget(VanafDatum);
    from->addWidget(VanafTijd);
    auto *to = new QHBoxLayout;
    to->addWidget(TotDatum);
    to->addWidget(TotTijd);
    period->addRow(QStringLiteral("Vanaf"), from);
    period->addRow(QStringLiteral("Tot en met"), to);

    SubcentraleFilteren = new QCheckBox(QStringLiteral("Subcentrale filteren"), this);
    Subcentrale = new QComboBox(this);
    Subcentrale->setObjectName(QStringLiteral("Subcentrale"));
    period->addRow(SubcentraleFilteren, Subcentrale);
    SVFilteren = new QCheckBox(QStringLiteral("Soort vervoer filter"), this);
    SoortVervoer = new QComboBox(this);
    SoortVervoer->setObjectName(QStringLiteral("SoortVervoer"));
    period->addRow(SVFilteren, SoortVervoer);
    FilterSelectie = new QCheckBox(QStringLiteral("Selecteer op filter"), this);
    EdtFilter = new QLineEdit(QStringLiteral("H"), this);
    EdtFilter->setObjectName(QStringLiteral("EdtFilter"));
    period->addRow(FilterSelectie, EdtFilter);

    top->addWidget(radios(this, QStringLiteral("Type tijd"),
                          {QStringLiteral("Tijdstip ophalen"), QStringLiteral("Tijdstip op bestemming"),
                           QStringLiteral("Vluchttijd - 2 uur"), QStringLiteral("Vluchttijd - 3 uur")},
                          TypeTijd));
    top->addWidget(radios(this, QStringLiteral("Acties bij importeren van gegevens"),
                          {QStringLiteral("GPS gegevens opzoeken en verwerken"),
                           QStringLiteral("GPS gegevens staan reeds in de planning"),
                           QStringLiteral("GPS locaties opzoeken in vaste adressen tabel"),
                           QStringLiteral("GPS locaties opzoeken in accomodatie tabel")},
                          Zoekmethode));
    auto *options = new QVBoxLayout;
    top->addLayout(options);
    MatRitten = new QCheckBox(QStringLiteral("Materiaalritten aanmaken"), this);
    Voorstel = new QCheckBox(QStringLiteral("Voorstel wagen overnemen"), this);
    AgendaTijden = new QCheckBox(QStringLiteral("Agenda tijden overnemen"), this);
    LosseRitten = new QCheckBox(QStringLiteral("Losse geplande ritten overnemen"), this);
    for (QCheckBox *c : {SubcentraleFilteren, SVFilteren, FilterSelectie, MatRitten, Voorstel, AgendaTijden, LosseRitten})
        c->setChecked(false);
    SubcentraleFilteren->setObjectName(QStringLiteral("SubcentraleFilteren"));
    SVFilteren->setObjectName(QStringLiteral("SVFilteren"));
    FilterSelectie->setObjectName(QStringLiteral("FilterSelectie"));
    MatRitten->setObjectName(QStringLiteral("MatRitten"));
    Voorstel->setObjectName(QStringLiteral("Voorstel"));
    AgendaTijden->setObjectName(QStringLiteral("AgendaTijden"));
    LosseRitten->setObjectName(QStringLiteral("LosseRitten"));
    for (QCheckBox *c : {MatRitten, Voorstel, AgendaTijden, LosseRitten})
        options->addWidget(c);
    options->addStretch();

    DBGrid1 = newGrid(this, QStringLiteral("DBGrid1"));
    root->addWidget(DBGrid1, 1);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { toggleCurrent(); });
    ProgressBar1 = new QProgressBar(this);
    root->addWidget(ProgressBar1);

    auto *buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto button = [this, buttons](const char *name, const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    BtnZoomIn = button("BtnZoomIn", QStringLiteral("Toon beschikbare ritopdrachten"), [this] { BtnZoomInClick(); });
    BtnOK = button("BtnOK", QStringLiteral("Alles selecteren"), [this] { selectAll(true); });
    BtnCancel = button("BtnCancel", QStringLiteral("Selectie uitschakelen"), [this] { selectAll(false); });
    BtnFinish = button("BtnFinish", QStringLiteral("Selectie verwerken"), [this] { BtnFinishClick(); });
    buttons->addStretch();
    BtnSluit = button("BtnSluit", QStringLiteral("Sluiten"), [this] { reject(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { enableActions(); });
    Timer1->start();
    enableActions();
    fillLookups();
    resize(1100, 650);
}

TFDynamischeRoute::~TFDynamischeRoute() = default;

void TFDynamischeRoute::fillLookups()
{
    QSqlQuery s = m_db.exec(QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1"
                                           " and sub_bdr_id = :c order by sub_omschrijving, sub_id"),
                            {{QStringLiteral(":c"), m_company}});
    while (s.next())
        Subcentrale->addItem(s.value(1).toString(), s.value(0));
    QSqlQuery v = m_db.exec(QStringLiteral("select vor_id, vor_omschrijving from vervoersvormen order by vor_omschrijving"));
    while (v.next())
        SoortVervoer->addItem(v.value(1).toString(), v.value(0));
}

void TFDynamischeRoute::enableActions()
{
    for (QPushButton *b : {BtnOK, BtnCancel, BtnFinish})
        b->setEnabled(candidatesOpen);
}

void TFDynamischeRoute::BtnZoomInClick()
{
    OpenRideFilter f;
    f.from = QDateTime(VanafDatum->date(), VanafTijd->time());
    f.to = QDateTime(TotDatum->date(), TotTijd->time());
    if (SubcentraleFilteren->isChecked())
        f.subcentrale = Subcentrale->currentData().toInt();
    if (SVFilteren->isChecked())
        f.soortVervoer = SoortVervoer->currentData().toString();
    if (FilterSelectie->isChecked())
        f.filter = EdtFilter->text();
    f.typeTijd = static_cast<routegenerator::TypeTijd>(TypeTijd->checkedId());
    JvRoutes.clear();
    candidatesOpen = false;
    JvRoutes = openRides(m_db, m_company, f);
    ProgressBar1->setMaximum(qMax(1, int(JvRoutes.size())));
    ProgressBar1->setValue(int(JvRoutes.size()));
    candidatesOpen = true;
    showRows();
    enableActions();
}

void TFDynamischeRoute::showRows()
{
    QList<QVariantMap> rows;
    for (const OpenRide &r : JvRoutes)
        rows << QVariantMap{{QStringLiteral("selecteer"), r.opd_actief == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee")},
                            {QStringLiteral("opd_id"), r.opd_id},
                            {QStringLiteral("opd_lopers"), r.opd_lopers},
                            {QStringLiteral("opd_rollers"), r.opd_rollers},
                            {QStringLiteral("tijdstip"), r.opd_datumtijd.toString(QStringLiteral("dd-MM-yyyy HH:mm"))},
                            {QStringLiteral("opd_naam_reiziger"), r.opd_naam_reiziger},
                            {QStringLiteral("opd_ophaaladres"), r.opd_ophaaladres},
                            {QStringLiteral("opd_bestemming"), r.opd_bestemming},
                            {QStringLiteral("opd_opmerking"), r.opd_opmerking},
                            {QStringLiteral("pla_vlucht"), r.pla_vlucht}};
    const int current = DBGrid1->currentRow();
    fillGrid(DBGrid1, rows,
             {field(QStringLiteral("Selecteer"), "selecteer"), field(QStringLiteral("Ritnummer"), "opd_id"),
              field(QStringLiteral("L"), "opd_lopers"), field(QStringLiteral("R"), "opd_rollers"),
              field(QStringLiteral("Tijdstip"), "tijdstip"), field(QStringLiteral("Naam reiziger"), "opd_naam_reiziger"),
              field(QStringLiteral("Ophaaladres"), "opd_ophaaladres"),
              field(QStringLiteral("Bestemmingsadres"), "opd_bestemming"),
              field(QStringLiteral("Opmerking"), "opd_opmerking"), field(QStringLiteral("Vluchtnummer"), "pla_vlucht")},
             "opd_id");
    if (current >= 0 && current < DBGrid1->rowCount())
        DBGrid1->selectRow(current);
}

void TFDynamischeRoute::selectAll(bool on)
{
    for (OpenRide &r : JvRoutes)
        r.opd_actief = on ? 1 : 0;
    showRows();
    if (DBGrid1->rowCount() > 0)
        DBGrid1->selectRow(0);
}

void TFDynamischeRoute::toggleCurrent()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= JvRoutes.size())
        return;
    JvRoutes[row].opd_actief = JvRoutes[row].opd_actief == 1 ? 0 : 1;
    showRows();
}

void TFDynamischeRoute::BtnFinishClick()
{
    try {
        if (JvRoutes.isEmpty()) {
            platform::information(this, kNoRidesToImport, kCheckCaption);
        } else {
            QList<int> ticked;
            for (const OpenRide &r : JvRoutes)
                if (r.opd_actief == 1)
                    ticked << r.opd_id;
            ProgressBar1->setMaximum(qMax(1, int(ticked.size())));
            writeOpenRideElements(m_db, m_company, m_user, ticked,
                                  static_cast<routegenerator::TypeTijd>(TypeTijd->checkedId()),
                                  static_cast<routegenerator::Zoekmethode>(Zoekmethode->checkedId()), geocode);
            ProgressBar1->setValue(int(ticked.size()));
            JvRoutes.clear();
            candidatesOpen = false;
            if (!ticked.isEmpty()) {
                showGenerator(this);
                if (platform::askYesNo(this, kWriteBackQuestion, QStringLiteral("Controle planning"))) {
                    const WriteBackResult r = writeRoutesBack(
                        m_db, m_company, m_user,
                        {.matRitten = MatRitten->isChecked(), .voorstel = Voorstel->isChecked(),
                         .agendaTijden = AgendaTijden->isChecked(), .losseRitten = LosseRitten->isChecked()});
                    if (r.refusal)
                        platform::checkFailed(this, *r.refusal);
                }
            }
        }
    } catch (...) {
        platform::handleException(this);
    }
    emit shell::session().ridesChanged(0);
    accept();
}

} // namespace routegenerator
