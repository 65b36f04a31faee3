#include "frmRitstatenSheet.h"

#include "guarded.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace timeregistration {

QPointer<TFRitstatenSheet> FRitstatenSheet;

namespace {

QDateTimeEdit *momentEdit(QWidget *parent)
{
    auto *e = new QDateTimeEdit(parent);
    e->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
    return e;
}

QDoubleSpinBox *numberEdit(QWidget *parent, int decimals = 2)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setRange(-9999999, 9999999);
    e->setDecimals(decimals);
    return e;
}

} // namespace

TFRitstatenSheet::TFRitstatenSheet(platform::Db &db, int company, int sheet, const QStringList &statuses, QWidget *parent)
    : QDialog(parent), ritstaat(sheet), m_db(db), m_company(company), m_statuses(statuses)
{
    setWindowTitle(QStringLiteral("Aanpassen ritgegevens en tijdsverantwoording"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    Ritten = new QTableWidget(0, 4, this);
    Ritten->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("F"), QStringLiteral("Naam reiziger"),
                                       QStringLiteral("Traject")});
    Ritten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ritten->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ritten->setAlternatingRowColors(true);
    Ritten->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: #FFFBF0; background: white; }"));
    Ritten->horizontalHeader()->setStretchLastSection(true);
    connect(Ritten, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_loading)
            selectRide(row);
    });
    left->addWidget(Ritten, 1);
    auto *nav = new QHBoxLayout;
    const auto button = [this](QBoxLayout *l, const QString &text, void (TFRitstatenSheet::*slot)()) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, [this, slot] { guarded(this, [&] { (this->*slot)(); }); });
        l->addWidget(b);
        return b;
    };
    button(nav, QStringLiteral("Toevoegen"), &TFRitstatenSheet::RitToevoegenClick);
    button(nav, QStringLiteral("Verwijderen"), &TFRitstatenSheet::RitVerwijderenClick);
    button(nav, QStringLiteral("Opslaan"), &TFRitstatenSheet::RitOpslaanClick);
    auto *cancel = new QPushButton(QStringLiteral("Annuleren"), this);
    connect(cancel, &QPushButton::clicked, this, [this] { showRide(); });
    nav->addWidget(cancel);
    button(nav, QStringLiteral("Details"), &TFRitstatenSheet::DetailsClick);
    left->addLayout(nav);

    auto *rideBox = new QGroupBox(QStringLiteral("Rit"), this);
    auto *rf = new QFormLayout(rideBox);
    auto *asked = new QHBoxLayout;
    EdtDatum = new QDateEdit(rideBox);
    EdtDatum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    EdtTijdstip = new QTimeEdit(rideBox);
    EdtTijdstip->setDisplayFormat(QStringLiteral("hh:mm"));
    asked->addWidget(EdtDatum);
    asked->addWidget(EdtTijdstip);
    rf->addRow(QStringLiteral("Tijd gevraagd (TK)"), asked);
    EdtToewijzen = momentEdit(rideBox);
    EdtBestemmen = momentEdit(rideBox);
    EdtVrijmelden = momentEdit(rideBox);
    EdtLocatie = momentEdit(rideBox);
    rf->addRow(QStringLiteral("Tijd toegewezen (TT)"), EdtToewijzen);
    rf->addRow(QStringLiteral("Klant ingestapt (TB)"), EdtBestemmen);
    rf->addRow(QStringLiteral("Klant uitgestapt (TV)"), EdtVrijmelden);
    rf->addRow(QStringLiteral("Tijdstip locatie (TL)"), EdtLocatie);
    EdtOdoStart = numberEdit(rideBox, 1);
    EdtOdoStop = numberEdit(rideBox, 1);
    rf->addRow(QStringLiteral("ODO start"), EdtOdoStart);
    rf->addRow(QStringLiteral("ODO einde"), EdtOdoStop);
    auto *wait = new QHBoxLayout;
    EdtWachttijd = new QSpinBox(rideBox);
    EdtWachttijd->setRange(0, 100000);
    LblWachtbedrag = new QLabel(rideBox);
    wait->addWidget(EdtWachttijd);
    wait->addWidget(LblWachtbedrag);
    rf->addRow(QStringLiteral("Wachtijd"), wait);
    CmbTarief = new QComboBox(rideBox);
    rf->addRow(QStringLiteral("Tarief"), CmbTarief);
    EdtBedrag = numberEdit(rideBox);
    rf->addRow(QStringLiteral("Bedrag"), EdtBedrag);
    EdtAfstand = numberEdit(rideBox);
    rf->addRow(QStringLiteral("Afstand"), EdtAfstand);
    CmbSoortVervoer = new QComboBox(rideBox);
    rf->addRow(QStringLiteral("Soort vervoer"), CmbSoortVervoer);
    CmbSoortWagen = new QComboBox(rideBox);
    CmbSoortWagen->setEditable(true);
    rf->addRow(QStringLiteral("Soort wagen"), CmbSoortWagen);
    left->addWidget(rideBox);
    layout->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    auto *sheetBox = new QGroupBox(QStringLiteral("Dienst"), this);
    auto *sf = new QFormLayout(sheetBox);
    EdtAanvang = momentEdit(sheetBox);
    EdtEinde = momentEdit(sheetBox);
    CmbActiviteit = new QComboBox(sheetBox);
    sf->addRow(QStringLiteral("Dienst aanvang"), EdtAanvang);
    sf->addRow(QStringLiteral("Dienst einde"), EdtEinde);
    sf->addRow(QStringLiteral("Activiteit"), CmbActiviteit);
    auto *sheetNav = new QHBoxLayout;
    button(sheetNav, QStringLiteral("Opslaan dienst"), &TFRitstatenSheet::DienstOpslaanClick);
    sf->addRow(sheetNav);
    right->addWidget(sheetBox);
    auto *breakBox = new QGroupBox(QStringLiteral("PAUZE REGISTRATIES"), this);
    auto *bl = new QVBoxLayout(breakBox);
    Pauzes = new QTableWidget(0, 2, breakBox);
    Pauzes->setHorizontalHeaderLabels({QStringLiteral("Start"), QStringLiteral("Einde")});
    Pauzes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Pauzes->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(Pauzes, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && Pauzes->item(row, 0)) {
            EdtPauzeStart->setDateTime(Pauzes->item(row, 0)->data(Qt::UserRole).toDateTime());
            EdtPauzeEinde->setDateTime(Pauzes->item(row, 1)->data(Qt::UserRole).toDateTime());
        }
    });
    bl->addWidget(Pauzes);
    auto *bf = new QFormLayout;
    EdtPauzeStart = momentEdit(breakBox);
    EdtPauzeEinde = momentEdit(breakBox);
    bf->addRow(QStringLiteral("Start"), EdtPauzeStart);
    bf->addRow(QStringLiteral("Einde"), EdtPauzeEinde);
    bl->addLayout(bf);
    auto *breakNav = new QHBoxLayout;
    button(breakNav, QStringLiteral("Toevoegen"), &TFRitstatenSheet::PauzeToevoegenClick);
    button(breakNav, QStringLiteral("Opslaan"), &TFRitstatenSheet::PauzeOpslaanClick);
    button(breakNav, QStringLiteral("Verwijderen"), &TFRitstatenSheet::PauzeVerwijderenClick);
    bl->addLayout(breakNav);
    right->addWidget(breakBox, 1);
    auto *bottom = new QHBoxLayout;
    button(bottom, QStringLiteral("Maak definitief"), &TFRitstatenSheet::MaakDefinitiefClick);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(close);
    right->addLayout(bottom);
    layout->addLayout(right, 2);

    // Inactive tariffs of the company are offered too: an old ride keeps its own tariff.
    for (const platform::LookupItem &t : platform::readLookup(
             m_db, QStringLiteral("select bta_id, bta_omschrijving from bedrijfstarieven where bta_bdr_id = :c order by bta_omschrijving"),
             {{":c", m_company}}))
        CmbTarief->addItem(t.text, t.key);
    connect(CmbTarief, &QComboBox::activated, this, [this] { guarded(this, [this] { UpdateTarief(); }); });
    connect(CmbSoortVervoer, &QComboBox::activated, this, [this](int i) { guarded(this, [&] { chooseTransportForm(i); }); });
    if (m_db.tableExists(QStringLiteral("wagensoorten")))
        for (const platform::LookupItem &w : platform::readLookup(
                 m_db, QStringLiteral("select wso_id, wso_omschrijving from wagensoorten order by wso_omschrijving")))
            CmbSoortWagen->addItem(w.text, w.key);
    for (const platform::LookupItem &a : platform::readLookup(
             m_db, QStringLiteral("select act_id, act_omschrijving from activiteiten order by act_omschrijving")))
        CmbActiviteit->addItem(a.text, a.key);
    loadSheet();
    loadBreaks();
    loadRides();
    resize(1100, 700);
}

