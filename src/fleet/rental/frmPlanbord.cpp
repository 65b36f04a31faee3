#include "frmPlanbord.h"

#include "rentalstore.h"
#include "rentalwindows.h"

#include <shell/services.h>

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/documentstore.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextStream>
#include <QVBoxLayout>

QPointer<fleet::TFPlanbord> FPlanbord;

namespace fleet {

TFPlanbord::TFPlanbord(platform::Db &db, int company, const QString &exportFolder, QWidget *parent)
    : ModuleWindow(QStringLiteral("Planbord"), parent), m_db(db), m_company(company), m_exportFolder(exportFolder)
{
    setObjectName(QStringLiteral("FPlanbord"));
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnWijzigen = tool(QStringLiteral("Wijzigen"), QString(), [this] { Wijzigen(); });
    BtnVerwijderen = tool(QStringLiteral("Verwijderen"), QStringLiteral("Verwijderen van deze planning"), [this] { Verwijderen(); });
    BtnAfdrukken = tool(QStringLiteral("Afdrukken"), QStringLiteral("Afdrukken verhuurbon"), [this] { Afdrukken(); });
    tool(QStringLiteral("Bewaren"), QStringLiteral("Bewaar als HTML planning"), [this] { Bewaren(); });
    tools->addWidget(new QLabel(QStringLiteral("Aantal dagen"), this));
    AantalDagen = new QSpinBox(this);
    AantalDagen->setRange(1, 14);
    AantalDagen->setValue(1);
    tools->addWidget(AantalDagen);
    tools->addWidget(new QLabel(QStringLiteral("Tijdsblokken"), this));
    Tijdsblokken = new QComboBox(this);
    for (int minutes : {5, 10, 15, 20, 30, 60})
        Tijdsblokken->addItem(QString::number(minutes), minutes);
    Tijdsblokken->setCurrentIndex(4);
    tools->addWidget(Tijdsblokken);
    tools->addStretch();
    body()->addLayout(tools);

    auto *main = new QHBoxLayout;
    planner = new platform::PlannerView(this);
    planner->setEditable(true);
    // The board dates its positions in full, also while it shows the one day.
    planner->model().setDayCaptionFormat(QStringLiteral("dd/MM/yyyy"));
    planner->model().setDayCaptionOnOneDay(true);
    main->addWidget(planner, 1);
    auto *side = new QVBoxLayout;
    calendar = new platform::PlannerCalendar(this);
    side->addWidget(calendar);
    Details = new QLabel(this);
    Details->setObjectName(QStringLiteral("Details"));
    Details->setWordWrap(true);
    Details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    side->addWidget(Details, 1);
    main->addLayout(side);
    body()->addLayout(main, 1);

    connect(calendar, &platform::PlannerCalendar::daySelected, this, [this] {
        if (!calendar->selectedDates().isEmpty())
            chooseDay(calendar->selectedDates().constFirst());
    });
    connect(AantalDagen, &QSpinBox::valueChanged, this, [this] { showBars(); });
    connect(Tijdsblokken, &QComboBox::currentIndexChanged, this, [this] { showBars(); });
    connect(planner, &platform::PlannerView::itemEnter, this, [this](qint64 id) { setCurrent(int(id)); });
    connect(planner, &platform::PlannerView::itemDoubleClicked, this, [this](qint64 id) {
        setCurrent(int(id));
        Wijzigen();
    });
    // A contract keeps its vehicle: a drag changes its period only.
    connect(planner, &platform::PlannerView::itemChanged, this,
            [this](qint64 id, int, const QDateTime &start, const QDateTime &end) { moveContract(int(id), start, end); });
    m_day = QDate::currentDate();
    calendar->setDate(m_day);
    Openen();
}

void TFPlanbord::Openen()
{
    try {
        m_rows = boardContracts(m_db, m_company, m_day);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    showBars();
}

void TFPlanbord::Sluiten() { m_rows.clear(); }

void TFPlanbord::chooseDay(const QDate &day)
{
    m_day = day;
    calendar->setDate(day);
    Sluiten();
    Openen();
}

void TFPlanbord::showBars()
{
    platform::planner::PlannerModel &m = planner->model();
    m.setFirstDay(m_day);
    m.setDays(AantalDagen->value());
    m.setResources({{QVariant(0), QString()}});
    const int block = Tijdsblokken->currentData().toInt();
    platform::planner::SlotSettings times;
    times.blockMinutes = block;
    times.visibleFrom = 0;
    times.visibleTo = 1440 / block;
    times.activeFrom = 7 * 60 / block;
    times.activeTo = 19 * 60 / block;
    m.setSlots(times);
    m.clearBars();
    bool currentThere = false;
    for (const QVariantMap &r : m_rows) {
        platform::planner::Bar bar;
        bar.id = r.value(QStringLiteral("res_id")).toLongLong();
        bar.start = r.value(QStringLiteral("res_start")).toDateTime();
        bar.end = r.value(QStringLiteral("res_einddatum")).toDateTime();
        bar.caption = r.value(QStringLiteral("res_opmerking")).toString();
        bar.text = r.value(QStringLiteral("res_toelichting")).toString();
        m.addBar(bar);
        currentThere = currentThere || bar.id == m_current;
    }
    if (!currentThere)
        m_current = m_rows.isEmpty() ? 0 : m_rows.constFirst().value(QStringLiteral("res_id")).toInt();
    planner->modelChanged();
    setCurrent(m_current);
}

void TFPlanbord::setCurrent(int resId)
{
    m_current = 0;
    Details->clear();
    for (const QVariantMap &r : m_rows) {
        if (r.value(QStringLiteral("res_id")).toInt() != resId)
            continue;
        m_current = resId;
        const QString moment = QStringLiteral("dd-MM-yyyy HH:mm");
        Details->setText(QStringLiteral("Aanvang: %1\nEinde: %2\nOpmerking: %3\nChauffeur: %4\n%5")
                             .arg(r.value(QStringLiteral("res_start")).toDateTime().toString(moment),
                                  r.value(QStringLiteral("res_einddatum")).toDateTime().toString(moment),
                                  r.value(QStringLiteral("res_opmerking")).toString(),
                                  r.value(QStringLiteral("res_naam_chauffeur")).toString(),
                                  r.value(QStringLiteral("res_toelichting")).toString()));
    }
    updateButtons();
}

void TFPlanbord::updateButtons()
{
    for (QPushButton *b : {BtnWijzigen, BtnVerwijderen, BtnAfdrukken})
        b->setEnabled(m_current > 0);
}

void TFPlanbord::moveContract(int resId, const QDateTime &start, const QDateTime &end)
{
    try {
        if (const std::optional<QString> refused = moveContractPeriod(m_db, m_company, resId, start, end))
            platform::warning(this, *refused, rentaltext::kCheckCaption);
    } catch (...) {
        platform::handleException(this);
    }
    m_current = resId;
    Sluiten();
    Openen();
}

void TFPlanbord::Wijzigen()
{
    if (m_current <= 0 || !shell::host().passModuleGuards({}))
        return;
    openRentalContract(this, m_current);
    Sluiten();
    Openen();
}

void TFPlanbord::Verwijderen()
{
    if (m_current <= 0 || !platform::askYesNo(this, QStringLiteral("Planningonderdeel verwijderen?")))
        return;
    try {
        deleteBoardContract(m_db, m_company, m_current);
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
}

void TFPlanbord::Afdrukken()
{
    if (m_current <= 0)
        return;
    try {
        const QString layout = m_db.scalar(QStringLiteral("select bdr_verhuur_layout from bedrijven where bdr_id = :c"),
                                           {{QStringLiteral(":c"), m_company}})
                                   .toString()
                                   .trimmed();
        if (layout.isEmpty() || !QFile::exists(layout)) {
            platform::information(this, rentaltext::kGeenLayout, rentaltext::kFileCaption);
            return;
        }
        int number = 0;
        for (const QVariantMap &r : m_rows)
            if (r.value(QStringLiteral("res_id")).toInt() == m_current)
                number = r.value(QStringLiteral("opd_opdracht")).toInt();
        shell::ReportFields &f = shell::host().reportFields();
        f.rap_order_vanaf = f.rap_order_tm = number;
        f.rap_type = shell::TZorvanRapport::Orders;
        shell::host().DoShowInvoice(layout);
    } catch (...) {
        platform::handleException(this);
    }
}

QString TFPlanbord::Bewaren()
{
    // Written in the export folder of the program, never wherever the process happens to stand.
    QDir().mkpath(m_exportFolder);
    const QString path = QDir(m_exportFolder).filePath(QStringLiteral("planning.htm"));
    QString page;
    QTextStream out(&page);
    out << "<html><head><meta charset=\"utf-8\"><title>Planbord</title></head><body>\n<h1>Planbord "
        << m_day.toString(QStringLiteral("dd/MM/yyyy")).toHtmlEscaped() << "</h1>\n<table border=\"1\">\n"
        << "<tr><th>Aanvang</th><th>Einde</th><th>Opmerking</th><th>Chauffeur</th><th>Omschrijving</th></tr>\n";
    for (const QVariantMap &r : m_rows)
        out << "<tr><td>" << r.value(QStringLiteral("res_start")).toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"))
            << "</td><td>" << r.value(QStringLiteral("res_einddatum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"))
            << "</td><td>" << r.value(QStringLiteral("res_opmerking")).toString().toHtmlEscaped() << "</td><td>"
            << r.value(QStringLiteral("res_naam_chauffeur")).toString().toHtmlEscaped() << "</td><td>"
            << r.value(QStringLiteral("res_toelichting")).toString().toHtmlEscaped() << "</td></tr>\n";
    out << "</table></body></html>\n";
    out.flush();
    if (const QString failure = platform::writeFileAtomically(path, page.toUtf8()); !failure.isEmpty()) {
        platform::warning(this, failure, QStringLiteral("Foutmelding"));
        return {};
    }
    platform::openDocument(path);
    return path;
}

} // namespace fleet
