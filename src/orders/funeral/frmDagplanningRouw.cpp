#include "frmDagplanningRouw.h"

#include "editorset.h"
#include "funeralorders.h"
#include "funeralrules.h"
#include "funeralwindows.h"

#include <orders/sharedwindows.h>

#include <invoicing/services.h>
#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/layout.h>
#include <platform/report/run.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/utils/colorutils.h>
#include <platform/utils/conversionerror.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<orders::funeral::TFDagplanningRouw> FDagplanningRouw;

namespace orders::funeral {

namespace {

const QColor kCream(255, 251, 240);

QString hhmm(const QVariant &value) { return value.isNull() ? QString() : value.toDateTime().toString(QStringLiteral("hh:mm")); }

std::optional<QColor> hexColour(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        return platform::ZorvanHexToTColor(text.trimmed());
    } catch (const platform::ConversionError &) {
        return std::nullopt;
    }
}

// The search dialog of a filter: the rows shown by `column`, the chosen row's values.
QVariantMap pickFilter(QWidget *parent, const QString &prompt, const QList<QVariantMap> &rows, const QString &column)
{
    QList<QPair<QString, QVariantMap>> shown;
    for (const QVariantMap &r : rows)
        shown.append({r.value(column).toString(), r});
    return pickRow(parent, QStringLiteral("Zoeken"), prompt, shown);
}

} // namespace

// ---- the notice of a task due -----------------------------------------------------------------

TFAlarmmelding::TFAlarmmelding(const DueAlarm &alarm, std::function<void()> acknowledge)
    : QDialog(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_task(alarm.uiw_id)
{
    setObjectName(QStringLiteral("Alarmmelding"));
    setWindowTitle(QStringLiteral("Waarschuwing"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    Tekst = new QLabel(alarmText(alarm.moment, alarm.uit_naam, alarm.art_omschrijving, alarm.rei_bedrijfsnaam), this);
    layout->addWidget(Tekst);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnJa = formButton(this, QStringLiteral("Ja"), "BtnJa");
    BtnNee = formButton(this, QStringLiteral("Nee"), "BtnNee");
    BtnNee->setDefault(true);
    buttons->addWidget(BtnJa);
    buttons->addWidget(BtnNee);
    layout->addLayout(buttons);
    connect(BtnJa, &QPushButton::clicked, this, [this, acknowledge = std::move(acknowledge)] {
        acknowledge();
        close();
    });
    connect(BtnNee, &QPushButton::clicked, this, &QDialog::close);
}

// ---- the board --------------------------------------------------------------------------------

TFDagplanningRouw::TFDagplanningRouw(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FDagplanningRouw"));
    setWindowTitle(QStringLiteral("Planbord werkzaamheden"));
    m_filter.company = company;
    m_filter.start = QDate::currentDate();
    m_filter.end = m_filter.start.addDays(1);
    build();
    FDagplanningRouw = this;
    // Both run from the start, also while the board is closed (hidden); each waits while it runs.
    // The board outlives its closing, but not the connection and company it was made for: a
    // lost or switched database, or another company, ends it, and until it is gone its timers
    // leave the database alone.
    const quint64 connection = shell::session().connectionNumber();
    const auto stillOurs = [this, connection] {
        return shell::session().connectionNumber() == connection && shell::session().company() == m_company;
    };
    connect(&shell::session(), &shell::Session::connectionChanged, this, &QObject::deleteLater);
    connect(&shell::session(), &shell::Session::companyChanged, this, &QObject::deleteLater);
    Verversen.setInterval(60000);
    connect(&Verversen, &QTimer::timeout, this, [this, stillOurs] {
        if (stillOurs())
            Actualiseren();
    });
    Verversen.start();
    AlarmenTimer.setInterval(60000);
    connect(&AlarmenTimer, &QTimer::timeout, this, [this, stillOurs] {
        if (stillOurs())
            AlarmenTimerTimer();
    });
    AlarmenTimer.start();
}

TFDagplanningRouw::~TFDagplanningRouw()
{
    for (const QPointer<TFAlarmmelding> &n : std::as_const(m_notices))
        delete n.data();
}

void TFDagplanningRouw::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    BtnActualiseren = formButton(this, QStringLiteral("Actualiseren"), "BtnActualiseren");
    connect(BtnActualiseren, &QPushButton::clicked, this, &TFDagplanningRouw::Actualiseren);
    BtnAfdrukken = formButton(this, QStringLiteral("AFDRUKKEN"), "BtnAfdrukken");
    connect(BtnAfdrukken, &QPushButton::clicked, this, &TFDagplanningRouw::Afdrukken);
    ControleBerichten = new QCheckBox(QStringLiteral("Controle berichten weergeven"), this);
    ControleBerichten->setObjectName(QStringLiteral("ControleBerichten"));
    ControleBerichten->setChecked(true);
    tools->addWidget(BtnActualiseren);
    tools->addWidget(BtnAfdrukken);
    tools->addWidget(ControleBerichten);
    tools->addStretch();
    m_docking = new platform::DockButtons(this, {});
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    BtnSluit = formButton(this, QStringLiteral("Sluiten"), "BtnSluit");
    connect(BtnSluit, &QPushButton::clicked, this, &QWidget::close);
    tools->addWidget(BtnSluit);
    outer->addLayout(tools);

    auto *body = new QSplitter(Qt::Horizontal, this);
    // The filters scroll on a small screen.
    auto *filters = new QScrollArea(body);
    filters->setWidget(buildFilters());
    filters->setWidgetResizable(true);
    filters->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    filters->setMinimumWidth(filters->widget()->sizeHint().width() + filters->verticalScrollBar()->sizeHint().width());
    body->addWidget(filters);
    auto *centre = new QSplitter(Qt::Vertical, body);
    Grid = new QTableWidget(centre);
    Grid->setObjectName(QStringLiteral("Grid"));
    setupGrid(Grid, {QStringLiteral("Datum"), QStringLiteral("S"), QStringLiteral("Kenteken"), QStringLiteral("+"),
                                     QStringLiteral("TAW"), QStringLiteral("Aanvang"), QStringLiteral("Dienst / Product"),
                                     QStringLiteral("Einde"), QStringLiteral("Subcentrale"), QStringLiteral("Naam overledene"),
                                     QStringLiteral("Opdrachtgever"), QStringLiteral("Aanvangslocatie"),
                                     QStringLiteral("Eindlocatie"), QStringLiteral("S")});
    Grid->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: yellow; selection-color: black; }"));
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *popup = new QMenu(this);
    popup->addAction(QStringLiteral("Ritopdracht bewerken"), this, &TFDagplanningRouw::RitopdrachtBewerken);
    connect(Grid, &QTableWidget::customContextMenuRequested, this,
            [this, popup](const QPoint &at) { popup->popup(Grid->viewport()->mapToGlobal(at)); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            showDetails();
    });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFDagplanningRouw::Handelingen);
    centre->addWidget(Grid);
    centre->addWidget(buildPages());
    body->addWidget(centre);
    body->setStretchFactor(1, 4);
    outer->addWidget(body, 1);
}

