#include "frmDagplanningWagens.h"

#include "drivermail.h"
#include "frmVoorplanningEdit.h"
#include "preplanexport.h"
#include "preplantasks.h"

#include <messaging/services.h>

#include <shell/host/windowids.h>
#include <shell/services.h>

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/report/render.h>
#include <platform/ui/formkit.h>
#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>
#include <platform/ui/wraprow.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<fleet::TFDagplanningWagens> FDagplanningWagens;

namespace fleet {

namespace {
const QString kCaption = QStringLiteral("Controle gegevens");
} // namespace

TFDagplanningWagens::TFDagplanningWagens(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : ModuleWindow(QStringLiteral(" Dagplanning wagens"), parent), m_db(db), m_company(company),
      m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("FDagplanningWagens"));
    auto *row1 = new platform::WrapRow;
    auto *row2 = new platform::WrapRow;
    const auto button = [this](QHBoxLayout *into, const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        into->addWidget(b);
        return b;
    };
    BtnInsertRecord = button(row1, QStringLiteral("Nieuw"), {}, [this] { Nieuw(); });
    BtnEditRecord = button(row1, QStringLiteral("Wijzigen"), {}, [this] { Wijzigen(); });
    BtnDeleteRecord = button(row1, QStringLiteral("Verwijder"), {}, [this] { Verwijder(); });
    BtnRecycle = button(row1, QStringLiteral("Verwijder planning"), {}, [this] { VerwijderPlanning(); });
    BtnExport = button(row1, QStringLiteral("Kopieer 1+"), {}, [this] { Kopieer(true); });
    RzToolButton1 = button(row1, QStringLiteral("Kopieer"), {}, [this] { Kopieer(false); });
    BtnRefresh = button(row1, QStringLiteral("Importeren"), {}, [this] {
        const QString path = platform::askOpenFile(this, QStringLiteral("Importeren"),
                                                   QDir(m_programFolder).filePath(QStringLiteral("Import")),
                                                   QStringLiteral("Excel 2007 bestanden (*.xls);;Excel 2010 bestanden (*.xlsx)"));
        if (!path.isEmpty())
            openWorkbook(path);
    });
    button(row1, QStringLiteral("VERVANG CHAUFFEUR"), {}, [this] { VervangChauffeur(); });
    button(row1, QStringLiteral("VERVANG WAGEN"), {}, [this] { VervangWagen(); });
    BtnRooster = button(row1, QStringLiteral("ROOSTER"), {}, [this] { Rooster(); });
    const auto dropDown = [this, row1](const QString &caption, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setText(caption);
        b->setToolTip(hint);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setMenu(new QMenu(b));
        row1->addWidget(b);
        return b;
    };
    BtnAfdrukken = dropDown(QStringLiteral("AFDRUKKEN"), {});
    ExportPlanning = button(row1, QStringLiteral("EXPORT PLANNING"),
                            QStringLiteral("Exporteren begroting van de planning naar Excel"),
                            [this] { Exporteren(); });
    EmailPlanning = dropDown(QStringLiteral("EMAIL PLANNING"), QStringLiteral("Email verzenden van de planning"));
    Taakplanner = dropDown(QStringLiteral("TAAKPLANNER"), QStringLiteral("Uitvoeren diverse taken"));
    row1->addStretch();
    for (preplan::PrintKind kind :
         {preplan::PrintKind::PerWagen, preplan::PrintKind::PerWagenPublicatie, preplan::PrintKind::PerChauffeur,
          preplan::PrintKind::TePlannenChauffeurs, preplan::PrintKind::WagensPerWeek, preplan::PrintKind::ChauffeursPerWeek,
          preplan::PrintKind::NogInTePlannen, preplan::PrintKind::VoorChauffeur})
        BtnAfdrukken->menu()->addAction(preplan::printCaption(kind), this, [this, kind] { Afdrukken(kind); });
    EmailPlanning->menu()->addAction(QStringLiteral("Overzicht planning chauffeurs zonder pauzes"), this,
                                     [this] { MailRoosters(false); });
    EmailPlanning->menu()->addAction(QStringLiteral("Overzicht planning chauffeurs met pauzes"), this,
                                     [this] { MailRoosters(true); });
    QMenu *tasks = Taakplanner->menu();
    tasks->addAction(QStringLiteral("Werktijden dagplanning aanvullen"), this, [this] { WerktijdenAanvullen(); });
    tasks->addAction(QStringLiteral("Synchroniseer uurroosters"), this, [this] { SynchroniseerUurroosters(); });
    tasks->addAction(QStringLiteral("Aanmaken tijdsverantwoordingen"), this, [this] { MaakTijdsverantwoordingen(); });

