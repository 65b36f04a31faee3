#include "frmAssignDialogs.h"

#include "frmToewijzenRit.h"
#include "services.h"

#include <dispatch/services.h>
#include <fleet/services.h>
#include <shell/services.h>
#include <tripsheets/services.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dispatch {

namespace {

QTableWidget *grid(QWidget *parent, const QStringList &headers)
{
    auto *t = new QTableWidget(parent);
    t->setColumnCount(headers.size());
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Fills the grid from a query: the first `hidden` columns are kept as row data, the rest shown.
QList<QList<QVariant>> fill(QTableWidget *t, QSqlQuery q, int shownFrom)
{
    QList<QList<QVariant>> rows;
    t->setRowCount(0);
    while (q.next()) {
        QList<QVariant> row;
        for (int c = 0; c < q.record().count(); ++c)
            row << q.value(c);
        const int r = t->rowCount();
        t->insertRow(r);
        for (int c = shownFrom; c < row.size(); ++c) {
            const QVariant v = row.at(c);
            QString text = v.toString();
            // Moments come as date-times from one engine and as ISO text from the other.
            const QDateTime moment = v.metaType().id() == QMetaType::QDateTime
                                         ? v.toDateTime()
                                         : (text.size() >= 19 && text.at(10) == QLatin1Char('T')
                                                ? QDateTime::fromString(text.left(19), Qt::ISODate)
                                                : QDateTime());
            if (moment.isValid())
                text = moment.toString(QStringLiteral("dd-MM-yyyy hh:mm"));
            t->setItem(r, c - shownFrom, new QTableWidgetItem(text));
        }
        rows << row;
    }
    if (t->rowCount() > 0)
        t->selectRow(0);
    t->resizeColumnsToContents();
    return rows;
}

QList<QVariant> rowData(QTableWidget *t, const QList<QList<QVariant>> &rows)
{
    const int r = t->currentRow();
    return r >= 0 && r < rows.size() ? rows.at(r) : QList<QVariant>();
}

QPushButton *button(QWidget *parent, const QString &caption, const QString &hint = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    return b;
}

QDateTimeEdit *moment(QWidget *parent, const QDateTime &value)
{
    auto *e = new QDateTimeEdit(value, parent);
    e->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
    e->setCalendarPopup(true);
    return e;
}

QString programSubfile(const QString &name)
{
    return QDir(shell::session().programFolder()).filePath(name);
}

} // namespace

// ---- the openers the dispatch screen calls ------------------------------------------------------------------

bool Toewijzen(QWidget *parent, int ride, int vehicle, int route, bool silent)
{
    platform::Db &db = shell::session().db();
    const int company = shell::session().company();
    if (!silent && shell::session().settings().isOn(QStringLiteral("WaarschuwenToewijzenTeVroeg"))) {
        QSqlQuery q = db.exec(QStringLiteral("select pla_datum, pla_tijdstip from planning where pla_id = :id"),
                              {{QStringLiteral(":id"), ride}});
        if (q.next()) {
            if (const auto text = leadTimeWarning(q.value(0).toDateTime(), q.value(1).toDateTime(),
                                                  QDateTime::currentDateTime())) {
                platform::MessageRequest m;
                m.kind = platform::MessageKind::Warning;
                m.caption = QString::fromLatin1(kLeadTimeCaption);
                m.text = *text;
                m.buttons = platform::Button::Yes | platform::Button::No;
                if (platform::showMessage(parent, m) != platform::Button::Yes)
                    return false;
            }
        }
    }
    shell::session().handOver.Toewijswagen = vehicle;
    // A dialog closed before (deleted once the event loop comes round) is not used again.
    if (FToewijzenRit && !FToewijzenRit->isVisible()) {
        FToewijzenRit->deleteLater();
        FToewijzenRit = nullptr;
    }
    if (!FToewijzenRit)
        FToewijzenRit = new TFToewijzenRit(db, company, parent);
    FToewijzenRit->setAttribute(Qt::WA_DeleteOnClose);
    FToewijzenRit->Openen(ride, route);
    if (silent) {
        // Shown without modality, then sent as if its button were pressed: its own checks and
        // questions still apply. A send that stops leaves it open.
        FToewijzenRit->show();
        QApplication::processEvents();
        return FToewijzenRit->NuToewijzenClick();
    }
    QPointer<TFToewijzenRit> dialog = FToewijzenRit;
    dialog->exec();
    const bool assigned = dialog && dialog->assigned();
    UpdateAgenda();
    emit shell::session().sheetChanged(0);
    return assigned;
}

bool assignAndBoard(QWidget *parent, int ride, int route, int fleetNumber, bool complete)
{
    platform::Db &db = shell::session().db();
    const int company = shell::session().company();
    if (route > 0) {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Warning;
        m.caption = QStringLiteral("Controle gegevens");
        m.text = QStringLiteral("Routes kunnen niet op deze manier toegewezen worden.");
        platform::showMessage(parent, m);
        return false;
    }
    if (fleetNumber <= 0)
        return false;
    const std::optional<fleet::Vehicle> v = fleet::vehicleByNumber(db, company, fleetNumber);
    if (!v) {
        platform::warning(parent, QStringLiteral("Ongeldig wagennummer voor dit bedrijf"));
        return false;
    }
    const QVariant lsn = db.scalar(QStringLiteral("select lsn_id from ritstaten where lsn_wag_id = :w and lsn_status = 0"
                                                  " and lsn_actie = 'B'"),
                                   {{QStringLiteral(":w"), v->wag_id}});
    if (!lsn.isValid()) {
        platform::warning(parent, QString::fromLatin1(kVehicleNotFree));
        return false;
    }
    if (!Toewijzen(parent, ride, v->wag_id, route, true))
        return false;
    const RideRef r{ride, lsn.toInt(), v->wag_id, route, company};
    const int user = shell::session().userId();
    boardRide(db, user, r);
    if (complete)
        completeRide(db, user, r);
    recomputeSheet(db, r.lsn, company);
    UpdateAgenda();
    return true;
}

bool Nazenden(QWidget *parent, int ride, int vehicle, int route)
{
    if (route > 0) {
        platform::warning(parent, QString::fromLatin1(kNoRouteResend), QStringLiteral("Controle gegevens"));
        return false;
    }
    shell::session().handOver.Toewijswagen = vehicle;
    TFNazendenRit dialog(shell::session().db(), shell::session().company(), ride, parent);
    dialog.exec();
    UpdateAgenda();
    return dialog.result() == QDialog::Accepted;
}

bool undoRide(QWidget *parent, const UndoRequest &rq)
{
    const UndoResult r = undoAssignment(shell::session().db(), rq);
    reportUndo(parent, rq.ride, r);
    return r.undone;
}

void reportUndo(QWidget *parent, int ride, const UndoResult &r)
{
    if (!r.undone)
        platform::warning(parent, QStringLiteral("De toewijzing van rit %1 werd intussen al gewijzigd en niet"
                                                 " ongedaan gemaakt.").arg(ride),
                          QStringLiteral("Controle gegevens"));
    else if (!r.failures.isEmpty())
        platform::warning(parent, r.failures.join(QLatin1Char('\n')), QStringLiteral("Verzenden naar de wagen"));
}

bool undoFromDialog(QWidget *parent, int vehicle)
{
    shell::HandOver &h = shell::session().handOver;
    h.OngedaanMakenRit = h.OngedaanMakenRoute = h.OngedaanMakenRitstaat = h.OngedaanMakenbedrijf = 0;
    h.OngedaanMakenWagen = vehicle;
    bool undone = false;
    try {
        TFongedaanMakenToewijzing dialog(shell::session().db(), shell::session().company(), parent);
        dialog.exec();
        if (h.OngedaanMakenRit > 0)
            undone = undoRide(parent, {h.OngedaanMakenRit, h.OngedaanMakenRitstaat, h.OngedaanMakenWagen,
                                       h.OngedaanMakenRoute, h.OngedaanMakenbedrijf, h.Single,
                                       shell::session().userId()});
        UpdateAgenda();
    } catch (...) {
        h.OngedaanMakenRit = 0;
        h.Single = false;
        throw;
    }
    // The dialog's choice is used once: a later undo never inherits it.
    h.OngedaanMakenRit = 0;
    h.Single = false;
    return undone;
}

bool LoosmeldenViaAutomaat(QWidget *parent, int vehicle)
{
    platform::Db &db = shell::session().db();
    try {
        QSqlQuery q = db.exec(QStringLiteral("select lsn_actie from ritstaten where lsn_wag_id = :w and lsn_status = 0"),
                              {{QStringLiteral(":w"), vehicle}});
        if (!q.next() || (q.value(0).toString() != QStringLiteral("T") && q.value(0).toString() != QStringLiteral("R")))
            return false;
    } catch (...) {
        return false;
    }
    return noShowFromPicker(parent, vehicle);
}

bool noShowFromPicker(QWidget *parent, int vehicle)
{
    platform::Db &db = shell::session().db();
    const int company = shell::session().company();
    try {
        shell::HandOver &h = shell::session().handOver;
        h.OngedaanMakenRit = h.OngedaanMakenRoute = h.OngedaanMakenRitstaat = h.OngedaanMakenbedrijf = 0;
        h.OngedaanMakenWagen = vehicle;
        {
            TFLoosmelding picker(db, company, parent);
            picker.exec();
        }
        if (h.OngedaanMakenRit <= 0)
            return false;
        if (!platform::askYesNo(parent, QStringLiteral("Loosmelden van de ritopdracht %1?").arg(h.OngedaanMakenRit),
                                QStringLiteral("Controle gegevens")))
            return false;   // nothing written: the caller hears no success
        const RideRef r{h.OngedaanMakenRit, h.OngedaanMakenRitstaat, h.OngedaanMakenWagen, h.OngedaanMakenRoute,
                        h.OngedaanMakenbedrijf};
        TFLoosmeldenReden reason(db, r.ride, parent);
        shell::session().handOver.redenloosmelden.clear();
        reason.exec();
        const QString why = shell::session().handOver.redenloosmelden;
        shell::session().handOver.redenloosmelden.clear();
        if (!noShowRide(db, shell::session().userId(), r, why,
                        shell::session().settings().isOn(QStringLiteral("LoosMeteen")))) {
            // An empty reason is the dialog cancelled; otherwise the ride moved on meanwhile.
            if (!why.trimmed().isEmpty())
                platform::warning(parent, QString::fromUtf8(kRideChanged), QStringLiteral("Controle gegevens"));
            return false;
        }
        const std::optional<fleet::Vehicle> v = fleet::vehicle(db, company, r.vehicle);
        if (v && v->wag_dat_id == vehiclecomm::kind::Tim
            && platform::askYesNo(parent, QStringLiteral("Ritopdracht verwijderen in wagen?")))
            queueNoShowRemoval(db, r.vehicle, r.ride);
        recomputeSheet(db, r.lsn, r.company);
        checkRouteState(db, r.vehicle);
        UpdateAgenda();
        return true;
    } catch (...) {
        return false;
    }
}

bool StartenPauze(int vehicle)
{
    try {
        const bool started = startPauseOfVehicle(shell::session().db(), shell::session().company(), vehicle);
        if (started)
            emit shell::session().sheetChanged(0);
        return started;
    } catch (...) {
        shell::handleException();
        return false;
    }
}

int choosePlannedDriver(QWidget *parent, int preset)
{
    TFPlanningChauffeurs dialog(shell::session().db(), shell::session().company(), parent);
    dialog.Chauffeur = preset;
    dialog.Openen();
    dialog.exec();
    return dialog.Chauffeur;
}

void openAutomaticAssignment(QWidget *parent, int ride)
{
    TFAutomatischeToewijzing dialog(shell::session().db(), shell::session().company(), ride, parent);
    dialog.exec();
    UpdateAgenda();
}

// ---- TFNazendenRit --------------------------------------------------------------------------------------------

TFNazendenRit::TFNazendenRit(platform::Db &db, int company, int ride, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_ride(ride)
{
    setWindowTitle(QStringLiteral("Nazenden van een ritopdracht"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Informatie nazending: rit %1").arg(ride), this));
    Wagens = grid(this, {QStringLiteral("Wagen")});
    l->addWidget(Wagens, 1);
    Nazenden = button(this, QStringLiteral("RITOPDRACHT NAZENDEN"));
    Nazenden->setDefault(true);
    auto *close = button(this, QStringLiteral("Sluiten"));
    l->addWidget(Nazenden);
    l->addWidget(close);
    const shell::HandOver &h = shell::session().handOver;
    QString sql = QStringLiteral("select wag_id, wag_dat_id, %1 from wagens inner join ritstaten on lsn_wag_id = wag_id"
                                 " and lsn_status = 0 and lsn_bdr_id = wag_bdr_id and lsn_actie in ('T', 'R', 'K')"
                                 " where wag_actief = 1 and wag_bdr_id = :c")
                      .arg(QStringLiteral("cast(wag_kavri as varchar(10)) || ' - ' || upper(coalesce(wag_omschrijving, ''))"
                                          " || ' - ' || upper(coalesce(wag_kenteken, ''))"));
    QVariantMap binds{{QStringLiteral(":c"), company}};
    if (h.isSubCentrale) {
        sql += QStringLiteral(" and wag_subcentrale = :s");
        binds.insert(QStringLiteral(":s"), h.isSubCentraleNummer);
    }
    m_rows = fill(Wagens, db.exec(sql + QStringLiteral(" order by wag_kavri"), binds), 2);
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).value(0).toInt() == h.Toewijswagen && h.Toewijswagen > 0)
            Wagens->selectRow(r);
    shell::session().handOver.Toewijswagen = 0;
    connect(Nazenden, &QPushButton::clicked, this, [this] {
        try {
            send();
        } catch (...) {
            shell::handleException();
        }
    });
    connect(Wagens, &QTableWidget::cellDoubleClicked, this, [this] { Nazenden->click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 360);
}

bool TFNazendenRit::send()
{
    const QList<QVariant> row = rowData(Wagens, m_rows);
    ResendRequest rq;
    rq.ride = m_ride;
    rq.vehicle = row.value(0).toInt();
    rq.wagDatId = row.value(1).toInt();
    rq.company = m_company;
    const bool sent = resendRide(m_db, rq);
    if (!sent) {
        platform::warning(this, QStringLiteral("De rit werd niet opnieuw verzonden: ze is niet (meer) toegewezen of de"
                                               " wagen heeft geen open dienst."),
                          QStringLiteral("Controle gegevens"));
        return false;
    }
    accept();
    return true;
}

// ---- TFongedaanMakenToewijzing ------------------------------------------------------------------------------

namespace {

const QString kAssignedColumns = QStringLiteral(
    "pla_id, pla_route, pla_van, pla_lsn, pla_bdr_id, pla_wagen, wag_kavri, pla_id, pla_datumtijd, pla_ophstraat,"
    " pla_ophnummer, pla_ophstad, pla_besstraat, pla_bestnummer, pla_beststad, pla_naam_reiziger, pla_telefoon");
const QStringList kAssignedHeaders = {QStringLiteral("Wagen"),       QStringLiteral("Rit"),
                                      QStringLiteral("Datum / tijd"), QStringLiteral("Ophaaladres"),
                                      QStringLiteral("Nr"),          QStringLiteral("Plaats"),
                                      QStringLiteral("Bestemming"),  QStringLiteral("Nr"),
                                      QStringLiteral("Plaats"),      QStringLiteral("Reiziger"),
                                      QStringLiteral("Telefoon")};

} // namespace

TFongedaanMakenToewijzing::TFongedaanMakenToewijzing(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Overzicht toegewezen ritten"));
    shell::session().handOver.Single = false;
    auto *l = new QVBoxLayout(this);
    Lijst = grid(this, kAssignedHeaders);
    l->addWidget(Lijst, 1);
    Onderdelen = new QCheckBox(QStringLiteral("Toon ook ritten opgenomen in routes"), this);
    l->addWidget(Onderdelen);
    OngedaanMaken = button(this, QStringLiteral("ONGEDAAN MAKEN TOEWIJZING"));
    auto *close = button(this, QStringLiteral("Sluiten"));
    l->addWidget(OngedaanMaken);
    l->addWidget(close);
    connect(Onderdelen, &QCheckBox::toggled, this, [this] { Openen(); });
    connect(OngedaanMaken, &QPushButton::clicked, this, [this] { choose(); });
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 420);
    Openen();
}

void TFongedaanMakenToewijzing::Openen()
{
    const int vehicle = shell::session().handOver.OngedaanMakenWagen;
    QString sql = QStringLiteral("select ") + kAssignedColumns
                  + QStringLiteral(" from planning inner join wagens on wag_id = pla_wagen where %1pla_status = 'T'"
                                   " and pla_soortrit = 'S' and pla_bdr_id = :c")
                        .arg(Onderdelen->isChecked() ? QString() : QStringLiteral("pla_van <= 1 and "));
    QVariantMap binds{{QStringLiteral(":c"), m_company}};
    if (vehicle > 0) {
        sql += QStringLiteral(" and pla_wagen = :w");
        binds.insert(QStringLiteral(":w"), vehicle);
    }
    m_rows = fill(Lijst, m_db.exec(sql + QStringLiteral(" order by wag_kavri, pla_id"), binds), 6);
}

bool TFongedaanMakenToewijzing::choose()
{
    const QList<QVariant> row = rowData(Lijst, m_rows);
    if (row.isEmpty())
        return false;
    shell::HandOver &h = shell::session().handOver;
    const int ride = row.at(0).toInt(), route = row.at(1).toInt(), van = row.at(2).toInt();
    if (route > 0 && van > 1) {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Question;
        m.caption = QStringLiteral("Controle routes");
        m.text = QStringLiteral("Wenst u enkel de rit uit de route te halen en ongedaan te maken?");
        m.buttons = platform::Button::Yes | platform::Button::No;
        if (platform::showMessage(this, m) != platform::Button::Yes)
            return false;
        reportUndo(this, ride, takeRideOutOfRoute(m_db, m_company, shell::session().userId(), ride));
        h.OngedaanMakenRit = h.OngedaanMakenRoute = h.OngedaanMakenRitstaat = h.OngedaanMakenbedrijf = 0;
        h.OngedaanMakenWagen = 0;
        h.Single = true;
        accept();
        return true;
    }
    h.OngedaanMakenRit = ride;
    h.OngedaanMakenRoute = route;
    h.OngedaanMakenRitstaat = row.at(3).toInt();
    h.OngedaanMakenbedrijf = row.at(4).toInt();
    h.OngedaanMakenWagen = row.at(5).toInt();
    h.Single = false;
    accept();
    return true;
}

// ---- TFLoosmelding and TFLoosmeldenReden -------------------------------------------------------------------

TFLoosmelding::TFLoosmelding(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Overzicht toegewezen ritten"));
    auto *l = new QVBoxLayout(this);
    Lijst = grid(this, kAssignedHeaders);
    l->addWidget(Lijst, 1);
    Loosmelden = button(this, QStringLiteral("LOOSMELDEN VAN DE RIT"));
    auto *close = button(this, QStringLiteral("Sluiten"));
    l->addWidget(Loosmelden);
    l->addWidget(close);
    connect(Loosmelden, &QPushButton::clicked, this, [this] { choose(); });
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 420);
    Openen();
}

void TFLoosmelding::Openen()
{
    shell::HandOver &h = shell::session().handOver;
    QString sql = QStringLiteral("select ") + kAssignedColumns
                  + QStringLiteral(" from planning inner join wagens on wag_id = pla_wagen where pla_status = 'T'"
                                   " and pla_soortrit = 'S'");
    // Only the active company's rides, also when the list is narrowed to one vehicle.
    QVariantMap binds{{QStringLiteral(":c"), m_company}};
    sql += QStringLiteral(" and pla_bdr_id = :c");
    if (h.OngedaanMakenWagen >= 1) {
        sql += QStringLiteral(" and pla_wagen = :w");
        binds.insert(QStringLiteral(":w"), h.OngedaanMakenWagen);
        h.OngedaanMakenWagen = 0;
    }
    m_rows = fill(Lijst, m_db.exec(sql + QStringLiteral(" order by wag_kavri"), binds), 6);
}

bool TFLoosmelding::choose()
{
    const QList<QVariant> row = rowData(Lijst, m_rows);
    if (row.isEmpty())
        return false;
    shell::HandOver &h = shell::session().handOver;
    h.OngedaanMakenRit = row.at(0).toInt();
    h.OngedaanMakenRoute = row.at(1).toInt();
    h.OngedaanMakenRitstaat = row.at(3).toInt();
    h.OngedaanMakenbedrijf = row.at(4).toInt();
    h.OngedaanMakenWagen = row.at(5).toInt();
    accept();
    return true;
}

TFLoosmeldenReden::TFLoosmeldenReden(platform::Db &db, int ride, QWidget *parent)
    : QDialog(parent), m_db(db), m_ride(ride)
{
    setWindowTitle(QStringLiteral("Loosmelden van een rit"));
    auto *l = new QVBoxLayout(this);
    QSqlQuery q = db.exec(QStringLiteral("select pla_datumtijd, pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat,"
                                         " pla_bestnummer, pla_beststad from planning where pla_id = :id"),
                          {{QStringLiteral(":id"), ride}});
    if (q.next())
        l->addWidget(new QLabel(QStringLiteral("Rit %1 - %2\n%3 %4 %5\n%6 %7 %8")
                                    .arg(ride)
                                    .arg(q.value(0).toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm")))
                                    .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                         q.value(4).toString(), q.value(5).toString(), q.value(6).toString()),
                                this));
    l->addWidget(new QLabel(QStringLiteral("Reden loosmelden van de rit"), this));
    Redenen = new QComboBox(this);
    QStringList reasons = {QStringLiteral("Klant werd niet gevonden"), QStringLiteral("Klant wil niet meereizen"),
                           QStringLiteral("Klant is nog niet klaar om te reizen"),
                           QStringLiteral("Klant had eerder afgebeld"),
                           QStringLiteral("Verkeerde wagensoort aangeboden"), QStringLiteral("Overige reden")};
    QFile file(programSubfile(QStringLiteral("Standaard/RedenenLoosmelden.txt")));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        reasons = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    Redenen->addItem(QString());
    Redenen->addItems(reasons);
    l->addWidget(Redenen);
    Reden = new QLineEdit(this);
    Reden->setMaxLength(50);
    l->addWidget(Reden);
    Opdrachtgever = new QCheckBox(QStringLiteral("Opdrachtgever melden dat er gebeld om klant te zoeken"), this);
    l->addWidget(Opdrachtgever);
    auto *row = new QHBoxLayout;
    Afbreken = button(this, QStringLiteral("Afbreken"), QStringLiteral("Sluit venster, ritopdracht niet verwijderen"));
    Bevestigen = button(this, QStringLiteral("Loosmelden ritopdracht"));
    row->addWidget(Afbreken);
    row->addWidget(Bevestigen);
    l->addLayout(row);
    connect(Redenen, &QComboBox::currentTextChanged, Reden, &QLineEdit::setText);
    connect(Bevestigen, &QPushButton::clicked, this, [this] { confirm(); });
    connect(Afbreken, &QPushButton::clicked, this, [this] {
        shell::session().handOver.redenloosmelden.clear();
        reject();
    });
}

bool TFLoosmeldenReden::confirm()
{
    const QString reason = Reden->text().trimmed();
    if (reason.isEmpty()) {
        platform::warning(this, QStringLiteral("Reden waarom u de rit wil loosmelden"));
        return false;
    }
    QSqlQuery q = m_db.exec(QStringLiteral("select pla_eigenaar, pla_extern from planning where pla_id = :id"),
                            {{QStringLiteral(":id"), m_ride}});
    if (q.next() && Opdrachtgever->isChecked() && q.value(0).toString() == QStringLiteral("004")) {
        try {
            shell::StatusXMLPZN(q.value(1).toString(), QStringLiteral("33"), {}, {}, {});
        } catch (...) {
            shell::handleException();
        }
    }
    QString handed = reason;
    shell::session().handOver.redenloosmelden = handed.remove(QLatin1Char('\''));
    storeNoShowReason(m_db, m_ride, reason);
    accept();
    return true;
}

// ---- TFPlanningChauffeurs and TFSelectieChauffeursLeeg --------------------------------------------------------

TFPlanningChauffeurs::TFPlanningChauffeurs(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Overzicht chauffeurs / planning"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto *l = new QVBoxLayout(this);
    auto *grids = new QHBoxLayout;
    Chauffeurs = grid(this, {QStringLiteral("Nummer"), QStringLiteral("Naam")});
    Planning = grid(this, {QStringLiteral("Rit"), QStringLiteral("Datum"), QStringLiteral("Tijd"),
                           QStringLiteral("Ophaaladres"), QStringLiteral("Plaats"), QStringLiteral("Status")});
    grids->addWidget(Chauffeurs, 1);
    grids->addWidget(Planning, 2);
    l->addLayout(grids, 1);
    auto *row = new QHBoxLayout;
    Selecteren = button(this, QStringLiteral("CHAUFFEUR SELECTEREN"),
                        QStringLiteral("Chauffeur selecteren en inplannen op de ritopdracht"));
    GeenChauffeur = button(this, QStringLiteral("Geen chauffeur kiezen en afsluiten"), QStringLiteral("Sluit venster"));
    auto *byName = button(this, QStringLiteral("Zoek op naam"), QStringLiteral("Zoeken naar een chauffeur"));
    auto *byNumber = button(this, QStringLiteral("Zoek op nummer"));
    for (QPushButton *b : {Selecteren, GeenChauffeur, byName, byNumber})
        row->addWidget(b);
    l->addLayout(row);
    auto take = [this] {
        const QList<QVariant> r = rowData(Chauffeurs, m_rows);
        if (r.isEmpty())
            return;
        Chauffeur = r.at(0).toInt();
        accept();
    };
    connect(Selecteren, &QPushButton::clicked, this, take);
    connect(Chauffeurs, &QTableWidget::cellDoubleClicked, this, take);
    connect(GeenChauffeur, &QPushButton::clicked, this, [this] {
        Chauffeur = 0;
        accept();
    });
    connect(byName, &QPushButton::clicked, this, [this] { search(false); });
    connect(byNumber, &QPushButton::clicked, this, [this] { search(true); });
    connect(Chauffeurs, &QTableWidget::currentCellChanged, this, [this](int r) { showPlanningOf(r); });
    resize(900, 480);
}

void TFPlanningChauffeurs::Openen()
{
    m_rows = fill(Chauffeurs,
                  m_db.exec(QStringLiteral("select chf_kavri, chf_kavri, chf_naam from chauffeurs where chf_bdr_id = :c"
                                           " and chf_actief = 1 order by chf_naam"),
                            {{QStringLiteral(":c"), m_company}}),
                  1);
    if (Chauffeur > 0)
        for (int r = 0; r < m_rows.size(); ++r)
            if (m_rows.at(r).at(0).toInt() == Chauffeur)
                Chauffeurs->selectRow(r);
    showPlanningOf(Chauffeurs->currentRow());
}

void TFPlanningChauffeurs::showPlanningOf(int row)
{
    const int driver = row >= 0 && row < m_rows.size() ? m_rows.at(row).at(0).toInt() : -1;
    QSqlQuery q = m_db.exec(QStringLiteral("select pla_id, pla_datumtijd, pla_datumtijd, pla_ophstraat, pla_ophstad,"
                                           " pla_status from planning where pla_status in ('W', 'T', 'K')"
                                           " and pla_van <= 1 and pla_soortrit = 'S' and pla_planning_chauffeur = :d"
                                           " and pla_bdr_id = :c and pla_datumtijd < %1 order by pla_datumtijd")
                                .arg(m_db.dialect().addDays(m_db.dialect().now(), QStringLiteral("2"))),
                            {{QStringLiteral(":d"), driver}, {QStringLiteral(":c"), m_company}});
    fill(Planning, std::move(q), 0);
    for (int r = 0; r < Planning->rowCount(); ++r) {
        const QDateTime at = QDateTime::fromString(Planning->item(r, 1)->text(), QStringLiteral("dd-MM-yyyy hh:mm"));
        Planning->item(r, 1)->setText(at.toString(QStringLiteral("dd-MM")));
        Planning->item(r, 2)->setText(at.toString(QStringLiteral("hh:mm")));
    }
}

void TFPlanningChauffeurs::search(bool byNumber)
{
    const std::optional<QString> text = platform::askText(
        this, QStringLiteral("Zoeken"),
        byNumber ? QStringLiteral("Voer het nummer van de chauffeur in") : QStringLiteral("Voer de naam van de chauffeur in"));
    if (!text || text->trimmed().isEmpty())
        return;
    for (int r = 0; r < m_rows.size(); ++r) {
        const bool hit = byNumber ? m_rows.at(r).at(0).toString() == text->trimmed()
                                  : m_rows.at(r).at(2).toString().contains(text->trimmed(), Qt::CaseInsensitive);
        if (hit) {
            Chauffeurs->selectRow(r);
            return;
        }
    }
}

TFSelectieChauffeursLeeg::TFSelectieChauffeursLeeg(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Selectie gegevens"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Selecteer personeelsleden"), this));
    auto *f = new QFormLayout;
    ReeksStart = new QSpinBox(this);
    ReeksEinde = new QSpinBox(this);
    for (QSpinBox *s : {ReeksStart, ReeksEinde})
        s->setRange(0, 9999999);
    auto *startRow = new QHBoxLayout;
    auto *endRow = new QHBoxLayout;
    auto *zoekStart = button(this, QStringLiteral("Zoeken"));
    auto *zoekEinde = button(this, QStringLiteral("Zoeken"));
    startRow->addWidget(ReeksStart);
    startRow->addWidget(zoekStart);
    endRow->addWidget(ReeksEinde);
    endRow->addWidget(zoekEinde);
    f->addRow(QStringLiteral("Nummer vanaf"), startRow);
    f->addRow(QStringLiteral("Nummer t/m"), endRow);
    DatumVanaf = new QDateTimeEdit(QDateTime(QDate::currentDate(), QTime(0, 0)), this);
    DatumTot = new QDateTimeEdit(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)), this);
    for (QDateTimeEdit *e : {DatumVanaf, DatumTot}) {
        e->setDisplayFormat(QStringLiteral("dddd d MMMM yyyy"));
        e->setCalendarPopup(true);
    }
    f->addRow(QStringLiteral("Datum vanaf"), DatumVanaf);
    f->addRow(QStringLiteral("Datum t/m"), DatumTot);
    l->addLayout(f);
    auto *go = button(this, QStringLiteral("DOORGAAN"));
    l->addWidget(go);
    connect(zoekStart, &QPushButton::clicked, this, [this] { searchDriver(true); });
    connect(zoekEinde, &QPushButton::clicked, this, [this] { searchDriver(false); });
    connect(go, &QPushButton::clicked, this, [this] { Doorgaan(); });
    ReeksStart->setFocus();
}