QWidget *TFDagplanningRouw::buildFilters()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    const auto filterRow = [&](const QString &caption, const char *name, auto choose, auto clear, QMenu *menu = nullptr) {
        auto *row = new QHBoxLayout;
        QPushButton *b = formButton(panel, caption, name);
        if (menu)
            b->setMenu(menu);
        else
            connect(b, &QPushButton::clicked, this, choose);
        QPushButton *x = formButton(panel, QStringLiteral("X"), (QByteArray("Wis") + name).constData());
        connect(x, &QPushButton::clicked, this, clear);
        row->addWidget(b, 1);
        row->addWidget(x);
        layout->addLayout(row);
    };
    auto *vehicleMenu = new QMenu(panel);
    vehicleMenu->addAction(QStringLiteral("Op nummer"), this, [this] { SelecteerWagen(false); });
    vehicleMenu->addAction(QStringLiteral("Op kenteken"), this, [this] { SelecteerWagen(true); });
    filterRow(QStringLiteral("Selecteer wagen"), "BtnWagen", [] {}, &TFDagplanningRouw::WisWagen, vehicleMenu);
    filterRow(QStringLiteral("Selecteer personeelslid"), "BtnPersoneelslid", &TFDagplanningRouw::SelecteerPersoneelslid,
              &TFDagplanningRouw::WisPersoneelslid);
    filterRow(QStringLiteral("Selecteer wagensoort"), "BtnWagensoort", &TFDagplanningRouw::SelecteerWagensoort,
              &TFDagplanningRouw::WisWagensoort);
    filterRow(QStringLiteral("Selecteer dossier"), "BtnDossier", &TFDagplanningRouw::SelecteerDossier,
              &TFDagplanningRouw::WisDossier);
    filterRow(QStringLiteral("Selecteer opdrachtgever"), "BtnOpdrachtgever", &TFDagplanningRouw::SelecteerOpdrachtgever,
              &TFDagplanningRouw::WisOpdrachtgever);
    BtnFilter = formButton(panel, QStringLiteral("FILTER UIT"), "BtnFilter");
    connect(BtnFilter, &QPushButton::clicked, this, &TFDagplanningRouw::FilterSubcentrale);
    layout->addWidget(BtnFilter);
    Subcentrales = new QListWidget(panel);
    Subcentrales->setObjectName(QStringLiteral("Subcentrales"));
    layout->addWidget(Subcentrales, 1);
    Startdatum = new QDateEdit(panel);
    Einddatum = new QDateEdit(panel);
    for (QDateEdit *d : {Startdatum, Einddatum}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    layout->addWidget(new QLabel(QStringLiteral("Startdatum"), panel));
    layout->addWidget(Startdatum);
    layout->addWidget(new QLabel(QStringLiteral("Einddatum"), panel));
    layout->addWidget(Einddatum);
    BtnZoeken = formButton(panel, QStringLiteral("ZOEKEN"), "BtnZoeken");
    connect(BtnZoeken, &QPushButton::clicked, this, &TFDagplanningRouw::Zoeken);
    layout->addWidget(BtnZoeken);
    Kalender = new QCalendarWidget(panel);
    connect(Kalender, &QCalendarWidget::clicked, this, &TFDagplanningRouw::chooseDay);
    layout->addWidget(Kalender);
    return panel;
}