TFRitstatenSheet::~TFRitstatenSheet() = default;

void TFRitstatenSheet::loadRides()
{
    m_loading = true;
    m_rides = sheetRides(m_db, m_company, ritstaat, m_statuses);
    Ritten->setRowCount(int(m_rides.size()));
    for (int r = 0; r < m_rides.size(); ++r) {
        const RideTimes &ride = m_rides[r];
        const QStringList texts{rideStatusText(ride.pla_status), ride.pla_filter, ride.pla_naam_reiziger, rideRoute(ride)};
        for (int c = 0; c < texts.size(); ++c) {
            auto *it = new QTableWidgetItem(texts[c]);
            if (ride.pla_distributie == 1) {
                QFont f = it->font();
                f.setItalic(true);
                it->setFont(f);
                it->setForeground(QColor(0xC0, 0xC0, 0xC0));
                it->setBackground(Qt::white);
            }
            Ritten->setItem(r, c, it);
        }
    }
    m_loading = false;
    selectRide(m_rides.isEmpty() ? -1 : qBound(0, m_row, int(m_rides.size()) - 1));
}

void TFRitstatenSheet::selectRide(int row)
{
    m_row = row;
    if (row >= 0 && Ritten->currentRow() != row) {
        m_loading = true;
        Ritten->setCurrentCell(row, 0);
        m_loading = false;
    }
    loadTransportForms();
    showRide();
}

