#include "frmPlanningRitstaten.h"

#include "screen/sheetchecks.h"
#include "sheetgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/screenfit.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFPlanningRitstaten> FPlanningRitstaten;

namespace {

QString money2(double v) { return QLocale(QLocale::Dutch).toString(v, 'f', 2); }
QString moment(const QDateTime &m) { return m.isValid() ? m.toString(QStringLiteral("dd-MM hh:mm")) : QString(); }

} // namespace

TFPlanningRitstaten::TFPlanningRitstaten(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Overzicht ritstaten afgesloten diensten - tijdsverantwoording"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    Kalender = new QCalendarWidget(this);
    Kalender->setFirstDayOfWeek(Qt::Monday);
    Kalender->setSelectedDate(QDate::currentDate());
    left->addWidget(Kalender);
    FilterWagengroep = new QCheckBox(QStringLiteral("Filter wagengroep"), this);
    Wagengroep = new QComboBox(this);
    for (const platform::LookupItem &g : platform::readLookup(db, QStringLiteral("select wgr_id, wgr_omschrijving from wagengroepen"
                                                                                 " where wgr_actief = 1 order by wgr_omschrijving")))
        Wagengroep->addItem(g.text, g.key);
    FilterSubcentrale = new QCheckBox(QStringLiteral("Filter subcentrale"), this);
    Subcentrale = new QComboBox(this);
    for (const platform::LookupItem &s :
         platform::readLookup(db, QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1"
                                                 " and sub_bdr_id = :c order by sub_omschrijving"),
                              {{QStringLiteral(":c"), company}}))
        Subcentrale->addItem(s.text, s.key);
    Datacommunicatie = new QCheckBox(QStringLiteral("Enkel wagens met datacommunicatie tonen"), this);
    auto *refresh = new QPushButton(QStringLiteral("Vernieuwen"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{FilterWagengroep, Wagengroep, FilterSubcentrale, Subcentrale,
                                                       Datacommunicatie, refresh})
        left->addWidget(w);
    auto *edit = new QGroupBox(QStringLiteral("Dienst"), this);
    auto *form = new QFormLayout(edit);
    Aanvang = new QDateTimeEdit(this);
    Einde = new QDateTimeEdit(this);
    for (QDateTimeEdit *e : {Aanvang, Einde})
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
    Activiteit = new QComboBox(this);
    Activiteit->addItem(QString(), 0);
    for (const platform::LookupItem &a :
         platform::readLookup(db, QStringLiteral("select act_id, act_omschrijving from activiteiten order by act_omschrijving")))
        Activiteit->addItem(a.text, a.key);
    auto *save = new QPushButton(QStringLiteral("Opslaan"), edit);
    form->addRow(QStringLiteral("Aanvang"), Aanvang);
    form->addRow(QStringLiteral("Einde"), Einde);
    form->addRow(QStringLiteral("Activiteit"), Activiteit);
    form->addRow(save);
    left->addWidget(edit);
    BtnGoedkeuren = new QPushButton(QStringLiteral("Tijdsverantwoording goedkeuren"), this);
    left->addWidget(BtnGoedkeuren);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    left->addWidget(close);
    left->addStretch();
    layout->addLayout(left);

    auto *split = new QSplitter(Qt::Vertical, this);
    Ritstaten = new SheetGrid({QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("Wagen"),
                               QStringLiteral("Chauffeur"), QStringLiteral("Aanvang"), QStringLiteral("Einde"),
                               QStringLiteral("Gewerkt"), QStringLiteral("Prestatie"), QStringLiteral("-"), QStringLiteral("+"),
                               QStringLiteral("Pauze"), QStringLiteral("Ritten"), QStringLiteral("Loos"), QStringLiteral("KM"),
                               QStringLiteral("KML"), QStringLiteral("Contant"), QStringLiteral("Rekening"), QStringLiteral("Totaal"),
                               QStringLiteral("Afgedragen"), QStringLiteral("Verschil"), QStringLiteral("Kosten"),
                               QStringLiteral("Af te dragen"), QStringLiteral("Ritstaat"), QStringLiteral("Nr"), QStringLiteral("T"),
                               QStringLiteral("Verloning A"), QStringLiteral("Verloning B"), QStringLiteral("Verloning C"),
                               QStringLiteral("Verloning P")},
                              split);
    split->addWidget(Ritstaten);
    auto *lower = new QWidget(split);
    auto *lowerLayout = new QHBoxLayout(lower);
    Ritten = new SheetGrid({QStringLiteral("Tijdstip"), QStringLiteral("Instap"), QStringLiteral("Uitstap"), QStringLiteral("S"),
                            QStringLiteral("V"), QStringLiteral("Ophaaladres"), QStringLiteral("Bestemming"),
                            QStringLiteral("Opmerking"), QStringLiteral("Rit")},
                           lower);
    lowerLayout->addWidget(Ritten, 2);
    auto *breaks = new QVBoxLayout;
    Pauzes = new SheetGrid({QStringLiteral("Aanvang"), QStringLiteral("Einde"), QStringLiteral("Pauze")}, lower);
    breaks->addWidget(Pauzes);
    auto *breakForm = new QFormLayout;
    PauzeStart = new QDateTimeEdit(lower);
    PauzeEinde = new QDateTimeEdit(lower);
    for (QDateTimeEdit *e : {PauzeStart, PauzeEinde})
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
    breakForm->addRow(QStringLiteral("Pauze start"), PauzeStart);
    breakForm->addRow(QStringLiteral("Pauze einde"), PauzeEinde);
    breaks->addLayout(breakForm);
    auto *breakButtons = new QHBoxLayout;
    auto *nieuw = new QPushButton(QStringLiteral("Nieuw"), lower);
    auto *bewaar = new QPushButton(QStringLiteral("Opslaan"), lower);
    auto *weg = new QPushButton(QStringLiteral("Verwijderen"), lower);
    for (QPushButton *b : {nieuw, bewaar, weg})
        breakButtons->addWidget(b);
    breaks->addLayout(breakButtons);
    lowerLayout->addLayout(breaks, 1);
    split->addWidget(lower);
    layout->addWidget(split, 1);

    connect(Kalender, &QCalendarWidget::selectionChanged, this, &TFPlanningRitstaten::Vernieuwen);
    connect(Datacommunicatie, &QCheckBox::toggled, this, &TFPlanningRitstaten::Vernieuwen);
    connect(refresh, &QPushButton::clicked, this, &TFPlanningRitstaten::Vernieuwen);
    connect(Ritstaten, &QTableWidget::itemSelectionChanged, this, &TFPlanningRitstaten::showSheet);
    connect(save, &QPushButton::clicked, this, [this] { OpslaanDienst(); });
    connect(nieuw, &QPushButton::clicked, this, &TFPlanningRitstaten::PauzeNieuw);
    connect(bewaar, &QPushButton::clicked, this, [this] { PauzeOpslaan(); });
    connect(weg, &QPushButton::clicked, this, &TFPlanningRitstaten::PauzeVerwijderen);
    connect(BtnGoedkeuren, &QPushButton::clicked, this, &TFPlanningRitstaten::Goedkeuren);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(Pauzes, &QTableWidget::itemSelectionChanged, this, [this] {
        const int r = Pauzes->currentRow();
        if (r < 0)
            return;
        PauzeStart->setDateTime(Pauzes->item(r, 0)->data(Qt::UserRole + 1).toDateTime());
        PauzeEinde->setDateTime(Pauzes->item(r, 1)->data(Qt::UserRole + 1).toDateTime());
    });
    Vernieuwen();
    platform::fitToScreen(this, QSize(1280, 720));
}