void TFSelectieChauffeursLeeg::searchDriver(bool start)
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in van de chauffeur"));
    if (!text || text->trimmed().isEmpty())
        return;
    QSqlQuery q = m_db.exec(QStringLiteral("select chf_id, chf_kavri from chauffeurs where chf_bdr_id = :c"
                                           " and chf_actief = 1 and ")
                                + m_db.dialect().ciLike(QStringLiteral("chf_zoeknaam"), QStringLiteral(":n"))
                                + QStringLiteral(" order by chf_naam"),
                            {{QStringLiteral(":c"), m_company}, {QStringLiteral(":n"), platform::likeContains(text->trimmed())}});
    if (!q.next())
        return;
    ReeksEinde->setValue(q.value(1).toInt());
    rk2 = q.value(0).toInt();
    if (start) {
        ReeksStart->setValue(q.value(1).toInt());
        rk1 = rk2;
    }
}

bool TFSelectieChauffeursLeeg::Doorgaan()
{
    if (ReeksEinde->value() < ReeksStart->value()) {
        platform::warning(this, QStringLiteral("Fout: eindwaarde is lager dan de startwaarde"));
        return false;
    }
    accept();
    return true;
}

// ---- TFBCTPauze and TFVerzendenActiviteit ------------------------------------------------------------------