QWidget *TFDagplanningRouw::buildPages()
{
    Pages = new QTabWidget(this);
    Info = new QLabel(Pages);
    Info->setObjectName(QStringLiteral("Info"));
    Info->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    TabInfo = new QWidget(Pages);
    auto *info = new QVBoxLayout(TabInfo);
    info->addWidget(Info, 1);
    auto *sms = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        QPushButton *b = formButton(TabInfo, QStringLiteral("SMS %1").arg(i), QStringLiteral("BtnSms%1").arg(i).toLatin1().constData());
        connect(b, &QPushButton::clicked, this, [this, i] { SmsPersoneel(i); });
        sms->addWidget(b);
    }
    sms->addStretch();
    info->addLayout(sms);
    Pages->addTab(TabInfo, QStringLiteral("Info"));
    TabRit = new QWidget(Pages);
    auto *ride = new QVBoxLayout(TabRit);
    Rit = new QLabel(TabRit);
    Rit->setObjectName(QStringLiteral("Rit"));
    ride->addWidget(Rit, 1);
    auto *maps = new QHBoxLayout;
    const auto mapButton = [&](const QString &caption, const char *name, void (TFDagplanningRouw::*slot)()) {
        QPushButton *b = formButton(TabRit, caption, name);
        connect(b, &QPushButton::clicked, this, slot);
        maps->addWidget(b);
    };
    mapButton(QStringLiteral("Zoeken ophaaladres"), "BtnOphaaladres", &TFDagplanningRouw::ZoekenOphaaladres);
    mapButton(QStringLiteral("Zoeken bestemming"), "BtnBestemming", &TFDagplanningRouw::ZoekenBestemming);
    mapButton(QStringLiteral("Reistraject tonen"), "BtnReistraject", &TFDagplanningRouw::ReistrajectTonen);
    maps->addStretch();
    ride->addLayout(maps);
    Pages->addTab(TabRit, QStringLiteral("Rit"));
    Tussenstops = new QTableWidget(0, 4, Pages);
    Tussenstops->setHorizontalHeaderLabels({QStringLiteral("Volgorde"), QStringLiteral("Straat"), QStringLiteral("Postcode"),
                                            QStringLiteral("Stad")});
    Tussenstops->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabTussenstops = Tussenstops;
    Pages->addTab(Tussenstops, QStringLiteral("Tussenstops"));
    Bijzonderheden = new QPlainTextEdit(Pages);
    Bijzonderheden->setReadOnly(true);
    TabBijzonderheden = Bijzonderheden;
    Pages->addTab(Bijzonderheden, QStringLiteral("Bijzonderheden"));
    return Pages;
}

void TFDagplanningRouw::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFDagplanningRouw::Dock() { m_docking->dock(); }