RideTimes *TFRitstatenSheet::current() { return m_row >= 0 && m_row < m_rides.size() ? &m_rides[m_row] : nullptr; }

void TFRitstatenSheet::loadTransportForms()
{
    CmbSoortVervoer->clear();
    m_forms.clear();
    const RideTimes *r = current();
    if (!r)
        return;
    QSqlQuery q = m_db.exec(QStringLiteral("select vpd_vor_id, vor_omschrijving, vpd_wso_id, coalesce(vpd_combineren, 0),"
                                           " coalesce(vpd_begeleiding, 0), coalesce(vpd_oprekening, 0), coalesce(vpd_tarief, 0)"
                                           " from vervoersvormenperdebiteur inner join vervoersvormen on vor_id = vpd_vor_id"
                                           " where vpd_rei_id = :rei and vpd_actief = 1 order by vor_omschrijving"),
                            {{":rei", r->pla_reiziger}});
    while (q.next()) {
        m_forms.append({q.value(0).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt(),
                        q.value(5).toInt(), q.value(6).toInt()});
        CmbSoortVervoer->addItem(q.value(1).toString(), q.value(0));
    }
}

void TFRitstatenSheet::showRide()
{
    const RideTimes *r = current();
    const QDateTime asked = r ? r->pla_tijdstip : QDateTime();
    EdtDatum->setDate(r ? r->pla_datum.date() : QDate());
    EdtTijdstip->setTime(asked.time());
    EdtToewijzen->setDateTime(r ? r->pla_tijdstip_toewijzen : QDateTime());
    EdtBestemmen->setDateTime(r ? r->pla_tijdstip_bestemmen : QDateTime());
    EdtVrijmelden->setDateTime(r ? r->pla_tijdstip_vrijmelden : QDateTime());
    EdtLocatie->setDateTime(r ? r->pla_tijdstip_locatie : QDateTime());
    EdtOdoStart->setValue(r ? r->pla_odo_start.toDouble() : 0);
    EdtOdoStop->setValue(r ? r->pla_odo_stop.toDouble() : 0);
    EdtWachttijd->setValue(r ? r->pla_wachttijd_minuten : 0);
    LblWachtbedrag->setText(r ? r->pla_wachttijd_bedrag.toString(2, QLatin1Char(',')) : QString());
    CmbTarief->setCurrentIndex(r ? CmbTarief->findData(r->pla_tarief_bedrijf) : -1);
    EdtBedrag->setValue(r ? r->pla_bedrag.toDouble() : 0);
    EdtAfstand->setValue(r ? r->pla_km_sqr.toDouble() : 0);
    CmbSoortVervoer->setCurrentIndex(r ? CmbSoortVervoer->findData(r->pla_soortvervoer) : -1);
    const int wagon = r ? CmbSoortWagen->findData(r->pla_soortwagen) : -1;
    if (wagon >= 0)
        CmbSoortWagen->setCurrentIndex(wagon);
    else
        CmbSoortWagen->setEditText(r ? r->pla_soortwagen : QString());
}