namespace {

// A radio group of choices in columns; each button's id is its place in `captions` plus `firstId`.
QButtonGroup *radioGroup(QWidget *parent, QLayout *into, const QString &title, const QStringList &captions, int firstId,
                         int columns)
{
    auto *box = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(box);
    auto *group = new QButtonGroup(box);
    const int perColumn = (int(captions.size()) + columns - 1) / columns;
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions.at(i), box);
        group->addButton(b, firstId + i);
        grid->addWidget(b, i % perColumn, i / perColumn);
    }
    into->addWidget(box);
    return group;
}

} // namespace

TFBCTPauze::TFBCTPauze(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db)
{
    setWindowTitle(QStringLiteral("Verzenden pauze naar RUD"));
    auto *l = new QVBoxLayout(this);
    Wagens = grid(this, {QStringLiteral("Wagen")});
    l->addWidget(Wagens, 1);
    m_rows = fill(Wagens,
                  db.exec(QStringLiteral("select wag_id, wag_kavri, wag_dat_id, wag_bdr_id, cast(wag_kavri as varchar(10))"
                                         " || ' - ' || upper(coalesce(wag_omschrijving, '')) || ' - '"
                                         " || upper(coalesce(wag_kenteken, '')) from wagens where wag_bdr_id = :c"
                                         " and wag_actief = 1 and wag_apk >= %1 and exists (select 1 from ritstaten"
                                         " where lsn_wag_id = wag_id and lsn_bdr_id = wag_bdr_id and lsn_status = 0)"
                                         " order by wag_kavri").arg(db.dialect().today()),
                          {{QStringLiteral(":c"), company}}),
                  4);
    auto *f = new QFormLayout;
    const QDateTime now = QDateTime::currentDateTime();
    Start = moment(this, now);
    Einde = moment(this, now.addSecs(15 * 60));
    Minuten = new QSpinBox(this);
    Minuten->setRange(vehiclecomm::kMinPauseMinutes, vehiclecomm::kMaxPauseMinutes);
    Minuten->setSingleStep(vehiclecomm::kPauseMinutesStep);
    Minuten->setValue(vehiclecomm::kMinPauseMinutes);
    Opmerking = new QLineEdit(this);
    f->addRow(QStringLiteral("Aanvang"), Start);
    f->addRow(QStringLiteral("Einde"), Einde);
    f->addRow(QStringLiteral("Minuten"), Minuten);
    l->addLayout(f);
    Locatie = radioGroup(this, l, QStringLiteral("Locatie aanvang pauze"), vehiclecomm::pauseLocations(), 1, 2);
    Locatie->button(3)->setChecked(true);
    auto *remark = new QFormLayout;
    remark->addRow(QStringLiteral("Opmerking"), Opmerking);
    l->addLayout(remark);
    auto *go = button(this, QStringLiteral("ACTIVEREN PAUZE IN RUD"));
    auto *close = button(this, QStringLiteral("Sluiten"));
    l->addWidget(go);
    l->addWidget(close);
    connect(Minuten, &QSpinBox::valueChanged, this,
            [this](int m) { Einde->setDateTime(Start->dateTime().addSecs(qint64(m) * 60)); });
    connect(go, &QPushButton::clicked, this, [this] { activate(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(440, 480);
}

bool TFBCTPauze::activate()
{
    const QList<QVariant> row = rowData(Wagens, m_rows);
    if (row.isEmpty())
        return false;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de pauze te verzenden naar wagen %1?").arg(row.at(1).toInt()),
                            QStringLiteral("Controle gegevens")))
        return false;
    vehiclecomm::PauseRequest p;
    p.company = row.at(3).toInt();
    p.wagDatId = row.at(2).toInt();
    p.wagId = row.at(0).toInt();
    p.start = Start->dateTime();
    p.end = Einde->dateTime();
    p.location = Locatie->checkedId() > 0 ? Locatie->checkedId() : 3;
    p.minutes = Minuten->value();
    p.remark = Opmerking->text();
    vehiclecomm::queueCommand(m_db, vehiclecomm::pauseCommand(p));
    accept();
    return true;
}

TFVerzendenActiviteit::TFVerzendenActiviteit(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db)
{
    setWindowTitle(QStringLiteral("Verzenden activiteit naar RUD voertuig"));
    auto *l = new QVBoxLayout(this);
    Wagens = grid(this, {QStringLiteral("Wagen")});
    l->addWidget(Wagens, 1);
    // The active company's vehicles only: an activity for another company's vehicle is not this office's to send.
    m_rows = fill(Wagens,
                  db.exec(QStringLiteral("select wag_id, wag_dat_id, wag_bdr_id, wag_zoeker from wagens"
                                         " where wag_actief = 1 and wag_bdr_id = :c order by wag_kavri"),
                          {{QStringLiteral(":c"), company}}),
                  3);
    auto *f = new QFormLayout;
    const QDateTime now = QDateTime::currentDateTime();
    Vanaf = moment(this, now);
    Tot = moment(this, now.addSecs(15 * 60));
    f->addRow(QStringLiteral("Vanaf"), Vanaf);
    f->addRow(QStringLiteral("Tot"), Tot);
    l->addLayout(f);
    QStringList captions;
    for (const vehiclecomm::Activity &a : vehiclecomm::activities())
        captions << a.caption;
    Activiteit = radioGroup(this, l, QStringLiteral("Activiteit"), captions, 0, 2);
    auto *go = button(this, QStringLiteral("VERZENDEN VAN DE ACTIVITEIT"));
    auto *close = button(this, QStringLiteral("Sluiten"));
    l->addWidget(go);
    l->addWidget(close);
    connect(go, &QPushButton::clicked, this, [this] { sendActivity(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(440, 480);
}

bool TFVerzendenActiviteit::sendActivity()
{
    const QList<QVariant> row = rowData(Wagens, m_rows);
    if (row.isEmpty()) {
        platform::warning(this, QStringLiteral("Selecteer een wagen"), QStringLiteral("Controle gegevens"));
        return false;
    }
    const auto command = vehiclecomm::activityCommand(row.at(2).toInt(), row.at(1).toInt(), row.at(0).toInt(),
                                                      Activiteit->checkedId(), Vanaf->dateTime(), Tot->dateTime());
    if (!command) {
        platform::warning(this, QStringLiteral("Selecteer een activiteit"), QStringLiteral("Controle gegevens"));
        return false;
    }
    vehiclecomm::queueCommand(m_db, *command);
    accept();
    return true;
}

// ---- TFAutomatischeToewijzing -------------------------------------------------------------------------------

TFAutomatischeToewijzing::TFAutomatischeToewijzing(platform::Db &db, int company, int ride, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_ride(ride)
{
    setWindowTitle(QStringLiteral("Automatische toewijzing ritopdracht"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    const AutomaticSettings s = automaticSettings(db, company, ride);
    const QDateTime pickup = db.scalar(QStringLiteral("select pla_datumtijd from planning where pla_id = :id"),
                                       {{QStringLiteral(":id"), ride}})
                                 .toDateTime();
    const QDateTime preset = automaticPreset(pickup, s.pla_alarm_minuten);
    auto *f = new QFormLayout(this);
    auto clearable = [this](QDateTimeEdit *&edit, const QDateTime &value, const QString &caption) {
        auto *row = new QHBoxLayout;
        edit = moment(this, value);
        auto *wis = button(this, QStringLiteral("Wissen"), QStringLiteral("Planning wissen"));
        row->addWidget(edit);
        row->addWidget(wis);
        QDateTimeEdit *target = edit;
        connect(wis, &QPushButton::clicked, this,
                [target] { target->setDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0))); });
        static_cast<QFormLayout *>(layout())->addRow(caption, row);
    };
    clearable(Toewijzer, preset, QStringLiteral("Datum / tijdstip toewijzen"));
    clearable(Aanrijden, preset, QStringLiteral("Datum / tijdstip aanrijden wagen"));
    for (QDateTimeEdit *e : {Toewijzer, Aanrijden})
        e->setMinimumDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    AutoToewijzen = new QComboBox(this);
    AutoToewijzen->addItems({QStringLiteral("Nee"), QStringLiteral("Ja")});
    AutoToewijzen->setCurrentIndex(s.pla_auto_toewijzen == 1 ? 1 : 0);
    SoortAlarm = new QComboBox(this);
    SoortAlarm->addItems({QStringLiteral("Pop-up bericht tonen"), QStringLiteral("SMS verzenden naar chauffeur"),
                          QStringLiteral("Automatich toewijzen"), QStringLiteral("Toewijzen en bestemmen"),
                          QStringLiteral("Dienst controle / toewijzen / dienst openhouden"),
                          QStringLiteral("Dienst controle / toewijzen / pauze plaatsen"),
                          QStringLiteral("Dienst controle / toewijzen / einde dienst")});
    SoortAlarm->setCurrentIndex(s.pla_alarm_soort);
    AlarmMinuten = new QComboBox(this);
    for (int m : {5, 10, 15, 30, 60, 90, 120, 180})
        AlarmMinuten->addItem(QString::number(m), m);
    AlarmMinuten->setCurrentIndex(qMax(0, AlarmMinuten->findData(s.pla_alarm_minuten)));
    AlarmTrigger = new QComboBox(this);
    AlarmTrigger->addItems({QStringLiteral("Voor"), QStringLiteral("Na")});
    AlarmTrigger->setCurrentIndex(s.pla_alarm_trigger == 1 ? 1 : 0);
    f->addRow(QStringLiteral("Automatisch toewijzen van de ritopdracht toegestaan"), AutoToewijzen);
    f->addRow(QStringLiteral("Soort alarm"), SoortAlarm);
    f->addRow(QStringLiteral("Alarm tijd in minuten"), AlarmMinuten);
    f->addRow(QStringLiteral("Alarm tijdstip"), AlarmTrigger);
    auto *opslaan = button(this, QStringLiteral("OPSLAAN GEGEVENS"), QStringLiteral("Opslaan van de gegevens"));
    auto *meteen = button(this, QStringLiteral("METEEN ACTIVEREN"),
                          QStringLiteral("De opdracht meteen activeren in de automaat"));
    f->addRow(opslaan);
    f->addRow(meteen);
    connect(opslaan, &QPushButton::clicked, this, &QDialog::accept);
    connect(meteen, &QPushButton::clicked, this, [this] { activateNow(); });
}

void TFAutomatischeToewijzing::store()
{
    if (m_stored)
        return;
    m_stored = true;
    AutomaticSettings s;
    s.pla_tijdstip_toewijzer = Toewijzer->dateTime();
    s.pla_tijdstip_aanrijden = Aanrijden->dateTime();
    s.pla_auto_toewijzen = AutoToewijzen->currentIndex();
    s.pla_alarm_soort = SoortAlarm->currentIndex();
    s.pla_alarm_minuten = AlarmMinuten->currentData().toInt();
    s.pla_alarm_trigger = AlarmTrigger->currentIndex();
    storeAutomaticSettings(m_db, m_company, m_ride, s);
}

void TFAutomatischeToewijzing::activateNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    AutoToewijzen->setCurrentIndex(1);
    Toewijzer->setDateTime(now);
    Aanrijden->setDateTime(now);
    accept();
}

void TFAutomatischeToewijzing::done(int r)
{
    // Closing in any way stores what the dialog shows, the presets included.
    try {
        store();
    } catch (...) {
        shell::handleException();
    }
    QDialog::done(r);
}

// ---- TFPauzeRegistreren -------------------------------------------------------------------------------------

TFPauzeRegistreren::TFPauzeRegistreren(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Registratie van een pauze"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Selecteer chauffeur / wagen"), this));
    Diensten = grid(this, {QStringLiteral("Chauffeur / dienst / wagen")});
    l->addWidget(Diensten, 1);
    // Open services of the company's active vehicles and drivers.
    m_rows = fill(Diensten,
                  db.exec(QStringLiteral("select lsn_id, lsn_bdr_id, chf_naam, chf_zoeknaam || ' ' || cast(lsn_id as"
                                         " varchar(12)) || ' - ' || cast(wag_kavri as varchar(10)) from ritstaten"
                                         " inner join wagens on lsn_wag_id = wag_id and wag_actief = 1"
                                         " inner join chauffeurs on lsn_chf_id = chf_id and chf_actief = 1"
                                         " where lsn_status = 0 and lsn_bdr_id = :c order by chf_zoeknaam"),
                          {{QStringLiteral(":c"), company}}),
                  3);
    auto *f = new QFormLayout;
    const QDateTime now = QDateTime::currentDateTime();
    Aanvang = moment(this, now);
    Aanvang->setToolTip(QStringLiteral("Startdatum"));
    Einde = moment(this, now.addSecs(30 * 60));
    Einde->setToolTip(QStringLiteral("Einddatum"));
    Zoeknaam = new QLineEdit(this);
    Zoeknaam->setToolTip(QStringLiteral("Voer de chauffeursnaam in"));
    auto *zoek = button(this, QStringLiteral("ZOEK"), QStringLiteral("Zoeken op chauffeursnaam"));
    auto *zoekRow = new QHBoxLayout;
    zoekRow->addWidget(Zoeknaam);
    zoekRow->addWidget(zoek);
    f->addRow(QStringLiteral("Aanvang pauze"), Aanvang);
    f->addRow(QStringLiteral("Einde pauze"), Einde);
    f->addRow(QStringLiteral("Zoek op naam:"), zoekRow);
    l->addLayout(f);
    auto *go = button(this, QStringLiteral("REGISTREREN VAN DE PAUZE"));
    auto *close = button(this, QStringLiteral("Sluiten"));
    l->addWidget(go);
    l->addWidget(close);
    connect(Zoeknaam, &QLineEdit::textChanged, this, [this] { Zoek(); });
    connect(zoek, &QPushButton::clicked, this, [this] { Zoek(); });
    connect(go, &QPushButton::clicked, this, [this] {
        try {
            registreren();
        } catch (...) {
            shell::handleException();
        }
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    Zoeknaam->setFocus();
    resize(460, 480);
}

void TFPauzeRegistreren::Zoek()
{
    const QString text = Zoeknaam->text();
    if (text.size() <= 2)
        return;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).at(2).toString().startsWith(text)) {
            Diensten->selectRow(r);
            return;
        }
    }
}

bool TFPauzeRegistreren::registreren()
{
    const QList<QVariant> row = rowData(Diensten, m_rows);
    if (row.isEmpty())
        return false;
    if (Einde->dateTime() < Aanvang->dateTime()) {
        platform::warning(this, QStringLiteral("Het einde van de pauze ligt voor de aanvang."),
                          QStringLiteral("Controle gegevens"));
        return false;
    }
    if (registerPause(m_db, m_company, row.at(0).toInt(), Aanvang->dateTime(), Einde->dateTime()) == 0)
        return false;
    recomputeSheet(m_db, row.at(0).toInt(), m_company);
    accept();
    return true;
}

} // namespace dispatch