void TFDagplanningRouw::clearFilters()
{
    m_filter = {};
    m_filter.company = m_company;
    BtnFilter->setText(QStringLiteral("FILTER UIT"));
    Subcentrales->clear();
    try {
        for (const platform::LookupItem &s : platform::readLookup(
                 m_db, QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_bdr_id = :company"
                                      " and sub_actief = 1 order by sub_omschrijving, sub_id"),
                 {{QStringLiteral(":company"), m_company}})) {
            auto *item = new QListWidgetItem(s.text, Subcentrales);
            item->setData(Qt::UserRole, s.key);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDagplanningRouw::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    clearFilters();
    Kalender->setSelectedDate(QDate::currentDate());
    setDates(QDate::currentDate(), QDate::currentDate().addDays(1));
}

void TFDagplanningRouw::closeEvent(QCloseEvent *event)
{
    // The board lives on when it is closed: its refresh and its warnings go on.
    event->ignore();
    if (parentWidget()) {
        setParent(nullptr, Qt::Window);
        m_docking->BtnDock->setEnabled(true);
        m_docking->BtnUnDock->setEnabled(false);
    }
    hide();
}

bool TFDagplanningRouw::Openen()
{
    m_filter.subcentrals = tickedSubcentrals().value_or(QList<int>{});
    try {
        m_rows = boardRows(m_db, m_filter);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    fill();
    return false;
}

bool TFDagplanningRouw::Sluiten()
{
    m_rows.clear();
    fill();
    return false;
}

void TFDagplanningRouw::Actualiseren()
{
    const int current = rowInt(currentRow(), "uit_id");
    Verversen.stop();
    BtnActualiseren->setEnabled(false);
    Sluiten();
    Openen();
    if (current > 0)
        locateOrder(current);
    BtnActualiseren->setEnabled(true);
    Verversen.start();
}

void TFDagplanningRouw::fill()
{
    m_filling = true;
    Grid->setRowCount(0);
    Grid->setRowCount(int(m_rows.size()));
    const bool transport = alarmCheck() == AlarmCheck::TransportOnly;
    ShownOnce names, clients;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &row = m_rows[r];
        const QDateTime start = row.value(QStringLiteral("uiw_begintijd_uitvoering")).toDateTime();
        const bool ride = !row.value(QStringLiteral("pla_id")).isNull();
        const QStringList cells{
            start.toString(QStringLiteral("dd-MM")),
            rowText(row, "pla_status"),
            rowText(row, "wag_kenteken"),
            QString(),
            transport ? hhmm(row.value(QStringLiteral("pla_tijdstip_aanrijden"))) : QString(),
            start.toString(QStringLiteral("hh:mm")),
            rowText(row, "art_omschrijving"),
            start.addSecs(qint64(rowInt(row, "normmin")) * 60).toString(QStringLiteral("hh:mm")),
            rowText(row, "sub_omschrijving"),
            names.show(boardName(deceasedOf(row))),
            clients.show(rowText(row, "rei_bedrijfsnaam")),
            ride ? boardLocation(rowText(row, "pla_ophstraat"), rowText(row, "pla_ophnummer"), rowText(row, "pla_ophnummertoe"),
                                 rowText(row, "pla_ophpostcode"), rowText(row, "pla_ophstad"), rowText(row, "pla_oph_syn"))
                 : QString(),
            ride ? boardLocation(rowText(row, "pla_besstraat"), rowText(row, "pla_bestnummer"), rowText(row, "pla_bestnummertoe"),
                                 rowText(row, "pla_bestpostcode"), rowText(row, "pla_beststad"), rowText(row, "pla_bes_syn"))
                 : QString(),
            rowText(row, "wag_type")};
        for (int c = 0; c < cells.size(); ++c)
            Grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        colourRow(r);
    }
    if (!m_rows.isEmpty())
        Grid->setCurrentCell(0, 0);
    m_filling = false;
    showDetails();
}

void TFDagplanningRouw::colourRow(int r)
{
    const QVariantMap &row = m_rows[r];
    const shell::ConstantsRow &constants = shell::session().constants();
    const std::optional<QColor> lateBack = hexColour(constants.text(QStringLiteral("con_telaat_achtergrond")));
    const std::optional<QColor> lateText = hexColour(constants.text(QStringLiteral("con_telaat_tekst")));
    const std::optional<QColor> subColour = shell::session().settings().isOn(QStringLiteral("chkSubcentrale"))
                                                ? hexColour(rowText(row, "sub_kleur"))
                                                : std::nullopt;
    const QDateTime now = QDateTime::currentDateTime();
    const bool acknowledged = rowInt(row, "uiw_trigger") != 0;
    const auto paint = [&](int column, const QColor &back, const QColor &text) {
        QTableWidgetItem *item = Grid->item(r, column);
        item->setBackground(back);
        item->setForeground(text);
    };
    for (int c = 0; c < ColumnCount; ++c)
        paint(c, subColour.value_or((r + 1) % 2 == 1 ? QColor(Qt::white) : kCream), Qt::black);
    const auto late = [&](int column, const char *moment) {
        if (!acknowledged && lateBack && isLate(row.value(QLatin1String(moment)).toDateTime(), now))
            paint(column, *lateBack, lateText.value_or(QColor(Qt::black)));
    };
    if (alarmCheck() == AlarmCheck::TransportOnly)
        late(ColTaw, "pla_tijdstip_aanrijden");
    late(ColAanvang, "uiw_begintijd_uitvoering");
    if (isDone(row.value(QStringLiteral("uiw_begintijd_uitvoering")).toDateTime(),
               row.value(QStringLiteral("uiw_eindtijd_uitvoering")).toDateTime(), acknowledged, now))
        paint(ColAanvang, Qt::green, Qt::white);
    if (rowInt(row, "pla_tussenstops") == 1)
        paint(ColVia, Qt::blue, Qt::blue);
}

QVariantMap TFDagplanningRouw::currentRow() const
{
    const int r = Grid->currentRow();
    return r >= 0 && r < m_rows.size() ? m_rows[r] : QVariantMap{};
}

bool TFDagplanningRouw::locateOrder(int uitId)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (rowInt(m_rows[r], "uit_id") == uitId) {
            Grid->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

QString TFDagplanningRouw::cellText(int row, int column) const
{
    const QTableWidgetItem *item = Grid->item(row, column);
    return item ? item->text() : QString();
}

void TFDagplanningRouw::showDetails()
{
    const QVariantMap row = currentRow();
    QStringList info;
    if (!row.isEmpty()) {
        const Deceased d = deceasedOf(row);
        info << QStringLiteral("Naam overledene: ") + boardName(d).trimmed()
             << QStringLiteral("Meisjesnaam: ") + d.meisjesnaam << QStringLiteral("Dossier: ") + rowText(row, "uit_dossiernummer")
             << QStringLiteral("Kenteken: ") + rowText(row, "wag_kenteken");
        for (const char *column : {"uiw_toewijzing_chf", "uiw_toewijzing_chf_2", "uiw_toewijzing_chf_3"}) {
            try {
                if (const auto staff = staffMember(m_db, m_company, rowInt(row, column)))
                    info << QStringLiteral("Personeelslid: ") + staff->zoeknaam + QStringLiteral("  ") + staff->werktelefoon;
            } catch (...) {
                platform::handleException(this);
            }
        }
        static const QStringList persons{QStringLiteral("Volwassenen"), QStringLiteral("Baby"), QStringLiteral("Kind"),
                                         QStringLiteral("Foetus")};
        info << QStringLiteral("Soort persoon: ") + persons.value(rowInt(row, "uit_persoon"))
             << QStringLiteral("Handeling: ") + rowText(row, "uiw_beschrijving");
    }
    Info->setText(info.join(QLatin1Char('\n')));
    const int ride = rowInt(row, "reg_rit");
    Pages->setTabVisible(Pages->indexOf(TabRit), ride > 0);
    QList<QVariantMap> via;
    if (ride > 0) {
        Rit->setText(QStringList{QStringLiteral("Ritnummer: ") + QString::number(ride),
                                 QStringLiteral("Datum: ")
                                     + row.value(QStringLiteral("pla_datumtijd")).toDateTime().toString(QStringLiteral("dd-MM-yyyy")),
                                 QStringLiteral("Tijd: ") + hhmm(row.value(QStringLiteral("pla_datumtijd"))),
                                 QStringLiteral("Van: ") + cellText(Grid->currentRow(), ColVan),
                                 QStringLiteral("Naar: ") + cellText(Grid->currentRow(), ColNaar),
                                 rowText(row, "uit_toelichting_adres")}
                         .join(QLatin1Char('\n')));
        try {
            via = viaPoints(m_db, ride);
        } catch (...) {
            platform::handleException(this);
        }
    }
    Tussenstops->setRowCount(int(via.size()));
    for (int r = 0; r < via.size(); ++r) {
        const QStringList cells{QString::number(rowInt(via[r], "plv_volgorde")),
                                rowText(via[r], "plv_straat") + QLatin1Char(' ') + rowText(via[r], "plv_huisnummer"),
                                rowText(via[r], "plv_postcode"), rowText(via[r], "plv_stad")};
        for (int c = 0; c < cells.size(); ++c)
            Tussenstops->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    Pages->setTabVisible(Pages->indexOf(TabTussenstops), !via.isEmpty());
    Bijzonderheden->setPlainText(rowText(row, "uit_bijzonderheden"));
}

AlarmCheck TFDagplanningRouw::alarmCheck() const
{
    return shell::session().settings().value(QStringLiteral("StaatsieControle")).toInt() == 0 ? AlarmCheck::TransportOnly
                                                                                             : AlarmCheck::AllTasks;
}

std::optional<QList<int>> TFDagplanningRouw::tickedSubcentrals() const
{
    if (!m_filter.subcentralsOn)
        return std::nullopt;
    QList<int> ticked;
    for (int i = 0; i < Subcentrales->count(); ++i)
        if (Subcentrales->item(i)->checkState() == Qt::Checked)
            ticked << Subcentrales->item(i)->data(Qt::UserRole).toInt();
    return ticked;
}

// ---- filters ----------------------------------------------------------------------------------

void TFDagplanningRouw::SelecteerWagen(bool byPlate)
{
    QVariantMap chosen;
    try {
        chosen = pickFilter(this, byPlate ? QStringLiteral("Selecteer kenteken") : QStringLiteral("Selecteer wagen"),
                         filterVehicles(m_db, m_company), byPlate ? QStringLiteral("kenteken") : QStringLiteral("omschrijving"));
    } catch (...) {
        platform::handleException(this);
    }
    m_filter.wagen = chosen.value(QStringLiteral("id")).toInt();
    Actualiseren();
}

void TFDagplanningRouw::SelecteerPersoneelslid()
{
    QVariantMap chosen;
    try {
        chosen = pickFilter(this, QStringLiteral("Selecteer chauffeur"), filterStaff(m_db, m_company), QStringLiteral("zoeknaam"));
    } catch (...) {
        platform::handleException(this);
    }
    m_filter.chauffeur = chosen.value(QStringLiteral("nummer")).toInt();
    Actualiseren();
}

void TFDagplanningRouw::SelecteerWagensoort()
{
    QVariantMap chosen;
    try {
        chosen = pickFilter(this, QStringLiteral("Selecteer soort wagen"), filterVehicleKinds(m_db), QStringLiteral("soort"));
    } catch (...) {
        platform::handleException(this);
    }
    m_filter.wagensoort = chosen.value(QStringLiteral("soort")).toString();
    Actualiseren();
}

void TFDagplanningRouw::SelecteerDossier()
{
    QVariantMap chosen;
    try {
        chosen = pickFilter(this, QStringLiteral("Selecteer dossier"), filterDossiers(m_db, m_company), QStringLiteral("dossier"));
    } catch (...) {
        platform::handleException(this);
    }
    m_filter.dossier = chosen.value(QStringLiteral("dossier")).toString();
    Actualiseren();
}

void TFDagplanningRouw::SelecteerOpdrachtgever()
{
    const int chosen = invoicing::Zoeknaardebiteur(rowInt(currentRow(), "uit_opdrachtgever"));
    if (chosen < 1)
        return;
    m_filter.opdrachtgever = chosen;
    Actualiseren();
}

void TFDagplanningRouw::WisWagensoort()
{
    m_filter.wagensoort.clear();
    Actualiseren();
}

void TFDagplanningRouw::WisPersoneelslid()
{
    m_filter.chauffeur = 0;
    Actualiseren();
}

void TFDagplanningRouw::WisWagen()
{
    m_filter.wagen = 0;
    Actualiseren();
}

void TFDagplanningRouw::WisDossier()
{
    m_filter.dossier.clear();
    Actualiseren();
}

void TFDagplanningRouw::WisOpdrachtgever()
{
    m_filter.opdrachtgever = 0;
    Actualiseren();
}

void TFDagplanningRouw::FilterSubcentrale()
{
    m_filter.subcentralsOn = !m_filter.subcentralsOn;
    BtnFilter->setText(m_filter.subcentralsOn ? QStringLiteral("FILTER AAN") : QStringLiteral("FILTER UIT"));
    Actualiseren();
}

void TFDagplanningRouw::tickSubcentral(int subId, bool ticked)
{
    for (int i = 0; i < Subcentrales->count(); ++i)
        if (Subcentrales->item(i)->data(Qt::UserRole).toInt() == subId)
            Subcentrales->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TFDagplanningRouw::Zoeken()
{
    m_filter.start = Startdatum->date();
    m_filter.end = Einddatum->date();
    Actualiseren();
}

void TFDagplanningRouw::chooseDay(const QDate &day) { setDates(day, day.addDays(1)); }

void TFDagplanningRouw::setDates(const QDate &start, const QDate &end)
{
    Startdatum->setDate(start);
    Einddatum->setDate(end);
    Zoeken();
}

// ---- the warnings -----------------------------------------------------------------------------

void TFDagplanningRouw::AlarmenTimerTimer()
{
    QWidget *main = shell::host().mainWidget();
    const QAction *network = main ? main->findChild<QAction *>(QStringLiteral("actPopUp")) : nullptr;
    if ((network && !network->isChecked()) || !ControleBerichten->isChecked())
        return;
    AlarmenTimer.stop();
    try {
        const QList<DueAlarm> due = dueAlarms(m_db, m_company, alarmCheck(), tickedSubcentrals());
        QSet<int> stillDue;
        for (const DueAlarm &alarm : due) {
            stillDue.insert(alarm.uiw_id);
            // A task already warned for keeps its one notice until it is answered.
            if (m_notices.value(alarm.uiw_id))
                continue;
            const int task = alarm.uiw_id;
            auto *notice = new TFAlarmmelding(alarm, [this, task] {
                try {
                    acknowledgeAlarm(m_db, task, shell::session().userId());
                } catch (...) {
                    platform::handleException(nullptr);
                }
                Actualiseren();
            });
            m_notices.insert(task, notice);
            notice->show();
            notice->raise();
        }
        // A task acknowledged meanwhile (at another workstation too) needs no notice any more.
        for (auto it = m_notices.begin(); it != m_notices.end();) {
            if (!it.value() || !stillDue.contains(it.key())) {
                if (it.value())
                    it.value()->close();
                it = m_notices.erase(it);
            } else {
                ++it;
            }
        }
    } catch (...) {
        platform::handleException(nullptr);
    }
    AlarmenTimer.start();
}

QList<TFAlarmmelding *> TFDagplanningRouw::notices() const
{
    QList<TFAlarmmelding *> open;
    for (const QPointer<TFAlarmmelding> &n : m_notices)
        if (n)
            open << n.data();
    return open;
}

// ---- the row's actions ------------------------------------------------------------------------

void TFDagplanningRouw::Handelingen()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    const QVariantMap order = readOrder(m_db, rowInt(row, "uit_id"));
    if (order.isEmpty())
        return;
    openTasks(this, m_db, m_company, order);
    Actualiseren();
    locateOrder(rowInt(row, "uit_id"));
}

void TFDagplanningRouw::RitopdrachtBewerken()
{
    const QVariantMap row = currentRow();
    const int ride = rowInt(row, "reg_rit");
    if (ride <= 0)
        return;
    const bool waiting = rowText(row, "pla_status") == QLatin1String("W");
    const bool edit = (waiting && rowInt(row, "pla_van") == 0) || (rowInt(row, "pla_route") <= 0 && waiting);
    if (edit) {
        shell::HandOver &h = shell::session().handOver;
        h.isHistorieRit = false;
        h.OvergenomenRit = 0;
        shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("Ritaanvraag"), this, ride);
    } else {
        shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), this, ride);
    }
    Actualiseren();
}

