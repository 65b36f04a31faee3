#include "frmBCTActiviteiten.h"

#include "vehicleactions.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/formkit.h>

#include <QCalendarWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<fleet::TFBCTActiviteiten> FBCTActiviteiten;

namespace fleet {

namespace {
// A position stored with five decimals, shown as the grid shows it ("###,##0.00000").
QString shownPosition(const QVariant &v)
{
    return v.isNull() ? QString() : platform::dutchLocale().toString(v.toDouble(), 'f', 5);
}

// A position as the map takes it: five decimals and a decimal point.
QString mapPosition(const QVariant &v) { return QString::number(v.toDouble(), 'f', 5); }

QList<QVariantMap> boardRows(QSqlQuery q)
{
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
        rows.append(row);
    }
    return rows;
}
} // namespace

TFBCTActiviteiten::TFBCTActiviteiten(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FBCTActiviteiten"));
    setWindowTitle(QStringLiteral("Overzicht activiteiten RUD"));
    auto *layout = new QHBoxLayout(this);
    auto *pages = new QTabWidget(this);
    Activiteiten = new QTableWidget(0, 14, pages);
    Activiteiten->setHorizontalHeaderLabels({QStringLiteral("Tijdstip"), QStringLiteral("Info"), QStringLiteral("Odometer"),
                                             QStringLiteral("Minuten"), QStringLiteral("Standaard"), QStringLiteral("Afwijking"),
                                             QStringLiteral("Latitude"), QStringLiteral("Longitude"), QStringLiteral("Fisc.label"),
                                             QStringLiteral("Snelheid"), QStringLiteral("Versie"), QStringLiteral("Subversie"),
                                             QStringLiteral("Label"), QStringLiteral("Tijdstip")});
    Activiteiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Activiteiten->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(Activiteiten, &QTableWidget::cellDoubleClicked, this, &TFBCTActiviteiten::GpsLocatie);
    connect(Activiteiten, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QVariantMap a = m_activities.value(row);
        Bsn->setText(a.value(QStringLiteral("rud_bsn")).toString());
        Chauffeur->setText(a.value(QStringLiteral("chauffeur")).toString());
        BtnGpsLocatie->setEnabled(!a.value(QStringLiteral("rud_label_start_longitude")).isNull());
    });
    pages->addTab(Activiteiten, QStringLiteral("Activiteiten"));
    auto *data = new QWidget(pages);
    auto *dl = new QVBoxLayout(data);
    Meldingen = new QTableWidget(0, 5, data);
    Meldingen->setHorizontalHeaderLabels({QStringLiteral("Tijdstip verwerking"), QStringLiteral("Tijdstip wagen"),
                                          QStringLiteral("Code"), QStringLiteral("Seconden"), QStringLiteral("Kanaal")});
    Meldingen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Meldingen->setSelectionBehavior(QAbstractItemView::SelectRows);
    dl->addWidget(Meldingen, 1);
    Log = new QPlainTextEdit(data);
    Log->setReadOnly(true);
    dl->addWidget(Log, 1);
    connect(Meldingen, &QTableWidget::currentCellChanged, this, [this](int row) {
        Log->setPlainText(m_messages.value(row).value(QStringLiteral("bcm_data")).toString().replace(QLatin1String("><"),
                                                                                                   QLatin1String(">\n<")));
    });
    pages->addTab(data, QStringLiteral("Data"));
    layout->addWidget(pages, 1);

    auto *side = new QFormLayout;
    Bsn = new QLabel(this);
    Chauffeur = new QLabel(this);
    Start = new QLabel(this);
    Stop = new QLabel(this);
    Totaal = new QLabel(this);
    Hoogste = new QLabel(this);
    Gemiddeld = new QLabel(this);
    Dataverkeer = new QLabel(this);
    side->addRow(QStringLiteral("BSN"), Bsn);
    side->addRow(QStringLiteral("Chauffeur"), Chauffeur);
    side->addRow(QStringLiteral("Start"), Start);
    side->addRow(QStringLiteral("Stop"), Stop);
    side->addRow(QStringLiteral("Totaal"), Totaal);
    Dag = new QCalendarWidget(this);
    side->addRow(Dag);
    connect(Dag, &QCalendarWidget::clicked, this, [this](const QDate &day) {
        datum_start = QDateTime(day, QTime(0, 0));
        Sluiten();
        Openen();
    });
    side->addRow(QStringLiteral("Hoogste"), Hoogste);
    side->addRow(QStringLiteral("Gemiddeld"), Gemiddeld);
    side->addRow(QStringLiteral("Dataverkeer"), Dataverkeer);
    auto *compute = new QPushButton(QStringLiteral("BEREKENEN"), this);
    compute->setToolTip(QStringLiteral("Berekenen van de gemiddelde snelheid"));
    connect(compute, &QPushButton::clicked, this, &TFBCTActiviteiten::BEREKENEN);
    side->addRow(compute);
    BtnGpsLocatie = new QPushButton(QStringLiteral("GPS locatie"), this);
    BtnGpsLocatie->setEnabled(false);
    connect(BtnGpsLocatie, &QPushButton::clicked, this, &TFBCTActiviteiten::GpsLocatie);
    side->addRow(BtnGpsLocatie);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    side->addRow(close);
    layout->addLayout(side);
    resize(1200, 700);
}

void TFBCTActiviteiten::showEvent(QShowEvent *event)
{
    Dag->setSelectedDate(datum_start.date());
    Openen();
    QDialog::showEvent(event);
}