void TFRitstatenSheet::readEditors(RideTimes &r) const
{
    joinAskedTime(r, EdtDatum->date(), EdtTijdstip->time());
    r.pla_tijdstip_toewijzen = EdtToewijzen->dateTime();
    r.pla_tijdstip_bestemmen = EdtBestemmen->dateTime();
    r.pla_tijdstip_vrijmelden = EdtVrijmelden->dateTime();
    r.pla_tijdstip_locatie = EdtLocatie->dateTime();
    r.pla_odo_start = platform::Decimal::fromDouble(EdtOdoStart->value());
    r.pla_odo_stop = platform::Decimal::fromDouble(EdtOdoStop->value());
    r.pla_wachttijd_minuten = EdtWachttijd->value();
    if (CmbTarief->currentIndex() >= 0)
        r.pla_tarief_bedrijf = CmbTarief->currentData().toInt();
    r.pla_bedrag = platform::Decimal::fromDouble(EdtBedrag->value());
    r.pla_km_sqr = platform::Decimal::fromDouble(EdtAfstand->value());
    r.pla_soortwagen = platform::typedLookupCode(CmbSoortWagen);
}

void TFRitstatenSheet::RitToevoegenClick()
{
    platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle gegevens"),
                                 QStringLiteral("Invoeren vanuit dit scherm niet toegestaan")});
}

void TFRitstatenSheet::RitVerwijderenClick()
{
    platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle gegevens"),
                                 QStringLiteral("Verwijderen vanuit dit scherm niet toegestaan")});
}

void TFRitstatenSheet::UpdateTarief()
{
    RideTimes *r = current();
    if (!r)
        return;
    readEditors(*r);
    if (const std::optional<tripsheets::SheetTariff> t = tripsheets::readSheetTariff(m_db, m_company, r->pla_tarief_bedrijf))
        updateTarief(*r, *t);
    showRide();
}

void TFRitstatenSheet::chooseTransportForm(int index)
{
    RideTimes *r = current();
    if (!r || index < 0 || index >= m_forms.size())
        return;
    readEditors(*r);
    applyTransportForm(*r, m_forms[index]);
    showRide();
    UpdateTarief();
}

void TFRitstatenSheet::RitOpslaanClick()
{
    RideTimes *r = current();
    if (!r)
        return;
    bijgewerkt = 1;
    readEditors(*r);
    if (const std::optional<tripsheets::SheetTariff> t = tripsheets::readSheetTariff(m_db, m_company, r->pla_tarief_bedrijf))
        updateTarief(*r, *t);
    if (!saveRide(m_db, m_company, ritstaat, *r))
        platform::checkFailed(this, QStringLiteral("De rit staat niet (meer) op deze ritstaat"));
    loadRides();
}

void TFRitstatenSheet::DetailsClick()
{
    if (const RideTimes *r = current())
        shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), this, r->pla_id);
}

void TFRitstatenSheet::loadSheet()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select lsn_aanvang, lsn_einde, lsn_activiteit, lsn_chf_id, lsn_wag_id from ritstaten where lsn_id = :id"
                                           " and lsn_bdr_id = :c"),
                            {{":id", ritstaat}, {":c", m_company}});
    if (!q.next())
        return;
    EdtAanvang->setDateTime(q.value(0).toDateTime());
    EdtEinde->setDateTime(q.value(1).toDateTime());
    CmbActiviteit->setCurrentIndex(CmbActiviteit->findData(q.value(2).toInt()));
    m_chf = q.value(3).toInt();
    m_wag = q.value(4).toInt();
}

