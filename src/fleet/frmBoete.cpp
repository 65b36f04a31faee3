#include "frmBoete.h"

#include "fleetui.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/formkit.h>
#include <platform/ui/logo.h>

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace fleet {

TFBoete::TFBoete(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Opzoeken informatie boete - beschikking"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));

    auto *fields = new QFormLayout;
    Kenteken = new QLineEdit(this);
    auto *plateRow = new QHBoxLayout;
    plateRow->addWidget(Kenteken);
    auto *searchPlate = new QPushButton(QStringLiteral("ZOEK KENTEKEN"), this);
    connect(searchPlate, &QPushButton::clicked, this, &TFBoete::ZoekKentekenClick);
    plateRow->addWidget(searchPlate);
    fields->addRow(QStringLiteral("Voer het kenteken in"), plateRow);
    DatumOvertreding = new QDateEdit(QDate::currentDate(), this);
    DatumOvertreding->setCalendarPopup(true);
    DatumOvertreding->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    fields->addRow(QStringLiteral("Datum overtreding"), DatumOvertreding);
    layout->addLayout(fields);

    auto *searchDrivers = new QPushButton(QStringLiteral("ZOEKEN NAAR MOGELIJKE CHAUFFEURS"), this);
    searchDrivers->setToolTip(QStringLiteral("Zoeken naar chauffeurs"));
    connect(searchDrivers, &QPushButton::clicked, this, &TFBoete::ZoekChauffeursClick);
    layout->addWidget(searchDrivers);

    Chauffeurs = new QTableWidget(0, 3, this);
    Chauffeurs->setHorizontalHeaderLabels({QStringLiteral("Naam"), QStringLiteral("Aanvang"), QStringLiteral("Einde")});
    Chauffeurs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Chauffeurs->setSelectionBehavior(QAbstractItemView::SelectRows);
    Chauffeurs->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Chauffeurs->verticalHeader()->hide();
    layout->addWidget(Chauffeurs, 1);

    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(560, 480);
}

void TFBoete::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The plate is asked for at once, over the dialog once it is on screen.
    QTimer::singleShot(0, this, &TFBoete::ZoekKentekenClick);
}

void TFBoete::ZoekKentekenClick()
{
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select wag_id, wag_kenteken, wag_kavri from wagens"
                                               " where wag_bdr_id = :c order by wag_kavri"),
                                {{QStringLiteral(":c"), m_company}});
        QList<QPair<QString, QVariantMap>> rows;
        while (q.next())
            rows.append({q.value(1).toString() + QStringLiteral("  -  ") + q.value(2).toString(),
                         {{QStringLiteral("wag_id"), q.value(0)}, {QStringLiteral("wag_kenteken"), q.value(1)}}});
        const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer het kenteken in"), rows);
        if (chosen.isEmpty())
            return;
        m_wagId = chosen.value(QStringLiteral("wag_id")).toInt();
        Kenteken->setText(chosen.value(QStringLiteral("wag_kenteken")).toString());
        Chauffeurs->setRowCount(0);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFBoete::ZoekChauffeursClick()
{
    Chauffeurs->setRowCount(0);
    if (m_wagId == 0)
        return;
    const auto &driversOfVehicleOnDay = shell::owners().driversOfVehicleOnDay;
    if (!driversOfVehicleOnDay)
        return void(platform::serviceNotAvailable(this, QStringLiteral("ritstaten")));
    try {
        const QList<shell::SheetDriver> drivers = driversOfVehicleOnDay(m_db, m_company, m_wagId, DatumOvertreding->date());
        const QString format = QStringLiteral("dd-MM-yyyy hh:mm");
        Chauffeurs->setRowCount(int(drivers.size()));
        for (int r = 0; r < drivers.size(); ++r) {
            Chauffeurs->setItem(r, 0, new QTableWidgetItem(drivers[r].chf_zoeknaam));
            Chauffeurs->setItem(r, 1, new QTableWidgetItem(drivers[r].lsn_aanvang.toString(format)));
            Chauffeurs->setItem(r, 2, new QTableWidgetItem(drivers[r].lsn_einde.toString(format)));
        }
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace fleet