template <typename F>
bool TFPlanningRitstaten::guard(F f)
{
    try {
        f();
        return true;
    } catch (const SheetRefused &r) {
        platform::warning(this, r.message(), QStringLiteral("Controle"));
    } catch (...) {
        platform::handleException(this);
    }
    Vernieuwen();
    return false;
}

int TFPlanningRitstaten::currentSheet() const
{
    return Ritstaten->selectedItems().isEmpty() ? 0 : Ritstaten->currentKey().toInt();
}

void TFPlanningRitstaten::Vernieuwen()
{
    const int keep = currentSheet();
    ApprovalFilter f;
    f.group = FilterWagengroep->isChecked() ? Wagengroep->currentData().toInt() : 0;
    f.subcentral = FilterSubcentrale->isChecked() ? Subcentrale->currentData().toInt() : 0;
    f.dataCommunication = Datacommunicatie->isChecked();
    m_rows = awaitingApproval(m_db, m_company, Kalender->selectedDate(), f);
    Ritstaten->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const AwaitingSheet &s = m_rows[r];
        const QStringList cells = {QString(), s.lsn_actie, s.lsn_ana == 1 ? QStringLiteral("*") : QString(),
                                   QString::number(s.wag_kavri), s.chf_zoeknaam, moment(s.lsn_aanvang), moment(s.lsn_einde),
                                   s.lsn_gewerkt.toString(QStringLiteral("hh:mm")), s.lsn_prestatie.toString(QStringLiteral("hh:mm")),
                                   QString::number(s.lsn_minuten_act_min), QString::number(s.lsn_minuten_act),
                                   QString::number(s.lsn_pauze), QString::number(s.lsn_ritten), QString::number(s.lsn_loos),
                                   QString::number(s.lsn_kilometers), QString::number(s.lsn_km_loos),
                                   money2(s.lsn_bedrag_contant), money2(s.lsn_bedrag_rc), money2(s.lsn_bedrag_totaal),
                                   money2(s.lsn_bedrag_afgedragen), money2(s.lsn_bedrag_verschil), money2(s.lsn_kosten),
                                   money2(s.lsn_bedrag_verschil_kosten), QString::number(s.lsn_id), QString::number(s.chf_kavri),
                                   QString::number(s.lsn_ok), moment(s.lsn_aanvang_verloning), moment(s.lsn_einde_verloning),
                                   s.lsn_gewerkt_verloning.toString(QStringLiteral("hh:mm")),
                                   QString::number(s.lsn_pauze_verloning)};
        for (int c = 0; c < cells.size(); ++c)
            Ritstaten->setCell(r, c, cells[c], c == 0 ? QVariant(s.lsn_id) : QVariant());
        // "D" is red while the time registration is open.
        Ritstaten->colourCell(r, 0, s.lsn_tijd_stempel == 1 ? QColor(0xFF, 0, 0) : QColor(0, 0xFF, 0));
        const CellTint t = actionTint(s.lsn_actie);
        if (t.fill != Tint::None)
            Ritstaten->colourCell(r, 1, stateColour(s.lsn_actie), QColor(Qt::black));
    }
    if (!(keep && Ritstaten->selectKey(keep)) && !m_rows.isEmpty())
        Ritstaten->selectRow(0);
    showSheet();
}