void TFRitstatenSheet::DienstOpslaanClick()
{
    bijgewerkt = 1;
    const QVariant activity = CmbActiviteit->currentData();
    // Kept as the registration allows: an approved one keeps its times.
    const Outcome o = setServiceTimes(m_db, m_company, ritstaat, EdtAanvang->dateTime(), EdtEinde->dateTime(),
                                      activity.isValid() ? std::optional<int>(activity.toInt()) : std::nullopt);
    if (!o.ok())
        platform::checkFailed(this, o.refusal);
    loadSheet();
}

void TFRitstatenSheet::loadBreaks()
{
    m_breakIds.clear();
    QSqlQuery q = m_db.exec(QStringLiteral("select pau_id, pau_start, pau_einde from pauzes where pau_lsn_id = :id order by pau_start desc"),
                            {{":id", ritstaat}});
    QList<QPair<QDateTime, QDateTime>> rows;
    while (q.next()) {
        m_breakIds << q.value(0).toInt();
        rows.append({q.value(1).toDateTime(), q.value(2).toDateTime()});
    }
    Pauzes->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 2; ++c) {
            const QDateTime m = c == 0 ? rows[r].first : rows[r].second;
            auto *it = new QTableWidgetItem(m.toString(QStringLiteral("dd-MM-yyyy hh:mm")));
            it->setData(Qt::UserRole, m);
            Pauzes->setItem(r, c, it);
        }
    if (!rows.isEmpty())
        Pauzes->setCurrentCell(0, 0);
}

void TFRitstatenSheet::PauzeToevoegenClick()
{
    const int id = addBreak(m_db, m_company, ritstaat);
    if (id == 0) {
        platform::checkFailed(this, QStringLiteral("De tijdsverantwoording van ritstaat %1 is afgesloten").arg(ritstaat));
        return;
    }
    shell::LogTransactie(m_db, shell::session().userId(), ritstaat, 0, m_wag, m_chf, 42, {});
    loadBreaks();
}

void TFRitstatenSheet::PauzeOpslaanClick()
{
    const int row = Pauzes->currentRow();
    if (row < 0 || row >= m_breakIds.size())
        return;
    bijgewerkt = 1;
    // The times as entered: the opener's recomputation follows.
    QSqlQuery q = m_db.exec(QStringLiteral("update pauzes set pau_start = :a, pau_einde = :e where pau_id = :p and pau_lsn_id = :id"
                                           " and exists (select 1 from ritstaten where lsn_id = :id and lsn_bdr_id = :c"
                                           " and lsn_tijd_stempel = 1)"),
                            {{":a", EdtPauzeStart->dateTime()}, {":e", EdtPauzeEinde->dateTime()}, {":p", m_breakIds[row]},
                             {":id", ritstaat}, {":c", m_company}});
    if (q.numRowsAffected() != 1)
        platform::checkFailed(this, QStringLiteral("De tijdsverantwoording van ritstaat %1 is afgesloten").arg(ritstaat));
    afterRegistrationChange(m_db, m_company, shell::session().userId(), ritstaat);
    loadBreaks();
}

void TFRitstatenSheet::PauzeVerwijderenClick()
{
    const int row = Pauzes->currentRow();
    if (row < 0 || row >= m_breakIds.size())
        return;
    bijgewerkt = 1;
    shell::LogTransactie(m_db, shell::session().userId(), ritstaat, 0, m_wag, m_chf, 46, {});
    const Outcome o = deleteBreak(m_db, m_company, ritstaat, m_breakIds[row]);
    if (!o.ok())
        platform::checkFailed(this, o.refusal);
    loadBreaks();
}

void TFRitstatenSheet::MaakDefinitiefClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de tijdsverantwoording af te sluiten?"), QStringLiteral("Bevestiging"), true))
        return;
    const Outcome o = approveFromEditor(m_db, m_company, shell::session().userId(), ritstaat);
    if (!o.ok()) {
        platform::checkFailed(this, o.refusal);
        return;
    }
    bijgewerkt = 1;
    accept();
}

} // namespace timeregistration