void TFDagplanningRouw::SmsPersoneel(int which)
{
    static const char *const columns[] = {"uiw_toewijzing_chf", "uiw_toewijzing_chf_2", "uiw_toewijzing_chf_3"};
    const QVariantMap row = currentRow();
    if (row.isEmpty() || which < 1 || which > 3)
        return;
    std::optional<StaffMember> staff;
    try {
        staff = staffMember(m_db, m_company, rowInt(row, columns[which - 1]));
    } catch (...) {
        platform::handleException(this);
        return;
    }
    if (!staff || staff->werktelefoon.trimmed().isEmpty()) {
        platform::information(this, QStringLiteral("Geen telefoonnummer bekend bij deze medewerker"));
        return;
    }
    const messaging::SmsDraft draft = messaging::editSms(this, {}, staff->werktelefoon);
    const QString text = smsText(draft.text);
    if (text.isEmpty())
        return;
    messaging::VerzendenSMSViaGateway(text, draft.number);
    shell::host().LogTransactie(0, 0, 0, staff->chf_id, 81, draft.number);
}

QString TFDagplanningRouw::rideAddress(const char *side, bool withNumber) const
{
    const QVariantMap row = currentRow();
    const bool pickup = QLatin1String(side) == QLatin1String("oph");
    QStringList parts{rowText(row, pickup ? "pla_ophstraat" : "pla_besstraat")};
    if (withNumber)
        parts << rowText(row, pickup ? "pla_ophnummer" : "pla_bestnummer")
              << rowText(row, pickup ? "pla_ophpostcode" : "pla_bestpostcode");
    parts << rowText(row, pickup ? "pla_ophstad" : "pla_beststad");
    return parts.join(QLatin1Char(' '));
}

