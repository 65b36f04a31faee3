// The vehicle form's pages beyond the vehicle row: the terminal's commands and the link
// portal, the documents, the departure address and last position, the trip sheets, the
// workshop's jobs, the rental timeline, the reports and the dialogs opened from the form.
#include "frmBCTActiviteiten.h"
#include "frmWagens.h"
#include "rental/rentalstore.h"
#include "vehicleactions.h"
#include "workshop/workshop.h"
#include "workshop/workshopreports.h"

#include <messaging/services.h>
#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/procedures.h>
#include <platform/prompts.h>
#include <platform/ui/frmDocumentsPanel.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>
#include <platform/mailtext.h>

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fleet {

namespace {

QTableWidget *vehicleGrid(QWidget *parent, const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    platform::keepColumnTitlesWhole(grid->horizontalHeader());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

QString moment(const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")); }
QString amount(const QVariant &v) { return platform::Decimal::fromVariant(v).toString(2, u','); }

// Double clicks on an editor run a handler.
class DoubleClick final : public QObject {
public:
    DoubleClick(QWidget *editor, std::function<void()> handler) : QObject(editor), m_handler(std::move(handler))
    {
        editor->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

constexpr int kVehicleDocuments = 1;

} // namespace

void TFWagens::addFleetPages()
{
    const auto button = [this](QLayout *into, const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        into->addWidget(b);
        return b;
    };
    const auto pageAt = [this](const QString &caption) -> QFormLayout * {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == caption)
                if (auto *scroll = qobject_cast<QScrollArea *>(pages->widget(i)))
                    return qobject_cast<QFormLayout *>(scroll->widget()->layout());
        return nullptr;
    };

    // The terminal's commands.
    if (QFormLayout *comm = pageAt(QStringLiteral("Datacommunicatie"))) {
        comm->addRow(new QLabel(QStringLiteral("Voor verzenden via email plaats emailadres in het IMEI nummer"), this));
        comm->addRow(new QLabel(QStringLiteral("Voor koppeling via soap server plaats webservice code of terminalcode in het IMEI nummer"), this));
        auto *row = new QHBoxLayout;
        for (const TerminalCommand &c : terminalCommands())
            button(row, QLatin1String(c.button), QLatin1String(c.hint), [this, a = c.action] { TerminalCommando(a); });
        comm->addRow(row);
    }

    // The link portal.
    auto *link = new QWidget(pages);
    auto *lf = new QFormLayout(link);
    lf->addRow(new QLabel(QStringLiteral("Kavri Zorvan Link gegevens"), link));
    QWidget *code = addField(platform::field(platform::FieldSpec::Text, "wag_zorvanlink", "Kavri Zorvan Link code", 100), lf);
    code->setToolTip(QStringLiteral("Voer de Kavri Zorvan Link code in"));
    auto *linkButtons = new QHBoxLayout;
    button(linkButtons, QStringLiteral("?"), QStringLiteral("Zoeken naar Kavri Zorvan Link account"), [this] { ZoekenLinkCode(); });
    button(linkButtons, QStringLiteral("Update sleutel"), QStringLiteral("Update sleutel"), [this] { ZorvanBerichtClick(); });
    button(linkButtons, QStringLiteral("X"), QStringLiteral("Verwijderen"), [this] { VerwijderenLinkCode(); });
    button(linkButtons, QStringLiteral("Toon locatie"), QString(), [this] { ToonLocatie(); });
    lf->addRow(linkButtons);
    pages->addTab(link, QStringLiteral("ZRL"));

    // The departure address's look-ups.
    if (QFormLayout *departure = pageAt(QStringLiteral("Vertrekplaats"))) {
        addField(platform::lookupField(QStringLiteral("wag_subcentrale"), QStringLiteral("Subcentrale"),
                                       shell::sessionLookup(&shell::OwnerServices::subcentrals, "subcentrales")),
                 departure)
            ->setToolTip(QStringLiteral("Selecteer de subcentrale (optioneel)"));
        auto *row = new QHBoxLayout;
        button(row, QStringLiteral("Postcode"), QStringLiteral("Opzoeken via postcode / huisnummer combinatie"), [this] { PostcodeZoeken(); });
        button(row, QStringLiteral("?"), QStringLiteral("Zoeken naar adres"), [this] { AdresZoeken(); });
        button(row, QStringLiteral("Zoeken adres"), QString(), [this] { ToonLocatie(); });
        departure->addRow(row);
        if (QWidget *street = editor(QStringLiteral("wag_vertrekstraat"))) {
            street->setToolTip(QStringLiteral("Voer de straatnaam in  (dubbelklik voor zoekvenster)"));
            new DoubleClick(street, [this] { StraatZoeken(true); });
        }
        if (QWidget *city = editor(QStringLiteral("wag_vertrekstad")))
            new DoubleClick(city, [this] { StraatZoeken(false); });
        readAlso({QStringLiteral("wag_latitude"), QStringLiteral("wag_longitude"), QStringLiteral("wag_locatie2"),
                  QStringLiteral("wag_locatie3")});
    }
    if (QFormLayout *rdw = pageAt(QStringLiteral("RDW"))) {
        // The register is an outside service: its button is there only while the program is online.
        RDWUpdate = new QPushButton(QStringLiteral("UPDATE VIA RDW REGISTER"), this);
        RDWUpdate->setToolTip(QStringLiteral("Gegegevens optimaliseren via RDW register"));
        RDWUpdate->setVisible(shell::session().Zorvan.Online);
        connect(RDWUpdate, &QPushButton::clicked, this, &TFWagens::RdwRegister);
        rdw->addRow(RDWUpdate);
    }

    // The documents.
    auto *docs = new QWidget(pages);
    auto *dl = new QVBoxLayout(docs);
    Documenten = new platform::DocumentsPanel(personnel::documentStore(m_db, m_context.company, kVehicleDocuments), docs);
    dl->addWidget(Documenten, 1);
    auto *docButtons = new QHBoxLayout;
    auto *scan = button(docButtons, QStringLiteral("SCAN"), QString(), [this] { ScanDocument(); });
    auto *mail = button(docButtons, QStringLiteral("EMAIL"), QStringLiteral("Verzend document per email"), [this] { EmailDocument(); });
    docButtons->addStretch();
    dl->addLayout(docButtons);
    DocumentPreview = new QLabel(docs);
    DocumentPreview->setObjectName(QStringLiteral("DocumentPreview"));
    DocumentPreview->hide();
    dl->addWidget(DocumentPreview);
    connect(Documenten->grid, &QTableWidget::currentCellChanged, this, [this, scan, mail](int row) {
        const bool current = row >= 0 && row < Documenten->records().size();
        scan->setEnabled(current);
        mail->setEnabled(current);
        Documenten->BtnBekijken->setEnabled(current);
        DocumentPreview->hide();
        const QString file = current ? Documenten->records().at(row).location : QString();
        if (QFileInfo::exists(file) && QFileInfo(file).suffix().toLower() == QLatin1String("jpg")) {
            DocumentPreview->setPixmap(QPixmap(file).scaledToWidth(320));
            DocumentPreview->show();
        }
    });
    pages->addTab(docs, QStringLiteral("Documenten"));

    // The trip sheets.
    auto *sheets = new QWidget(pages);
    auto *sl = new QVBoxLayout(sheets);
    RitstaatTabs = new YearMonthTabs(2008, sheets);
    connect(RitstaatTabs, &YearMonthTabs::changed, this, &TFWagens::formateerRitstaatSQL);
    sl->addWidget(RitstaatTabs);
    Ritstaten = vehicleGrid(sheets, {QStringLiteral("Ritstaat"), QStringLiteral("Status"), QStringLiteral("Aanvang"),
                                     QStringLiteral("Einde"), QStringLiteral("Gewerkt"), QStringLiteral("Pauze"),
                                     QStringLiteral("Wagen"), QStringLiteral("Ritten"), QStringLiteral("Loos"),
                                     QStringLiteral("Kilometers"), QStringLiteral("Loos"), QStringLiteral("Totaal"),
                                     QStringLiteral("Op rekening"), QStringLiteral("Contant"), QStringLiteral("Afgedragen"),
                                     QStringLiteral("Verschil"), QStringLiteral("Wagen omschrijving"), QStringLiteral("Referentie")});
    Ritstaten->setToolTip(QStringLiteral("Klik 2 maal voor details van de ritstaat"));
    connect(Ritstaten, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        const int sheet = m_sheets.value(row).value(QStringLiteral("lsn_id")).toInt();
        if (sheet <= 0)
            return;
        shell::ReportFields &f = shell::host().reportFields();
        f.rap_lsn_vanaf = f.rap_lsn_tm = sheet;
        f.rap_type = shell::TZorvanRapport::Ritstaten;
        shell::host().DoShowInvoice(QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten/ZorvanRitstaatVoorbeeld.qr3")));
    });
    sl->addWidget(Ritstaten, 1);
    pages->addTab(sheets, QStringLiteral("Ritstaten"));

    // The workshop's jobs.
    auto *garage = new QWidget(pages);
    auto *gl = new QVBoxLayout(garage);
    Garage = vehicleGrid(garage, {QStringLiteral("Status"), QStringLiteral("Datum"), QStringLiteral("Wagen"),
                                  QStringLiteral("Kilometers"), QStringLiteral("Omschrijving"), QStringLiteral("Uitvoerder"),
                                  QStringLiteral("Afmelding")});
    gl->addWidget(Garage, 1);
    pages->addTab(garage, QStringLiteral("Garage"));

    // The rental timeline on the rental page, under the rental's kilometres.
    if (QFormLayout *rental = pageAt(QStringLiteral("Verhuur"))) {
        auto *timeline = new QWidget(this);
        auto *tl = new QGridLayout(timeline);
        tl->setContentsMargins(0, 0, 0, 0);
        Verhuurrooster = new platform::PlannerView(timeline);
        Verhuurrooster->setTitle(QStringLiteral(" Verhuurrooster"));
        Verhuurrooster->model().setDayCaptionFormat(QStringLiteral("dd/MM/yyyy"));
        Verhuurrooster->setMinimumHeight(240);
        connect(Verhuurrooster, &platform::PlannerView::itemDoubleClicked, this, &TFWagens::rentalItemOpened);
        auto *navigation = new QHBoxLayout;
        button(navigation, QStringLiteral("<"), QStringLiteral("Vorige periode"), [this] { showRentalDay(m_rentalDay.addDays(-14)); });
        button(navigation, QStringLiteral(">"), QStringLiteral("Volgende periode"), [this] { showRentalDay(m_rentalDay.addDays(14)); });
        navigation->addWidget(new QLabel(QStringLiteral("Tijdsblokken"), timeline));
        Tijdsblokken = new QComboBox(timeline);
        Tijdsblokken->setObjectName(QStringLiteral("Tijdsblokken"));
        for (int minutes : {5, 10, 15, 20, 30, 60})
            Tijdsblokken->addItem(QString::number(minutes), minutes);
        Tijdsblokken->setCurrentIndex(4);
        connect(Tijdsblokken, &QComboBox::currentIndexChanged, this, &TFWagens::UpdateHeaders);
        navigation->addWidget(Tijdsblokken);
        navigation->addStretch();
        VerhuurKalender = new platform::PlannerCalendar(timeline);
        VerhuurKalender->setDate(m_rentalDay);
        connect(VerhuurKalender, &platform::PlannerCalendar::daySelected, this, [this] {
            if (!VerhuurKalender->selectedDates().isEmpty())
                showRentalDay(VerhuurKalender->selectedDates().constFirst());
        });
        tl->addLayout(navigation, 0, 0);
        tl->addWidget(Verhuurrooster, 1, 0);
        tl->addWidget(VerhuurKalender, 1, 1, Qt::AlignTop);
        tl->setColumnStretch(0, 1);
        rental->addRow(timeline);
    }

    // The reports and the dialogs.
    auto *reports = new QHBoxLayout;
    button(reports, QStringLiteral("Ritstaten"), QStringLiteral("Overzicht ritstaten per wagen"), [this] { RitstatenRapport(); });
    button(reports, QStringLiteral("TX rapport"), QStringLiteral("Afdrukken TX rapport wagens"), [this] { TxRapport(); });
    auto *norms = button(reports, QStringLiteral("Rapporten"), QStringLiteral("Rapporten groepsvervoer"), [] {});
    auto *normMenu = new QMenu(norms);
    normMenu->addAction(QStringLiteral("Normtijden planning routes huidige wagen"), this, [this] { NormtijdenRapport(0); });
    normMenu->addAction(QStringLiteral("Normtijden planning routes alle wagens"), this, [this] { NormtijdenRapport(1); });
    normMenu->addAction(QStringLiteral("Normtijden planning routes alle wagens per subcentrale"), this, [this] { NormtijdenRapport(2); });
    norms->setMenu(normMenu);
    auto *actions = button(reports, QStringLiteral("Acties"), QStringLiteral("Uitvoeren van acties"), [] {});
    auto *actionMenu = new QMenu(actions);
    actionMenu->addAction(QStringLiteral("Kilometerstanden verhuur bijwerken"), this, [this] { KilometersVerhuurBijwerken(); });
    actions->setMenu(actionMenu);
    BtnWerkbon = button(reports, QStringLiteral("Werkbon"), QStringLiteral("Afdrukken van de werkbon"), [this] { WerkbonClick(); });
    BtnWerkbon->setEnabled(false);
    // The work order of the job that is current.
    connect(Garage, &QTableWidget::currentCellChanged, this,
            [this](int row) { BtnWerkbon->setEnabled(row >= 0 && row < m_jobs.size()); });
    button(reports, QStringLiteral("RUD+"), QStringLiteral("Detail informatie RUD"), [this] { RudPlusClick(); });
    reports->addStretch();
    sideLayout()->addLayout(reports);
}

void TFWagens::showVehicleDetails()
{
    const int wag = currentVehicle();
    if (Documenten)
        Documenten->setRecord(wag);
    formateerRitstaatSQL();
    m_jobs.clear();
    try {
        if (wag > 0)
            m_jobs = vehicleMaintenanceJobs(m_db, m_context.company, wag);
    } catch (...) {
        platform::handleException(this);
    }
    Garage->setRowCount(int(m_jobs.size()));
    for (int r = 0; r < m_jobs.size(); ++r) {
        const QVariantMap &j = m_jobs[r];
        const QStringList texts{j.value(QStringLiteral("opw_afgemeld")).toInt() == 1 ? QStringLiteral("Afgemeld") : QStringLiteral("Openstaand"),
                                moment(j.value(QStringLiteral("opw_datum_taak"))), j.value(QStringLiteral("wag_zoeker")).toString(),
                                platform::Decimal::fromVariant(j.value(QStringLiteral("opw_kilometers"))).toString(0),
                                j.value(QStringLiteral("ond_omschrijving")).toString(), j.value(QStringLiteral("chf_zoeknaam")).toString(),
                                moment(j.value(QStringLiteral("opw_datum_afgemeld")))};
        for (int c = 0; c < texts.size(); ++c)
            Garage->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    if (!m_jobs.isEmpty())
        Garage->setCurrentCell(0, 0);
    BtnWerkbon->setEnabled(!m_jobs.isEmpty());
    UpdateHeaders();
}

void TFWagens::formateerRitstaatSQL()
{
    if (!Ritstaten)
        return;
    m_sheets.clear();
    try {
        if (currentVehicle() > 0)
            m_sheets = vehicleTripSheets(m_db, m_context.company, currentVehicle(), RitstaatTabs->year(), RitstaatTabs->month());
    } catch (...) {
        platform::handleException(this);
    }
    Ritstaten->setRowCount(int(m_sheets.size()));
    for (int r = 0; r < m_sheets.size(); ++r) {
        const QVariantMap &s = m_sheets[r];
        const auto v = [&s](const char *column) { return s.value(QLatin1String(column)); };
        const QStringList texts{v("lsn_id").toString(), tripSheetStatus(v("lsn_status").toInt()),
                                moment(v("lsn_aanvang")), moment(v("lsn_einde")),
                                v("lsn_gewerkt").toDateTime().toString(QStringLiteral("HH:mm")), v("lsn_pauze").toString(),
                                v("wag_kavri").toString(), v("lsn_ritten").toString(), v("lsn_loos").toString(),
                                amount(v("lsn_kilometers")), amount(v("lsn_km_loos")), amount(v("lsn_bedrag_totaal")),
                                amount(v("lsn_bedrag_rc")), amount(v("lsn_bedrag_contant")), amount(v("lsn_bedrag_afgedragen")),
                                amount(v("lsn_bedrag_verschil")), v("wag_zoeker").toString(), v("lsn_omschrijving").toString()};
        for (int c = 0; c < texts.size(); ++c)
            Ritstaten->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
}

void TFWagens::UpdateHeaders()
{
    if (!Verhuurrooster)
        return;
    platform::planner::PlannerModel &m = Verhuurrooster->model();
    m.setFirstDay(m_rentalDay);
    m.setDays(14);
    m.setResources({{currentVehicle(), QString()}});   // the form's own vehicle: its days head the rows
    const int block = Tijdsblokken ? Tijdsblokken->currentData().toInt() : 30;
    platform::planner::SlotSettings times;
    times.blockMinutes = block;
    times.visibleFrom = 0;
    times.visibleTo = 1440 / block;
    times.activeFrom = 7 * 60 / block;
    times.activeTo = 19 * 60 / block;
    m.setSlots(times);
    m.clearBars();
    try {
        if (currentVehicle() > 0)
            for (const QVariantMap &r : vehicleRentals(m_db, m_context.company, currentVehicle())) {
                platform::planner::Bar bar;
                bar.id = r.value(QStringLiteral("res_id")).toLongLong();
                bar.start = r.value(QStringLiteral("res_start")).toDateTime();
                bar.end = r.value(QStringLiteral("res_einddatum")).toDateTime();
                bar.caption = r.value(QStringLiteral("res_naam_chauffeur")).toString();
                bar.text = bar.caption;
                m.addBarAcrossDays(bar);
            }
    } catch (...) {
        platform::handleException(this);
    }
    Verhuurrooster->modelChanged();
}

void TFWagens::showRentalDay(const QDate &day)
{
    m_rentalDay = day;
    if (VerhuurKalender)
        VerhuurKalender->setDate(day);
    UpdateHeaders();
}

void TFWagens::rentalItemOpened(qint64 resId)
{
    try {
        const QString layout = m_db.scalar(QStringLiteral("select bdr_verhuur_layout from bedrijven where bdr_id = :c"),
                                           {{QStringLiteral(":c"), m_context.company}})
                                   .toString()
                                   .trimmed();
        if (layout.isEmpty() || !QFileInfo::exists(layout)) {
            platform::information(this, QStringLiteral("Standaard layout verhuurbonnen niet gevonden (bedrijven)"),
                                  QStringLiteral("Controle bestand"));
            return;
        }
        const int number = m_db.scalar(QStringLiteral("select o.opd_opdracht from reserveringen r inner join opdrachten o"
                                                      " on o.opd_id = r.res_order_id where r.res_id = :r and r.res_bdr_id = :c"),
                                       {{QStringLiteral(":r"), resId}, {QStringLiteral(":c"), m_context.company}})
                               .toInt();
        shell::ReportFields &f = shell::host().reportFields();
        f.rap_order_vanaf = f.rap_order_tm = number;
        f.rap_type = shell::TZorvanRapport::Orders;
        shell::host().DoShowInvoice(layout);
    } catch (...) {
        platform::handleException(this);
    }
}

bool TFWagens::TerminalCommando(int action)
{
    const int wag = currentVehicle();
    if (wag <= 0 || value(QStringLiteral("wag_dat_id")).toInt() != kRemoteTerminalKind)
        return false;
    for (const TerminalCommand &c : terminalCommands())
        if (c.action == action && !platform::askYesNo(this, QLatin1String(c.question), QStringLiteral("Bevestiging")))
            return false;
    try {
        return queueTerminalCommand(m_db, m_context.company, wag, action);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
}

namespace {
// The link code was taken by another workstation between the list and the save.
struct LinkCodeTaken {};
} // namespace

QVariant TFWagens::storeRow(const QVariantMap &row, const QVariant &key)
{
    if (!m_linkCodeChange || !key.isValid())
        return MaintenanceForm::storeRow(row, key);
    // The code's row and the vehicle change together, or neither does.
    platform::Transaction tx(m_db);
    if (m_linkCodeChange->isEmpty())
        releaseVehicleLinkCode(m_db, m_context.company, key.toInt());
    else if (!claimVehicleLinkCode(m_db, key.toInt(), m_linkCodeChange->toInt()))
        throw LinkCodeTaken{};
    const QVariant stored = MaintenanceForm::storeRow(row, key);
    if (stored.isValid())
        tx.commit();
    return stored;
}

bool TFWagens::postLinkCode(const QString &code)
{
    const QVariant before = value(QStringLiteral("wag_zorvanlink"));
    // The vehicle goes into edit with the code beside what the user typed and did not save yet.
    setValue(QStringLiteral("wag_zorvanlink"), code);
    markEdited();
    m_linkCodeChange = code;
    bool posted = false;
    try {
        posted = post();
    } catch (const LinkCodeTaken &) {
        platform::warning(this, QStringLiteral("Deze Kavri Zorvan Link code is intussen in gebruik"), QStringLiteral("Kavri Zorvan Link"));
    } catch (...) {
        platform::handleException(this);
    }
    m_linkCodeChange.reset();
    // A vehicle that was not stored keeps its old code, so a later save never stores a code
    // whose row it does not own; the rest of what was typed stays.
    if (!posted)
        setValue(QStringLiteral("wag_zorvanlink"), before);
    return posted;
}

void TFWagens::ZoekenLinkCode()
{
    if (currentVehicle() <= 0 || isInserting())
        return;
    QList<QPair<QString, QVariantMap>> rows;
    try {
        for (const auto &[code, name] : freeVehicleLinkCodes(m_db))
            rows.append({QString::number(code) + QStringLiteral("  -  ") + name, {{QStringLiteral("code"), code}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QStringLiteral("Zoek Kavri Zorvan Link code"), rows);
    if (chosen.isEmpty()
        || !platform::askYesNo(this, QStringLiteral("Aanpassen van de Kavri Zorvan Link code?"), QStringLiteral("Kavri Zorvan Link")))
        return;
    postLinkCode(QString::number(chosen.value(QStringLiteral("code")).toInt()));
}

void TFWagens::ZorvanBerichtClick()
{
    if (currentVehicle() <= 0 || !platform::askYesNo(this, QStringLiteral("Kavri Zorvan Link code aanpassen?"), QStringLiteral("Kavri Zorvan Link")))
        return;
    try {
        if (!updateVehicleLinkKey(m_db, m_context.company, currentVehicle()))
            platform::warning(this, QStringLiteral("Deze Kavri Zorvan Link code is intussen in gebruik"), QStringLiteral("Kavri Zorvan Link"));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFWagens::VerwijderenLinkCode()
{
    if (currentVehicle() <= 0 || isInserting()
        || !platform::askYesNo(this, QStringLiteral("Kavri Zorvan Link code verwijderen?"), QStringLiteral("Kavri Zorvan Link")))
        return;
    postLinkCode(QString());
}

void TFWagens::ScanDocument()
{
    const int at = Documenten->grid->currentRow();
    const int wag = currentVehicle();
    if (at < 0 || at >= Documenten->records().size() || wag <= 0)
        return;
    platform::DocumentRecord doc = Documenten->records().at(at);
    QString folder = shell::session().constants().text(QStringLiteral("con_scan_map")).trimmed();
    if (folder.isEmpty())
        folder = QDir(shell::session().programFolder()).filePath(QStringLiteral("Scanner"));
    QDir(folder).mkpath(QStringLiteral("wag"));
    const QString file = QDir(folder).filePath(QStringLiteral("wag/wag_%1_scan_%2").arg(wag).arg(doc.id));
    const QVariantMap answer = shell::openWindow(shell::WindowIds::ZorvanScanner, QStringLiteral("Scanner"), this,
                                                 QVariantMap{{QStringLiteral("bestandsnaam"), file},
                                                             {QStringLiteral("extension"), QStringLiteral(".jpg")}})
                                   .toMap();
    if (!answer.value(QStringLiteral("isbewaard")).toBool())
        return;
    doc.location = answer.value(QStringLiteral("bestandsnaam")).toString();
    try {
        personnel::documentStore(m_db, m_context.company, kVehicleDocuments).store(wag, doc);
    } catch (...) {
        platform::handleException(this);
    }
    Documenten->setRecord(wag);
}

void TFWagens::EmailDocument()
{
    const int at = Documenten->grid->currentRow();
    if (at < 0 || at >= Documenten->records().size())
        return;
    const platform::DocumentRecord &doc = Documenten->records().at(at);
    try {
        QSqlQuery company = m_db.exec(QStringLiteral("select bdr_telefoon, bdr_bedrijfsnaam, bdr_stad from bedrijven where bdr_id = :c"),
                                      {{QStringLiteral(":c"), m_context.company}});
        company.next();
        messaging::DocumentMail mail;
        mail.DocBijlage = doc.location;
        mail.DocSoort = QStringLiteral("DOCUMENT");
        mail.emasoort = 12;
        mail.docbron = 3;
        mail.docsleutel = currentVehicle();
        mail.DocOnderwerp = doc.description;
        mail.DocToelichting = QStringList{QStringLiteral("Geachte heer/mevrouw,"), QString(),
                                          QStringLiteral("In de bijlage zenden wij u het volgende document:"), QString(),
                                          QStringLiteral("Bestandsnaam: ") + QFileInfo(doc.location).fileName().toLower(), QString(),
                                          platform::automaticMailNotice(company.value(0).toString()),
                                          QString(), QStringLiteral("Met vriendelijke groet,"), QString(), company.value(1).toString(),
                                          company.value(2).toString(), QString(), QString()}
                                  .join(QLatin1Char('\n'));
        shell::openWindow(shell::WindowIds::VerzendenDocument, QStringLiteral("Verzenden document per email"), this,
                          QVariant::fromValue(mail));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFWagens::PostcodeZoeken()
{
    const QString postcode = value(QStringLiteral("wag_vertrekpostcode")).toString();
    const shell::OwnerServices &o = shell::owners();
    try {
        if (postcode.size() == 4) {
            if (!o.cityByPostcode)
                return void(platform::serviceNotAvailable(this, QStringLiteral("Steden")));
            if (const std::optional<shell::CityFound> city = o.cityByPostcode(m_db, postcode.toUpper())) {
                setValue(QStringLiteral("wag_vertrekpostcode"), city->postcode);
                setValue(QStringLiteral("wag_vertrekstad"), city->stad);
            }
            return;
        }
        const std::optional<PostcodeKey> key = postcodeKey(postcode, value(QStringLiteral("wag_vertrekhuisnummer")).toString());
        if (!key)
            return void(platform::warning(this, QStringLiteral("Ongeldige combinatie postcode / huisnummer")));
        const QString shown = key->digits + QLatin1Char(' ') + key->letters;
        if (o.streetByPostcode)
            if (const std::optional<shell::StreetFound> street = o.streetByPostcode(m_db, key->digits, key->letters, key->number)) {
                setValue(QStringLiteral("wag_vertrekpostcode"), shown);
                setValue(QStringLiteral("wag_vertrekstad"), street->plaatsnaam);
                setValue(QStringLiteral("wag_vertrekstraat"), street->straatnaam);
                return;
            }
        if (!shell::session().Zorvan.Online || !o.postcodeService)
            return;
        const shell::PostcodeAnswer answer =
            o.postcodeService(this, key->digits + key->letters + QString::number(key->number), key->number % 2 == 1);
        if (answer.found) {
            setValue(QStringLiteral("wag_vertrekpostcode"), shown);
            setValue(QStringLiteral("wag_vertrekstad"), answer.gemeentenaam);
            setValue(QStringLiteral("wag_vertrekstraat"), answer.straatnaam);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFWagens::StraatZoeken(bool checkCity)
{
    const QString city = value(QStringLiteral("wag_vertrekstad")).toString().trimmed();
    if (checkCity && city.isEmpty())
        return void(platform::information(this, QStringLiteral("Voer eerst een geldige stad in en probeer opnieuw"),
                                          QStringLiteral("Opzoeken in stratenbestand")));
    const shell::OwnerServices &o = shell::owners();
    if (!o.streetsInCity)
        return void(platform::serviceNotAvailable(this, QStringLiteral("Straten")));
    QList<QPair<QString, QVariantMap>> rows;
    try {
        for (const shell::StreetSegment &s : o.streetsInCity(m_db, city))
            rows.append({QStringLiteral("%1  %2 %3  %4").arg(s.straatnaam, s.wijkcode, s.lettercombinatie, s.plaatsnaam),
                         {{QStringLiteral("straat"), s.straatnaam}, {QStringLiteral("stad"), s.plaatsnaam},
                          {QStringLiteral("wijk"), s.wijkcode}, {QStringLiteral("letters"), s.lettercombinatie}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken straat"), QStringLiteral("Voer de straatnaam in"), rows);
    if (chosen.isEmpty())
        return;
    setValue(QStringLiteral("wag_vertrekstraat"), chosen.value(QStringLiteral("straat")));
    setValue(QStringLiteral("wag_vertrekstad"), chosen.value(QStringLiteral("stad")));
    const QString digits = chosen.value(QStringLiteral("wijk")).toString();
    setValue(QStringLiteral("wag_vertrekpostcode"), value(QStringLiteral("wag_vertrekland")).toString() != QLatin1String("NL")
                                                       ? digits
                                                       : digits + QLatin1Char(' ') + chosen.value(QStringLiteral("letters")).toString());
}

void TFWagens::AdresZoeken()
{
    const shell::OwnerServices &o = shell::owners();
    if (!o.searchCompanyAddress)
        return void(platform::serviceNotAvailable(this, QStringLiteral("Adres zoeken")));
    const std::optional<shell::CompanyAddress> found = o.searchCompanyAddress(this, shell::session().Zorvan.Online, QString());
    if (!found)
        return;
    setValue(QStringLiteral("wag_vertrekstraat"), found->straat);
    setValue(QStringLiteral("wag_vertrekhuisnummer"), found->huisnummer);
    setValue(QStringLiteral("wag_vertrekpostcode"), found->postcode);
    setValue(QStringLiteral("wag_vertrekstad"), found->stad);
    // A place whose country the search could not tell keeps the one the vehicle holds.
    if (!found->land.isEmpty())
        setValue(QStringLiteral("wag_vertrekland"), found->land);
}

void TFWagens::ToonLocatie()
{
    if (!shell::session().Zorvan.Online || currentVehicle() <= 0)
        return;
    const QVariantMap row = currentRow();
    const QString position = platform::Decimal::fromVariant(row.value(QStringLiteral("wag_latitude"))).toString(4) + QLatin1Char(',')
                             + platform::Decimal::fromVariant(row.value(QStringLiteral("wag_longitude"))).toString(4);
    QString place = position;
    if (const shell::OwnerServices &o = shell::owners(); o.reverseGeocode)
        if (const std::optional<shell::PositionAddress> a = o.reverseGeocode(position, false))
            place = a->street + QLatin1Char(' ') + a->place;
    shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("de locatiekaart"), this,
                      QStringList{QStringLiteral("Locatie ") + place.toLower(),
                                  shell::session().constants().text(QStringLiteral("con_map_center")), place});
}

void TFWagens::RdwRegister()
{
    const int wag = currentVehicle();
    if (wag <= 0 || !shell::host().passModuleGuards({}))
        return;
    QString plate = value(QStringLiteral("wag_kenteken")).toString();
    if (plate.contains(QLatin1Char('-'))) {
        setValue(QStringLiteral("wag_kenteken"), plate.remove(QLatin1Char('-')));
        if (!post())
            return;
    }
    shell::openWindow(shell::WindowIds::WebdienstKenteken, QStringLiteral("Kenteken gegevens"), this, plate);
    Sluiten();
    Openen();
    locateKey(wag);
}

void TFWagens::WerkbonClick()
{
    const int row = Garage->currentRow();
    if (row >= 0 && row < m_jobs.size())
        printWorkOrder(this, m_db, shell::session().programFolder(), m_context.company,
                       m_jobs[row].value(QStringLiteral("opw_id")).toInt());
}

void TFWagens::TxRapport()
{
    const bool all = platform::askYesNo(this, QStringLiteral("Wenst u alle wagens af te drukken?"), QStringLiteral("Selectie rapport"));
    printTxReport(this, m_db, shell::session().programFolder(), m_context.company, all, currentVehicle());
}

void TFWagens::RitstatenRapport()
{
    // Value: the company, the drivers' range, the vehicles' range, the month and the year (0: all).
    shell::openWindow(shell::WindowIds::RapportRitstaten, QStringLiteral("Rapport ritstaten"), this,
                      QVariantList{m_context.company, 1, 999999, currentVehicle(), currentVehicle(), RitstaatTabs->month(),
                                   RitstaatTabs->year()});
}

void TFWagens::NormtijdenRapport(int variant)
{
    int from = 1, to = 999999;
    QString condition, title;
    if (variant == 0)
        from = to = value(QStringLiteral("wag_kavri")).toInt();
    if (variant == 2) {
        QList<QPair<QString, QVariantMap>> rows;
        for (const platform::LookupItem &s : shell::lookupList(shell::owners().subcentrals, m_db, m_context.company, "subcentrales"))
            rows.append({s.text, {{QStringLiteral("sub_id"), s.key}, {QStringLiteral("naam"), s.text}}});
        const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QStringLiteral("Zoek subcentrale"), rows);
        if (chosen.isEmpty())
            return;
        condition = QStringLiteral("wag_subcentrale=") + QString::number(chosen.value(QStringLiteral("sub_id")).toInt());
        title = QStringLiteral("Groepsvervoer - normering per wagen / per week - ") + chosen.value(QStringLiteral("naam")).toString();
    }
    // Value: the fleet-number range, the sub-central condition and the title.
    shell::openWindow(shell::WindowIds::GroepsvervoerNormeringRapport, QStringLiteral("Groepsvervoer normering rapport"), this,
                      QVariantList{from, to, condition, title});
}

void TFWagens::KilometersVerhuurBijwerken()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de kilometers bij te werken voor alle wagens?"),
                            QStringLiteral("Controle percentage verhuur")))
        return;
    try {
        platform::callProcedure(m_db, QStringLiteral("UpdateVerhuurKm"),
                                {{QStringLiteral("company"), m_context.company}, {QStringLiteral("year"), QDate::currentDate().year()}});
    } catch (...) {
        platform::handleException(this);
    }
}

void TFWagens::RudPlusClick()
{
    const int wag = currentVehicle();
    if (wag <= 0)
        return;
    TFBCTActiviteiten dialog(m_db, m_context.company, this);
    FBCTActiviteiten = &dialog;
    dialog.wagen = wag;
    dialog.supplier = boardComputerSupplier(value(QStringLiteral("wag_dat_id")).toInt());
    dialog.datum_start = QDateTime(QDate::currentDate(), QTime(0, 0));
    dialog.datum_einde = dialog.datum_start.addDays(1);
    dialog.exec();
}

} // namespace fleet