void TFPlanningRitstaten::showSheet()
{
    const int id = currentSheet();
    BtnGoedkeuren->setEnabled(id > 0);
    Ritten->setRowCount(0);
    Pauzes->setRowCount(0);
    if (!id)
        return;
    for (const AwaitingSheet &s : m_rows)
        if (s.lsn_id == id) {
            Aanvang->setDateTime(s.lsn_aanvang);
            Einde->setDateTime(s.lsn_einde);
            Activiteit->setCurrentIndex(std::max(0, Activiteit->findData(s.lsn_activiteit)));
        }
    QSqlQuery rides = m_db.exec(QStringLiteral(
        "select pla_tijdstip, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden, pla_status, pla_soortvervoer,"
        " coalesce(pla_ophstraat, '') || ' ' || coalesce(pla_ophnummer, '') || ' ' || coalesce(pla_ophstad, ''),"
        " coalesce(pla_besstraat, '') || ' ' || coalesce(pla_bestnummer, '') || ' ' || coalesce(pla_beststad, ''),"
        " pla_opmerking, pla_id from planning where pla_lsn = :id and pla_bdr_id = :c order by pla_datumtijd desc"),
        {{QStringLiteral(":id"), id}, {QStringLiteral(":c"), m_company}});
    int r = 0;
    while (rides.next()) {
        Ritten->setRowCount(r + 1);
        for (int c = 0; c < 9; ++c) {
            const QVariant v = rides.value(c);
            Ritten->setCell(r, c, c < 3 ? v.toDateTime().toString(QStringLiteral("hh:mm")) : v.toString());
        }
        ++r;
    }
    QSqlQuery breaks = m_db.exec(QStringLiteral("select pau_id, pau_start, pau_einde from pauzes where pau_lsn_id = :id"
                                                " order by pau_start desc"),
                                 {{QStringLiteral(":id"), id}});
    r = 0;
    while (breaks.next()) {
        const QDateTime s = breaks.value(1).toDateTime(), e = breaks.value(2).toDateTime();
        Pauzes->setRowCount(r + 1);
        Pauzes->setCell(r, 0, moment(s), breaks.value(0));
        Pauzes->setCell(r, 1, moment(e));
        Pauzes->setCell(r, 2, QString::number(wholeMinutes(s, e)));
        Pauzes->item(r, 0)->setData(Qt::UserRole + 1, s);
        Pauzes->item(r, 1)->setData(Qt::UserRole + 1, e);
        ++r;
    }
}