void TFDagplanningRouw::ZoekenOphaaladres()
{
    if (!shell::session().Zorvan.Online || rowInt(currentRow(), "reg_rit") <= 0)
        return;
    const QString address = rideAddress("oph", false);
    shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("Locatie van een adres"), this,
                      QStringList{QStringLiteral("Locatie ") + address.toLower(),
                                  shell::session().constants().text(QStringLiteral("con_map_center")), address});
}

void TFDagplanningRouw::ZoekenBestemming()
{
    if (!shell::session().Zorvan.Online || rowInt(currentRow(), "reg_rit") <= 0)
        return;
    const QString address = rideAddress("bes", false);
    shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("Locatie van een adres"), this,
                      QStringList{QStringLiteral("Locatie ") + address.toLower(),
                                  shell::session().constants().text(QStringLiteral("con_map_center")), address});
}

void TFDagplanningRouw::ReistrajectTonen()
{
    const QVariantMap row = currentRow();
    shell::Session &s = shell::session();
    if (!s.Zorvan.Online || rowInt(row, "reg_rit") <= 0)
        return;
    if (s.constants().integer(QStringLiteral("con_google_bing")) == 1) {
        const auto waypoint = [&row](const char *street, const char *number, const char *city) {
            return QStringList{rowText(row, street), rowText(row, number), rowText(row, city)}.join(QLatin1Char(' '));
        };
        const QString waypoints = QStringLiteral("wp.0=") + waypoint("pla_ophstraat", "pla_ophnummer", "pla_ophstad")
                                  + QStringLiteral("&wp.1=") + waypoint("pla_besstraat", "pla_bestnummer", "pla_beststad");
        shell::openWindow(shell::WindowIds::RouteOverzicht, QStringLiteral("Routebeschrijving"), this,
                          QVariantList{rowText(row, "pla_ophstraat") + QLatin1Char(' ') + rowText(row, "pla_ophnummer"),
                                       rowText(row, "pla_ophpostcode"), rowText(row, "pla_ophstad"), rowText(row, "pla_oph_land"),
                                       rowText(row, "pla_besstraat") + QLatin1Char(' ') + rowText(row, "pla_bestnummer"),
                                       rowText(row, "pla_bestpostcode"), rowText(row, "pla_beststad"),
                                       rowText(row, "pla_best_land"), true, waypoints});
        return;
    }
    const QString from = rideAddress("oph", true).toLower();
    const QString to = rideAddress("bes", true).toLower();
    shell::openWindow(shell::WindowIds::Routebeschrijving, QStringLiteral("Routebeschrijving"), this,
                      QStringList{QStringLiteral("Routebeschrijving van ") + from + QStringLiteral(" naar ") + to,
                                  s.constants().text(QStringLiteral("con_map_center")), from, to});
}

