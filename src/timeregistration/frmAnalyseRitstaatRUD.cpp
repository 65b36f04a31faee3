#include "frmAnalyseRitstaatRUD.h"

#include "guarded.h"

#include <intake/geo/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace timeregistration {

QPointer<TFAnalyseRitstaatRUD> FAnalyseRitstaatRUD;

TFAnalyseRitstaatRUD::TFAnalyseRitstaatRUD(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Analyse RUD / RITSTAAT gegevens - CABMAN RUD"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &text, void (TFAnalyseRitstaatRUD::*slot)()) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, guardedSlot(this, [this, slot] { (this->*slot)(); }));
        tools->addWidget(b);
        return b;
    };
    tool(QStringLiteral("Toon geselecteerde gegevens"), &TFAnalyseRitstaatRUD::ToonClick);
    tool(QStringLiteral("Produceer de gegevens"), &TFAnalyseRitstaatRUD::ProduceerClick);
    BtnToonLocatie = tool(QStringLiteral("Toon locatie"), &TFAnalyseRitstaatRUD::ToonLocatieClick);
    tools->addStretch();
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    tools->addWidget(close);
    layout->addLayout(tools);

    auto *form = new QFormLayout;
    StartDatum = new QDateEdit(QDate::currentDate().addDays(-1), this);
    Einde = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *e : {StartDatum, Einde}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    form->addRow(QStringLiteral("Selectie vanaf:"), StartDatum);
    form->addRow(QStringLiteral("Selectie tot:"), Einde);
    auto *vehicleRow = new QHBoxLayout;
    Wagen = new QComboBox(this);
    Wagen->addItem(QString(), 0);
    for (const platform::LookupItem &w : platform::readLookup(
             m_db, QStringLiteral("select wag_id, wag_kavri from wagens where wag_actief = 1 and wag_bdr_id = :c order by wag_kavri"),
             {{":c", m_company}}))
        Wagen->addItem(w.text, w.key);
    FilterWagen = new QCheckBox(this);
    FilterWagen->setToolTip(QStringLiteral("Filter op wagen"));
    auto *apply = new QPushButton(QStringLiteral("?"), this);
    apply->setToolTip(QStringLiteral("Activeer de filter"));
    connect(apply, &QPushButton::clicked, this, guardedSlot(this, [this] { ToonClick(); }));
    vehicleRow->addWidget(Wagen);
    vehicleRow->addWidget(FilterWagen);
    vehicleRow->addWidget(apply);
    form->addRow(QStringLiteral("Wagen"), vehicleRow);
    layout->addLayout(form);

    DBGrid1 = new QTableWidget(0, 8, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Tijdstip"), QStringLiteral("Wagen"), QStringLiteral("Kenteken"),
                                        QStringLiteral("Beschrijving"), QStringLiteral("Ritstaat"), QStringLiteral("KM stand"),
                                        QStringLiteral("Ritnummer"), QStringLiteral("Wachtseconden")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { enableLocation(); });
    layout->addWidget(DBGrid1, 1);
    BtnToonLocatie->setEnabled(false);
    resize(1000, 600);
}

TFAnalyseRitstaatRUD::~TFAnalyseRitstaatRUD() = default;

void TFAnalyseRitstaatRUD::ToonClick()
{
    const int vehicle = FilterWagen->isChecked() ? Wagen->currentData().toInt() : 0;
    m_rows = vehicleFindings(m_db, m_company, StartDatum->date(), Einde->date(), vehicle);
    DBGrid1->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const VehicleFinding &f = m_rows[r];
        const QStringList texts{f.wan_datum.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")), QString::number(f.wag_kavri),
                                f.wag_kenteken, f.wan_beschrijving, QString::number(f.wan_lsn_id),
                                QString::number(f.wan_odo, 'f', 0), QString::number(f.wan_pla_id),
                                QString::number(f.wan_wachtseconden)};
        for (int c = 0; c < texts.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    if (!m_rows.isEmpty())
        DBGrid1->selectRow(0);
    enableLocation();
}

void TFAnalyseRitstaatRUD::enableLocation()
{
    const int r = DBGrid1->currentRow();
    BtnToonLocatie->setEnabled(r >= 0 && r < m_rows.size() && m_rows[r].hasPosition());
}

void TFAnalyseRitstaatRUD::ProduceerClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de gegevens te produceren of aan te vullen?"),
                            QStringLiteral("Controle gegevens"), true))
        return;
    produceFindings(m_db, m_company, StartDatum->date(), Einde->date());
}

void TFAnalyseRitstaatRUD::ToonLocatieClick()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_rows.size() || !m_rows[r].hasPosition() || !shell::session().Zorvan.Online)
        return;
    const VehicleFinding &f = m_rows[r];
    const QString position = QString::number(f.wan_latitude, 'f', 6) + QLatin1Char(',') + QString::number(f.wan_longitude, 'f', 6);
    const intake::TmyGoogleAddressRecordV3 a = intake::geo().GoogleLatLongToORAddressXMLV3(position, QString());
    const QString place = (a.ThoroughfareName + QLatin1Char(' ') + a.LocalityName).toLower();
    const QString center = m_db.scalar(QStringLiteral("select con_map_center from constanten where con_bdr_id = :c"),
                                       {{":c", m_company}})
                               .toString();
    shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("de locatiekaart"), this,
                      QStringList{QStringLiteral("Locatie ") + place, center,
                                  QLatin1Char('\'') + place + QLatin1Char('\'')});
}

} // namespace timeregistration
