// The transport analysis workbook.
#include "frmVervoersanalyse.h"

#include "movementforms.h"

#include <platform/documentstore.h>
#include <platform/programfolder.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace routegenerator {

TFRapPerWoning::TFRapPerWoning(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRapPerWoning"));
    setWindowTitle(QStringLiteral("Vervoersanalyse"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    DagVan = new QDateEdit(QDate::currentDate(), this);
    DagTot = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *e : {DagVan, DagTot}) {
        e->setDisplayFormat(QStringLiteral("dddd d MMMM yyyy"));
        e->setCalendarPopup(true);
    }
    top->addRow(QStringLiteral("Periode vanaf: "), DagVan);
    top->addRow(QStringLiteral("Periode tot: "), DagTot);
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setToolTip(QStringLiteral("Selecteer de gewenste eigenaar"));
    QSqlQuery owners = m_db.exec(QStringLiteral("select ebr_code, ebr_omschrijving from externebronnen order by ebr_omschrijving, ebr_code"));
    while (owners.next())
        DBLookupComboBox2->addItem(owners.value(1).toString(), owners.value(0).toString());
    top->addRow(QStringLiteral("Eigenaar: "), DBLookupComboBox2);
    Button1 = new QPushButton(QStringLiteral("Selecteer debiteur of betalende instantie"), this);
    connect(Button1, &QPushButton::clicked, this, &TFRapPerWoning::ZoekDebiteur);
    top->addRow(Button1);
    layout->addLayout(top);

    auto *choices = new QHBoxLayout;
    SoortAnalyse = radioBox(this, choices, QStringLiteral("Soort vervoersanalyse"),
                            {QStringLiteral("Resultaat analyse gereden vervoer ritopdrachten"),
                             QStringLiteral("Resultaat analyse kwaliteitsnormen ritopdrachten"),
                             QStringLiteral("Resultaat analyse VPN pas transacties ritopdrachten"),
                             QStringLiteral("Resultaat analyse boeking transacties ritopdrachten")});
    SoortRapportage = radioBox(this, choices, QStringLiteral("Soort rapportage"),
                               {QStringLiteral("Per eigenaar van de rit"), QStringLiteral("Per debiteur"),
                                QStringLiteral("Per betalende instantie"), QStringLiteral("Geen specifieke eisen")});
    RadioGroup1 = radioBox(this, choices, QStringLiteral("Soort ritten opnemen in analyse"),
                           {QStringLiteral("Alle gereden ritten"), QStringLiteral("Afgewerkte gereden ritten"), QStringLiteral("Loosmeldingen"),
                            QStringLiteral("Loosmeldingen en gereden ritten"), QStringLiteral("Loos, gereden of verwijderd")});
    layout->addLayout(choices);

    auto *boxes = new QGridLayout;
    const QStringList captions{QStringLiteral("Vervoersprestaties"),          QStringLiteral("Vervoer prestaties per woonhuis"),
                               QStringLiteral("Vervoer prestaties per reiziger"), QStringLiteral("Vervoer bedragen per reiziger"),
                               QStringLiteral("Vervoers kilometers per reiziger"), QStringLiteral("Beladen tijd per reiziger"),
                               QStringLiteral("Zones per reiziger"),           QStringLiteral("Rolstoelvervoer per vervoersvorm"),
                               QStringLiteral("Vervoer per combinatie"),       QStringLiteral("Vervoer per wagen"),
                               QStringLiteral("Inzet wagens per vervoersvorm")};
    int at = 0;
    const auto box = [&](const QString &caption, const QString &name) {
        auto *b = new QCheckBox(caption, this);
        b->setObjectName(name);
        boxes->addWidget(b, at % 10, at / 10);
        ++at;
        return b;
    };
    for (int i = 0; i < kAnalysisReports.size(); ++i)
        Rapporten.insert(kAnalysisReports.at(i), box(captions.at(i), kAnalysisReports.at(i)));
    Alles = box(QStringLiteral("Selecteer draaitabellen export"), QStringLiteral("Alles"));
    Grafieken = box(QStringLiteral("Produceer grafieken bij de informatie"), QStringLiteral("Grafieken"));
    Combineren = box(QStringLiteral("Weergeven in percentage combineren"), QStringLiteral("Combineren"));
    Groepsvervoer = box(QStringLiteral("Groepsvervoer uitsluiten"), QStringLiteral("Groepsvervoer"));
    EnkelLos = box(QStringLiteral("Enkel losse ritten en koproutes"), QStringLiteral("EnkelLos"));
    EnkelLosseRitten = box(QStringLiteral("Enkel losse ritten"), QStringLiteral("EnkelLosseRitten"));
    Enkelrittenmetonbeladentijd = box(QStringLiteral("Enkel ritten met onbeladen tijd"), QStringLiteral("Enkelrittenmetonbeladentijd"));
    Enkelrittenmetbeladentijd = box(QStringLiteral("Enkel ritten met beladen tijd"), QStringLiteral("Enkelrittenmetbeladentijd"));
    Enkelrittenmetbeladenkilometers =
        box(QStringLiteral("Enkel ritten met beladen kilometers"), QStringLiteral("Enkelrittenmetbeladenkilometers"));
    Enkelrittenmetonbeladenkilometers =
        box(QStringLiteral("Enkel ritten met onbeladen kilometers"), QStringLiteral("Enkelrittenmetonbeladenkilometers"));
    Distributie = box(QStringLiteral("Enkel distributie ritten"), QStringLiteral("Distributie"));
    layout->addLayout(boxes);

    auto *bar = new QHBoxLayout;
    SpeedButton2 = new QPushButton(QStringLiteral("Produceer de vervoersanalyse voor bovenstaande selectie"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    connect(SpeedButton2, &QPushButton::clicked, this, &TFRapPerWoning::Produceer);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setToolTip(QStringLiteral("Sluit venster"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(SpeedButton2, 1);
    bar->addWidget(close);
    layout->addLayout(bar);

    connect(DBLookupComboBox2, &QComboBox::currentIndexChanged, this, &TFRapPerWoning::ownerChanged);
    DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->findData(QStringLiteral("000")));
    ownerChanged();
}

void TFRapPerWoning::ownerChanged()
{
    // Residence data exist only for the residence owner.
    QCheckBox *residence = Rapporten.value(QStringLiteral("VervoersprestatiesPerWoonhuis"));
    const bool enabled = DBLookupComboBox2->currentData().toString() == kResidenceOwner;
    if (!enabled)
        residence->setChecked(false);
    residence->setEnabled(enabled);
}

void TFRapPerWoning::ZoekDebiteur()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select rei_id, rei_zoeknaam, rei_aanhefnaam, adr_zoeker, rei_kavri from reizigers"
                                           " left join adressen on adr_id = rei_primair where rei_bdr_id = :c order by rei_naam, rei_id"),
                            {{QStringLiteral(":c"), m_company}});
    QList<QPair<QString, QVariantMap>> rows;
    while (q.next())
        rows.append({QStringLiteral("%1  %2  %3").arg(q.value(2).toString().left(50), q.value(3).toString().left(50), q.value(4).toString()),
                     {{QStringLiteral("id"), q.value(0)}, {QStringLiteral("zoeknaam"), q.value(1)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken debiteur"), rows, {},
                                                         QStringLiteral("Voer de naam in"));
    if (chosen.isEmpty())
        return;
    m_debtor = chosen.value(QStringLiteral("id")).toInt();
    Button1->setText(chosen.value(QStringLiteral("zoeknaam")).toString());
}

AnalysisChoice TFRapPerWoning::choice() const
{
    AnalysisChoice c;
    c.from = DagVan->date();
    c.to = DagTot->date();
    c.owner = DBLookupComboBox2->currentData().toString();
    c.kind = SoortAnalyse->checkedId();
    c.restriction = SoortRapportage->checkedId();
    c.debtor = m_debtor;
    c.statuses = RadioGroup1->checkedId();
    for (auto it = Rapporten.cbegin(); it != Rapporten.cend(); ++it)
        if (it.value()->isChecked())
            c.reports.insert(it.key());
    c.all = Alles->isChecked();
    c.charts = Grafieken->isChecked();
    c.combine = Combineren->isChecked();
    c.excludeGroup = Groepsvervoer->isChecked();
    c.looseAndShared = EnkelLos->isChecked();
    c.looseOnly = EnkelLosseRitten->isChecked();
    c.withUnloadedTime = Enkelrittenmetonbeladentijd->isChecked();
    c.withLoadedTime = Enkelrittenmetbeladentijd->isChecked();
    c.withLoadedKm = Enkelrittenmetbeladenkilometers->isChecked();
    c.withUnloadedKm = Enkelrittenmetonbeladenkilometers->isChecked();
    c.distribution = Distributie->isChecked();
    return c;
}

void TFRapPerWoning::Produceer()
{
    const AnalysisChoice c = choice();
    if (const std::optional<Refusal> refusal = checkAnalysis(c)) {
        platform::information(this, refusal->text, refusal->caption);
        return;
    }
    const QString caption = SpeedButton2->text();
    SpeedButton2->setText(QStringLiteral("EVEN GEDULD A.U.B. VERZAMELEN EN VERWERKEN GEGEVENS"));
    QApplication::processEvents();
    // The caption comes back however the run ends.
    const auto restore = qScopeGuard([&] { SpeedButton2->setText(caption); });
    const AnalysisData data = analysisData(m_db, m_company, c);
    if (data.rows.isEmpty()) {
        platform::information(this, QStringLiteral("Geen gegevens gevonden voor deze selectie"), QStringLiteral("Controle gegevens"));
        return;
    }
    const QString folder = QDir(platform::programFolder()).filePath(QStringLiteral("Export"));
    QDir().mkpath(folder);
    const QString file = platform::chooseXlsxFile(this, QStringLiteral("Vervoersanalyse"), folder, QStringLiteral("Excel bestanden"));
    if (file.isEmpty())
        return;
    const QString failure = platform::writeXlsxBook(file, analysisWorkbook(data, c));
    if (!failure.isEmpty()) {
        platform::error(this, failure);
        return;
    }
    platform::openDocument(file);
}

} // namespace routegenerator