void TFBCTActiviteiten::Openen()
{
    Hoogste->setText(QStringLiteral("0 Km/pU."));
    Gemiddeld->setText(QStringLiteral("0 Km/pU."));
    Dataverkeer->setText(QStringLiteral("0 Sec."));
    datum_einde = datum_start.addDays(1);
    const QVariantMap period{{QStringLiteral(":start"), QDateTime(datum_start.date(), QTime(0, 0))},
                             {QStringLiteral(":end"), QDateTime(datum_einde.date(), QTime(0, 0))},
                             {QStringLiteral(":wagen"), wagen}, {QStringLiteral(":company"), m_company}};
    try {
        QVariantMap binds = period;
        binds.insert(QStringLiteral(":supplier"), supplier);
        m_activities = boardRows(m_db.exec(
            QStringLiteral("select coalesce(s.bco_omschrijving, 'Onbekend') as waarde, coalesce(c.chf_zoeknaam, '') as chauffeur, r.*"
                           " from rud r inner join wagens w on w.wag_id = r.rud_wagen and w.wag_bdr_id = :company"
                           " left join rudstatusomschrijvingen s on s.bco_code_1 = r.rud_label_code and s.bco_supplier = :supplier"
                           " left join chauffeurs c on c.chf_bsn = r.rud_bsn and c.chf_actief = 1 and c.chf_bsn <> ''"
                           " and c.chf_bdr_id = :company"
                           " where r.rud_wagen = :wagen and r.rud_datumtijd between :start and :end order by r.rud_label_aanvang"),
            binds));
        m_messages = boardRows(m_db.exec(QStringLiteral("select m.* from bctmeldingen m inner join wagens w on w.wag_id = m.bcm_wag_id"
                                                        " and w.wag_bdr_id = :company where m.bcm_wag_id = :wagen"
                                                        " and m.bcm_tijdstip_verzenden between :start and :end"
                                                        " order by m.bcm_tijdstip_verzenden"),
                                         period));
    } catch (...) {
        platform::handleException(this);
    }
    QList<qint64> odometers;
    Activiteiten->setRowCount(int(m_activities.size()));
    for (int r = 0; r < m_activities.size(); ++r) {
        const QVariantMap &a = m_activities[r];
        const auto v = [&a](const char *c) { return a.value(QLatin1String(c)); };
        odometers << v("rud_odo_start").toLongLong();
        const auto twoDecimals = [](qint64 units) { return platform::Decimal::fromUnits(units).toString(2, u','); };
        const QStringList texts{v("rud_label_aanvang").toDateTime().toString(QStringLiteral("dd-MM HH:mm:ss")),
                                boardComputerInfo(v("rud_label_code").toInt(), v("rud_logonmedium").toInt(), v("rud_shifttype").toInt()),
                                twoDecimals(v("rud_odo_start").toLongLong() * 10),
                                twoDecimals(v("rud_seconden").toLongLong() * platform::Decimal::kScale / 60),
                                v("rud_label_seconden").toString(), v("rud_label_afwijking").toString(),
                                shownPosition(v("rud_label_start_latitude")), shownPosition(v("rud_label_start_longitude")),
                                v("rud_fiscaal_label").toString(), v("rud_maxspeed").toString(), v("rud_version").toString(),
                                v("rud_subversion").toString(), v("rud_label_code").toString(),
                                v("rud_datumtijd").toDateTime().toString(QStringLiteral("dd-MM HH:mm:ss"))};
        for (int c = 0; c < texts.size(); ++c)
            Activiteiten->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    const OdometerRange range = odometerRange(odometers);
    Start->setText(range.start.toString(2, u','));
    Stop->setText(range.stop.toString(2, u','));
    Totaal->setText(range.total.toString(2, u','));
    Meldingen->setRowCount(int(m_messages.size()));
    for (int r = 0; r < m_messages.size(); ++r) {
        const QVariantMap &m = m_messages[r];
        const QStringList texts{m.value(QStringLiteral("bcm_tijdstip")).toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")),
                                m.value(QStringLiteral("bcm_tijdstip_verzenden")).toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")),
                                m.value(QStringLiteral("bcm_code")).toString(), m.value(QStringLiteral("bcm_verschil")).toString(),
                                m.value(QStringLiteral("bcm_kanaal")).toString()};
        for (int c = 0; c < texts.size(); ++c)
            Meldingen->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    BtnGpsLocatie->setEnabled(false);
    if (!m_activities.isEmpty())
        Activiteiten->setCurrentCell(0, 0);
    BEREKENEN();
}

void TFBCTActiviteiten::Sluiten()
{
    m_activities.clear();
    Activiteiten->setRowCount(0);
}

void TFBCTActiviteiten::BEREKENEN()
{
    QList<std::pair<QString, int>> messages;
    for (const QVariantMap &m : m_messages)
        messages.append({m.value(QStringLiteral("bcm_data")).toString(), m.value(QStringLiteral("bcm_verschil")).toInt()});
    const SpeedFigures f = speedFigures(messages);
    Hoogste->setText(f.hoogste);
    Gemiddeld->setText(f.gemiddeld);
    Dataverkeer->setText(f.dataverkeer);
    if (!m_messages.isEmpty())
        Meldingen->setCurrentCell(0, 0);
}

void TFBCTActiviteiten::GpsLocatie()
{
    const QVariantMap a = m_activities.value(Activiteiten->currentRow());
    if (a.isEmpty() || a.value(QStringLiteral("rud_label_start_longitude")).isNull() || !shell::session().Zorvan.Online)
        return;
    const QString position = mapPosition(a.value(QStringLiteral("rud_label_start_latitude"))) + QLatin1Char(',')
                             + mapPosition(a.value(QStringLiteral("rud_label_start_longitude")));
    shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("de locatiekaart"), this,
                      QStringList{QStringLiteral("Locatie activiteit - ") + a.value(QStringLiteral("waarde")).toString(),
                                  shell::session().constants().text(QStringLiteral("con_map_center")), position});
}

} // namespace fleet