    row2->addWidget(new QLabel(QStringLiteral("Aantal dagen"), this));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setRange(1, 14);
    SpinEdit1->setValue(1);
    row2->addWidget(SpinEdit1);
    row2->addWidget(new QLabel(QStringLiteral("Tijdsblokken"), this));
    ComboBox1 = new QComboBox(this);
    for (int minutes : {5, 10, 15, 20, 30, 60})
        ComboBox1->addItem(QString::number(minutes), minutes);
    ComboBox1->setCurrentIndex(2);
    row2->addWidget(ComboBox1);
    Start = new QDateEdit(this);
    Einde = new QDateEdit(this);
    for (QDateEdit *e : {Start, Einde}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    row2->addWidget(Start);
    row2->addWidget(Einde);
    button(row2, QStringLiteral("MAANDOVERZICHT"), {}, [this] { Maandoverzicht(); });
    button(row2, QStringLiteral("KANTELEN"), {}, [this] { DBPlanner1->setTimeOnTop(!DBPlanner1->timeOnTop()); });
    Knipperen = new QCheckBox(QStringLiteral("Knipperen indien probleem"), this);
    Zieken = new QCheckBox(QStringLiteral("Zieken"), this);
    row2->addWidget(Knipperen);
    row2->addWidget(Zieken);
    const auto filterButtons = [&](const QString &caption, auto choose, auto clear) {
        button(row2, caption, {}, choose);
        button(row2, QStringLiteral("X"), {}, [this, clear] {
            clear();
            Sluiten();
            Openen();
        })->setMaximumWidth(30);
    };
    filterButtons(QStringLiteral("Selecteer wagensoort"), [this] { kiesWagensoort(); }, [this] { m_filter.wagensoort.clear(); });
    filterButtons(QStringLiteral("Selecteer personeelslid"), [this] { kiesChauffeur(); }, [this] { m_filter.chauffeur = 0; });
    filterButtons(QStringLiteral("Selecteer wagen"), [this] { kiesWagen(); }, [this] { m_filter.wagen = 0; });
    filterButtons(QStringLiteral("Selecteer subcentrale wagen"), [this] { kiesSubcentrale(); }, [this] { m_filter.sub = 0; });
    row2->addStretch();
    body()->addLayout(row1);
    body()->addLayout(row2);

    Excelvenster = new QFrame(this);
    auto *excel = new QHBoxLayout(Excelvenster);
    excel->addWidget(new QLabel(QStringLiteral("Excel bladen:"), Excelvenster));
    cb_sheet = new QComboBox(Excelvenster);
    excel->addWidget(cb_sheet, 1);
    SpeedButton7 = new QPushButton(QStringLiteral("IMPORTEREN"), Excelvenster);
    SpeedButton7->setToolTip(QStringLiteral("Gegevens inlezen en verwerken"));
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { Importeren(); });
    excel->addWidget(SpeedButton7);
    Excelvenster->hide();
    body()->addWidget(Excelvenster);