void TFDagplanningRouw::Afdrukken()
{
    using namespace platform::report;
    const BoardQuery query = boardQuery(m_filter);
    Layout l;
    l.title = QStringLiteral("Afdrukken handelingen");
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset rows{QStringLiteral("Handelingen"), query.sql, {}, {}};
    for (auto it = query.binds.cbegin(); it != query.binds.cend(); ++it) {
        const QString type = it.value().typeId() == QMetaType::QDateTime ? QStringLiteral("datetime")
                             : it.value().typeId() == QMetaType::QString ? QStringLiteral("string")
                                                                         : QStringLiteral("integer");
        rows.parameters.append({it.key().mid(1), type, it.value()});
    }
    l.datasets << rows;
    Band header;
    header.kind = BandKind::PageHeader;
    header.height = 14;
    header.elements = {textElement(0, 0, w, l.title, true),
                       textElement(0, 7, 55, QStringLiteral("Naam overledene"), true),
                       textElement(57, 7, 55, QStringLiteral("Opdrachtgever"), true),
                       textElement(114, 7, 30, QStringLiteral("Aanvang"), true),
                       textElement(146, 7, 70, QStringLiteral("Aanvangslocatie / Eindlocatie"), true),
                       textElement(218, 7, w - 218, QStringLiteral("Bijzonderheden"), true), lineElement(13, w)};
    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = 11;
    detail.dataset = rows.name;
    Element remarks = fieldElement(218, 0, w - 218, QStringLiteral("opmerkingen"));
    remarks.wrap = true;
    remarks.height = 10;
    detail.elements = {fieldElement(0, 0, 55, QStringLiteral("uit_naam")),
                       fieldElement(57, 0, 55, QStringLiteral("rei_bedrijfsnaam")),
                       fieldElement(114, 0, 30, QStringLiteral("uiw_begintijd_uitvoering"), QStringLiteral("dd-MM-yyyy HH:mm")),
                       fieldElement(146, 0, 70, QStringLiteral("aanvangslocatie")),
                       fieldElement(146, 5, 70, QStringLiteral("eindlocatie")), remarks};
    l.bands << header << detail;
    previewOrTell(this, m_db, [l] { return l; });
}

} // namespace orders::funeral