bool TFPlanningRitstaten::OpslaanDienst()
{
    const int id = currentSheet();
    if (!id)
        return false;
    const int contract = m_db.scalar(QStringLiteral("select chf_type_contract from chauffeurs inner join ritstaten"
                                                    " on lsn_chf_id = chf_id where lsn_id = :id"),
                                     {{QStringLiteral(":id"), id}}).toInt();
    // An on-call driver registers three hours at least; the warning does not stop the save.
    if (onCallTooShort(contract, Aanvang->dateTime(), Einde->dateTime()))
        platform::warning(this, QStringLiteral("Let op: MUP kracht wettelijk minimaal 3 werkuren registreren"),
                          QStringLiteral("Controle"));
    const bool done = guard([&] {
        saveServiceTimes({m_db, m_company, shell::session().userId()}, id, Aanvang->dateTime(), Einde->dateTime(),
                         Activiteit->currentData().toInt());
    });
    if (done)
        Vernieuwen();
    return done;
}

void TFPlanningRitstaten::PauzeNieuw()
{
    const int id = currentSheet();
    if (id && guard([&] { addSheetBreak({m_db, m_company, shell::session().userId()}, id); }))
        Vernieuwen();
}

bool TFPlanningRitstaten::PauzeOpslaan()
{
    const int id = currentSheet();
    const QVariant pau = Pauzes->selectedItems().isEmpty() ? QVariant() : Pauzes->currentKey();
    if (!id || !pau.isValid())
        return false;
    const bool done = guard([&] {
        saveSheetBreak({m_db, m_company, shell::session().userId()}, id, pau.toInt(), PauzeStart->dateTime(),
                       PauzeEinde->dateTime());
    });
    if (done)
        Vernieuwen();
    return done;
}

void TFPlanningRitstaten::PauzeVerwijderen()
{
    const int id = currentSheet();
    const QVariant pau = Pauzes->selectedItems().isEmpty() ? QVariant() : Pauzes->currentKey();
    if (id && pau.isValid() && guard([&] { deleteSheetBreak({m_db, m_company, shell::session().userId()}, id, pau.toInt()); }))
        Vernieuwen();
}

void TFPlanningRitstaten::Goedkeuren()
{
    const int id = currentSheet();
    if (!id || !platform::askYesNo(this, QStringLiteral("Wenst u de tijdsverantwoording af te sluiten?"),
                                   QStringLiteral("Bevestiging"), true))
        return;
    if (guard([&] { approveTimeRegistration({m_db, m_company, shell::session().userId()}, id); }))
        Vernieuwen();
}

} // namespace tripsheets