    auto *main = new QHBoxLayout;
    DBPlanner1 = new platform::PlannerView(this);
    DBPlanner1->setEditable(true);
    // The day's number after its name; the board dates its positions also while it shows one day.
    DBPlanner1->model().setDayCaptionFormat(QStringLiteral("dd"));
    DBPlanner1->model().setDayCaptionOnOneDay(true);
    main->addWidget(DBPlanner1, 1);
    auto *side = new QVBoxLayout;
    PlannerCalendar1 = new platform::PlannerCalendar(this);
    side->addWidget(PlannerCalendar1);
    Logboek = new QPlainTextEdit(this);
    Logboek->setObjectName(QStringLiteral("Logboek"));
    Logboek->setReadOnly(true);
    Logboek->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Logboek, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu;
        QAction *close = menu.addAction(QStringLiteral("Sluit logboek"));
        close->setToolTip(QStringLiteral("Logboek afsluiten"));
        if (menu.exec(Logboek->mapToGlobal(at)) == close) {
            Logboek->clear();
            Logboek->hide();
        }
    });
    Logboek->hide();
    side->addWidget(Logboek, 1);
    main->addLayout(side);
    body()->addLayout(main, 1);

    connect(PlannerCalendar1, &platform::PlannerCalendar::daySelected, this, [this] {
        if (!PlannerCalendar1->selectedDates().isEmpty())
            chooseDay(PlannerCalendar1->selectedDates().constFirst());
    });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { showBars(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { showBars(); });
    connect(DBPlanner1, &platform::PlannerView::itemEnter, this, [this](qint64 id) { setCurrent(int(id)); });
    connect(DBPlanner1, &platform::PlannerView::itemDoubleClicked, this, [this](qint64 id) {
        setCurrent(int(id));
        if (m_current == int(id))
            Wijzigen();
    });
    connect(DBPlanner1, &platform::PlannerView::itemChanged, this,
            [this](qint64 id, int, const QDateTime &start, const QDateTime &end) { moveBlock(int(id), start, end); });

    m_day = QDate::currentDate();
    PlannerCalendar1->setDate(m_day);
    setPeriod(m_day, m_day.addDays(1));
    Openen();
}

void TFDagplanningWagens::Openen()
{
    m_filter.zieken = Zieken->isChecked();
    try {
        m_rows = preplan::boardRows(m_db, m_company, m_filter, m_day);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    showBars();
}

void TFDagplanningWagens::Sluiten() { m_rows.clear(); }

void TFDagplanningWagens::UpdateHeaders()
{
    platform::planner::PlannerModel &m = DBPlanner1->model();
    m.setFirstDay(m_day);
    m.setDays(SpinEdit1->value());
    m.setDayNames({QStringLiteral("Zon"), QStringLiteral("Maa"), QStringLiteral("Din"), QStringLiteral("Woe"),
                   QStringLiteral("Don"), QStringLiteral("Vrij"), QStringLiteral("Zat")});
}

void TFDagplanningWagens::chooseDay(const QDate &day)
{
    m_day = day;
    PlannerCalendar1->setDate(day);
    setPeriod(day, day.addDays(1));
    Sluiten();
    Openen();
}

preplan::Period TFDagplanningWagens::period() const { return {Start->date(), Einde->date()}; }

void TFDagplanningWagens::setPeriod(const QDate &start, const QDate &end)
{
    Start->setDate(start);
    Einde->setDate(end);
}

void TFDagplanningWagens::showBars()
{
    UpdateHeaders();
    platform::planner::PlannerModel &m = DBPlanner1->model();
    const int block = ComboBox1->currentData().toInt();
    platform::planner::SlotSettings times;
    times.blockMinutes = block;
    times.visibleFrom = 0;
    times.visibleTo = 1440 / block;
    times.activeFrom = 8 * 60 / block;
    times.activeTo = 20 * 60 / block;
    m.setSlots(times);
    // One row per vehicle that has blocks, in the order of the board's rows.
    QList<platform::planner::Resource> resources;
    QHash<int, int> rowOf;
    for (const preplan::BoardRow &r : m_rows)
        if (!rowOf.contains(r.block.vpw_wag_id)) {
            rowOf.insert(r.block.vpw_wag_id, int(resources.size()));
            resources << platform::planner::Resource{r.block.vpw_wag_id,
                                                     r.wag_kenteken + QStringLiteral(" - ") + QString::number(r.wag_kavri)};
        }
    m.setResources(resources);
    m.clearBars();
    bool currentThere = false;
    for (const preplan::BoardRow &r : m_rows) {
        const preplan::BarLook look = preplan::barLook(r, Knipperen->isChecked());
        platform::planner::Bar bar;
        bar.id = r.block.vpw_id;
        bar.resource = rowOf.value(r.block.vpw_wag_id);
        bar.start = r.block.vpw_aanvang;
        bar.end = r.block.vpw_einde;
        bar.caption = look.caption + QStringLiteral(" ") + r.block.vpw_omschrijving;
        bar.text = r.block.vpw_toelichting;
        bar.color = look.colour;
        bar.gradient = look.captionTo;
        bar.flashing = look.flashing;
        if (look.picture > 0)
            bar.icons = {look.picture};
        bar.hint = r.block.vpw_aanvang.toString(QStringLiteral("hh:mm")) + QStringLiteral(" - ")
                   + r.block.vpw_einde.toString(QStringLiteral("hh:mm")) + QLatin1Char('\n') + r.block.vpw_toelichting;
        m.addBarAcrossDays(bar);
        currentThere = currentThere || bar.id == m_current;
    }
    if (!currentThere)
        m_current = m_rows.isEmpty() ? 0 : m_rows.constFirst().block.vpw_id;
    DBPlanner1->modelChanged();
    setCurrent(m_current);
}

void TFDagplanningWagens::setCurrent(int vpwId)
{
    m_current = 0;
    for (const preplan::BoardRow &r : m_rows)
        if (r.block.vpw_id == vpwId)
            m_current = vpwId;
    updateButtons();
}

void TFDagplanningWagens::updateButtons()
{
    int rooster = 0;
    for (const preplan::BoardRow &r : m_rows)
        if (r.block.vpw_id == m_current)
            rooster = r.block.vpw_rooster;
    BtnRooster->setEnabled(rooster > 0);
    for (QPushButton *b : {BtnDeleteRecord, BtnEditRecord, BtnExport, RzToolButton1})
        b->setEnabled(m_current > 0);
}

bool TFDagplanningWagens::guards() { return shell::host().passModuleGuards({}); }

void TFDagplanningWagens::Nieuw()
{
    if (!guards())
        return;
    TFVoorplanningEdit dialog(m_db, m_company, preplan::newBlock(m_day), this);
    FVoorplanningEdit = &dialog;
    dialog.exec();
    FVoorplanningEdit = nullptr;
    if (dialog.storedId() > 0)
        m_current = dialog.storedId();
    Sluiten();
    Openen();
}

void TFDagplanningWagens::Wijzigen()
{
    if (m_current <= 0 || !guards())
        return;
    const int id = m_current;
    std::optional<preplan::Block> block;
    try {
        block = preplan::readBlock(m_db, m_company, id);
    } catch (...) {
        platform::handleException(this);
    }
    if (block) {
        TFVoorplanningEdit dialog(m_db, m_company, *block, this);
        FVoorplanningEdit = &dialog;
        dialog.exec();
        FVoorplanningEdit = nullptr;
    }
    Sluiten();
    Openen();
    setCurrent(id);
}

void TFDagplanningWagens::Verwijder()
{
    if (m_current <= 0 || !platform::askYesNo(this, QStringLiteral("Planning wagen verwijderen?")))
        return;
    Sluiten();
    try {
        preplan::deleteBlock(m_db, m_company, m_current);
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
}

void TFDagplanningWagens::VerwijderPlanning()
{
    if (!platform::askYesNo(this, QStringLiteral("Planning tussen ") + preplan::periodText(period()) + QStringLiteral(" verwijderen?")))
        return;
    Sluiten();
    try {
        preplan::deletePeriod(m_db, m_company, period());
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
}

void TFDagplanningWagens::Kopieer(bool nextDay)
{
    if (m_current <= 0)
        return;
    const QString question = nextDay ? QStringLiteral("Wenst u de planning wagen over te nemen op volgende dag?")
                                     : QStringLiteral("Wenst u de planning wagen over te nemen op dezelfde dag?");
    if (!platform::askYesNo(this, question, QStringLiteral("Kopie maken")))
        return;
    try {
        preplan::copyBlock(m_db, m_company, m_current, nextDay);
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
}

std::optional<QVariant> TFDagplanningWagens::pickKey(const QList<platform::LookupItem> &items, const QString &prompt)
{
    QList<QPair<QString, QVariantMap>> rows;
    for (const platform::LookupItem &item : items)
        rows.append({item.text, {{QStringLiteral("key"), item.key}}});
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), prompt, rows);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.value(QStringLiteral("key"));
}

std::optional<int> TFDagplanningWagens::pick(const QList<platform::LookupItem> &items, const QString &prompt)
{
    const std::optional<QVariant> key = pickKey(items, prompt);
    return key ? std::optional(key->toInt()) : std::nullopt;
}

void TFDagplanningWagens::kiesChauffeur()
{
    m_filter.chauffeur = 0;
    if (const auto chosen = pick(shell::sessionLookup(&shell::OwnerServices::activeDrivers, "chauffeurs")(),
                                 QStringLiteral("Selecteer chauffeur")))
        m_filter.chauffeur = *chosen;
    Sluiten();
    Openen();
}

void TFDagplanningWagens::kiesWagen()
{
    m_filter.wagen = 0;
    if (const auto chosen = pick(shell::sessionLookup(&shell::OwnerServices::activeVehicles, "wagens")(),
                                 QStringLiteral("Selecteer wagen")))
        m_filter.wagen = *chosen;
    Sluiten();
    Openen();
}

void TFDagplanningWagens::kiesWagensoort()
{
    m_filter.wagensoort.clear();
    const QList<platform::LookupItem> kinds = shell::sessionLookup(&shell::OwnerServices::vehicleKinds, "wagensoorten")();
    if (const std::optional<QVariant> chosen = pickKey(kinds, QStringLiteral("Selecteer soort wagen")))
        m_filter.wagensoort = chosen->toString();
    Sluiten();
    Openen();
}

void TFDagplanningWagens::kiesSubcentrale()
{
    m_filter.sub = 0;
    if (const auto chosen = pick(shell::sessionLookup(&shell::OwnerServices::activeSubcentrals, "subcentrales")(),
                                 QStringLiteral("Selecteer subcentrale")))
        m_filter.sub = *chosen;
    Sluiten();
    Openen();
}

void TFDagplanningWagens::VervangChauffeur()
{
    if (!platform::askYesNo(this, QStringLiteral("Chauffeur vervangen tussen ") + preplan::periodText(period()) + QStringLiteral("?")))
        return;
    m_filter.chauffeur = 0;
    const QList<platform::LookupItem> drivers = shell::sessionLookup(&shell::OwnerServices::activeDrivers, "chauffeurs")();
    if (const auto from = pick(drivers, QStringLiteral("Selecteer de te vervangen chauffeur")))
        if (const auto to = pick(drivers, QStringLiteral("Selecteer de vervangchauffeur"))) {
            try {
                preplan::replaceDriver(m_db, m_company, period(), *from, *to);
            } catch (...) {
                platform::handleException(this);
            }
        }
    Sluiten();
    Openen();
}

void TFDagplanningWagens::VervangWagen()
{
    if (!platform::askYesNo(this, QStringLiteral("Wagen vervangen tussen ") + preplan::periodText(period()) + QStringLiteral("?")))
        return;
    m_filter.wagen = 0;
    const QList<platform::LookupItem> vehicles = shell::sessionLookup(&shell::OwnerServices::activeVehicles, "wagens")();
    if (const auto from = pick(vehicles, QStringLiteral("Selecteer de te vervangen wagen")))
        if (const auto to = pick(vehicles, QStringLiteral("Selecteer de vervangwagen"))) {
            try {
                preplan::replaceVehicle(m_db, m_company, period(), *from, *to);
            } catch (...) {
                platform::handleException(this);
            }
        }
    Sluiten();
    Openen();
}

void TFDagplanningWagens::Rooster()
{
    int rooster = 0;
    for (const preplan::BoardRow &r : m_rows)
        if (r.block.vpw_id == m_current)
            rooster = r.block.vpw_rooster;
    if (rooster <= 0 || !guards())
        return;
    // Value: the hour-roster entry's uur_id.
    shell::openWindow(shell::WindowIds::InvoerenRooster, QStringLiteral("Uurroosters"), this, rooster);
}

void TFDagplanningWagens::Maandoverzicht()
{
    const preplan::Period month = preplan::monthOf(m_day);
    setPeriod(month.start, month.end);
}

void TFDagplanningWagens::WerktijdenAanvullen()
{
    const QString between = preplan::periodText(period());
    if (!platform::askYesNo(this, QStringLiteral("Werktijd tussen ") + between + QStringLiteral(" aanpassen?")))
        return;
    const bool replace = platform::askYesNo(this, QStringLiteral("Werktijd tussen ") + between + QStringLiteral(" vervangen?"));
    try {
        preplan::makeWorkingTimes(m_db, m_company, m_filter, period(), replace);
    } catch (...) {
        return platform::handleException(this);
    }
    platform::information(this, QStringLiteral("Werktijden werden aangemaakt"), QStringLiteral("Afgewerkt"));
}

void TFDagplanningWagens::SynchroniseerUurroosters()
{
    if (!platform::askYesNo(this, QStringLiteral("Synchroniseren tussen ") + preplan::periodText(period()) + QStringLiteral("?")))
        return;
    try {
        preplan::syncHourRosters(m_db, m_company, m_filter, period());
    } catch (...) {
        return platform::handleException(this);
    }
    platform::information(this, QStringLiteral("Roosters werden aangemaakt"), QStringLiteral("Afgewerkt"));
}

void TFDagplanningWagens::MaakTijdsverantwoordingen()
{
    if (!platform::askYesNo(this, QStringLiteral("Tijden tussen ") + preplan::periodText(period()) + QStringLiteral(" aanmaken?")))
        return;
    try {
        preplan::makeTripSheets(m_db, m_company, m_filter, period());
    } catch (...) {
        return platform::handleException(this);
    }
    platform::information(this, QStringLiteral("Tijdsverantwoordingen werden aangemaakt"), QStringLiteral("Afgewerkt"));
    Sluiten();
    Openen();
}

QString TFDagplanningWagens::Exporteren()
{
    const QDate month = Start->date();
    platform::ExportFile file;
    try {
        file = preplan::planningExport(m_db, m_company, month.year(), month.month());
    } catch (...) {
        platform::handleException(this);
        return {};
    }
    const QString folder = QDir(m_programFolder).filePath(QStringLiteral("Export"));
    QDir().mkpath(folder);
    QString path = platform::askSaveFile(this, QStringLiteral("Voer de naam van het bestand in"), folder,
                                         QStringLiteral("Komma gescheiden (*.csv)"));
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    if (const QString failed = file.write(path); !failed.isEmpty()) {
        platform::error(this, failed);
        return {};
    }
    return path;
}

bool TFDagplanningWagens::Afdrukken(preplan::PrintKind kind)
{
    m_filter.zieken = Zieken->isChecked();
    return preplan::previewPrint(this, m_db, m_company, kind, {m_filter, period()});
}

QString TFDagplanningWagens::rosterPdfPath(int chfKavri, const QDate &start) const
{
    return QDir(m_programFolder)
        .filePath(QStringLiteral("Communicatie/Planning/PDF/Rooster_") + QString::number(chfKavri) + QLatin1Char('_')
                  + start.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf"));
}

QStringList TFDagplanningWagens::MailRoosters(bool withPauses)
{
    // Value: soort 0 (the pre-planning of a period) and the dialog's caption; the answer holds
    // verzenden, Start, Tot, ExtraBCC and the marked drivers.
    const QVariantMap picked =
        shell::openWindow(shell::WindowIds::verzendenPlanningWagens, QStringLiteral("het verzenden van de planning"), this,
                          QVariantMap{{QStringLiteral("soort"), 0},
                                      {QStringLiteral("caption"), QStringLiteral("Verzenden planning chauffeurs")}})
            .toMap();
    if (!picked.value(QStringLiteral("verzenden")).toBool())
        return {};
    messaging::ComposeRequest request;
    request.Roosters = true;
    const messaging::ComposedMail mail = messaging::composeEmail(this, request, QString());
    if (!mail.Verzenden)
        return {};
    return sendRosters(withPauses, picked, mail.subject, mail.body);
}

QStringList TFDagplanningWagens::sendRosters(bool withPauses, const QVariantMap &picked, const QString &subject,
                                             const QString &text)
{
    m_filter.zieken = Zieken->isChecked();
    const preplan::Period chosen{picked.value(QStringLiteral("Start")).toDate(), picked.value(QStringLiteral("Tot")).toDate()};
    const auto pdfFor = [&](const QVariantMap &driver) {
        preplan::PrintRequest r{m_filter, chosen};
        r.filter.chauffeur = driver.value(QStringLiteral("chd_id")).toInt();
        const QString pdf = rosterPdfPath(driver.value(QStringLiteral("chf_kavri")).toInt(), chosen.start);
        QDir().mkpath(QFileInfo(pdf).absolutePath());
        platform::report::ReportRun run(
            preplan::printLayout(m_db, withPauses ? preplan::PrintKind::WagensPerWeek : preplan::PrintKind::VoorChauffeur, r),
            m_db, preplan::printParameters(m_company, r));
        platform::report::writePdf(run, pdf);
        return pdf;
    };
    return preplan::mailPdfPerDriver(this, picked.value(QStringLiteral("drivers")).toList(), pdfFor,
                                     {subject, text, picked.value(QStringLiteral("ExtraBCC")).toString(),
                                      QStringLiteral("Rooster verzonden aan "), QStringLiteral("Rooster niet verzonden aan ")});
}

void TFDagplanningWagens::moveBlock(int vpwId, const QDateTime &start, const QDateTime &end)
{
    for (const preplan::BoardRow &r : m_rows) {
        if (r.block.vpw_id != vpwId)
            continue;
        try {
            if (const std::optional<QString> refused =
                    preplan::moveBlock(m_db, m_company, vpwId, r.block.vpw_aanvang, r.block.vpw_einde, start, end))
                platform::warning(this, *refused, kCaption);
        } catch (...) {
            platform::handleException(this);
        }
        break;
    }
    m_current = vpwId;
    Sluiten();
    Openen();
}

bool TFDagplanningWagens::openWorkbook(const QString &path)
{
    QString error;
    m_workbook = platform::readWorkbook(path, &error);
    cb_sheet->clear();
    if (!m_workbook) {
        Excelvenster->hide();
        platform::error(this, QStringLiteral("Niet mogelijk Excel te openen, zorg dat ") + path + QStringLiteral(" bestaat!")
                                  + (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
        return false;
    }
    for (const platform::Worksheet &sheet : m_workbook->sheets)
        cb_sheet->addItem(sheet.name);
    Excelvenster->show();
    return true;
}

QString TFDagplanningWagens::logPath() const
{
    // In the program folder's log folder, never wherever the process happens to stand.
    return QDir(m_programFolder).filePath(QStringLiteral("Logboeken/ImportVoorplanningWagens.log"));
}

void TFDagplanningWagens::Importeren()
{
    const platform::Worksheet *sheet = nullptr;
    if (m_workbook && cb_sheet->currentIndex() >= 0 && cb_sheet->currentIndex() < m_workbook->sheets.size())
        sheet = &m_workbook->sheets.at(cb_sheet->currentIndex());
    if (!sheet) {
        platform::information(this, QStringLiteral("Selecteer een geldig werkblad om te importeren"), kCaption);
    } else {
        try {
            const preplan::ImportResult result = preplan::importSheet(m_db, m_company, *sheet, m_day);
            if (!result.log.isEmpty()) {
                Logboek->setPlainText(result.log.join(QLatin1Char('\n')));
                Logboek->show();
            }
            if (result.refusal)
                platform::information(this, *result.refusal, kCaption);
        } catch (...) {
            platform::handleException(this);
        }
    }
    QDir().mkpath(QFileInfo(logPath()).absolutePath());
    const QString text = Logboek->toPlainText();
    platform::writeFileAtomically(logPath(), text.isEmpty() ? QByteArray() : text.toUtf8() + '\n');
    if (!Logboek->toPlainText().isEmpty())
        Logboek->appendPlainText(QStringLiteral("Klik rechtse muisknop in logboek om te sluiten"));
    Excelvenster->hide();
    Sluiten();
    Openen();
}

} // namespace fleet
