#include "frmDagplanning.h"

#include "../listpage.h"
#include "../workhistory/workpages.h"

#include <personnel/plannerstaff.h>
#include <personnel/services.h>

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QPointer<personnel::TFDagplanning> FDagplanning;
QPointer<personnel::TFOnderhoudDagplanning> FOnderhoudDagplanning;

namespace personnel {

namespace {

using platform::FieldSpec;
const QString kDateTime = QStringLiteral("dd-MM-yyyy hh:mm");

QString shownMoment(const platform::RecordView &r, const char *column)
{
    return r.value(QLatin1String(column)).toDateTime().toString(kDateTime);
}

} // namespace

// ---- TFOnderhoudDagplanning --------------------------------------------------------------------------

TFOnderhoudDagplanning::TFOnderhoudDagplanning(platform::Db &db, int company, QVariantMap row, QWidget *parent)
    : RecordDialog(std::move(row), parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FOnderhoudDagplanning"));
    setWindowTitle(QStringLiteral("Onderhoud dagplanning chauffeurs"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    addEditor(platform::field(FieldSpec::DateTime, "die_aanvang", "Aanvang"), form);
    addEditor(platform::field(FieldSpec::DateTime, "die_einde", "Einde"), form);
    addEditor(platform::field(FieldSpec::Text, "die_opmerking", "Opmerking", 50), form);
    addEditor(platform::lookupField(QStringLiteral("die_chf_id"), QStringLiteral("Chauffeur"),
                                    [&db, company] { return dutyStaff(db, company); }),
              form);
    addEditor(platform::lookupField(QStringLiteral("die_wagen"), QStringLiteral("Wagen"),
                                    shell::sessionLookup(&shell::OwnerServices::activeVehicles, "wagens")),
              form, {}, true);
    addEditor(platform::lookupField(QStringLiteral("die_activiteit"), QStringLiteral("Activiteit"),
                                    [&db] { return activities(db); }),
              form, {}, true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *save = new QPushButton(QStringLiteral("OPSLAAN"), this);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &TFOnderhoudDagplanning::OpslaanClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    showRecord();
}

TFOnderhoudDagplanning::~TFOnderhoudDagplanning() = default;

void TFOnderhoudDagplanning::OpslaanClick()
{
    storeAndClose(QStringLiteral("die_id"), [this](const QVariantMap &row) { return storeDuty(m_db, m_company, row); });
}

// ---- TFDagplanning -----------------------------------------------------------------------------------

TFDagplanning::TFDagplanning(platform::Db &db, DayPlanningContext context, QWidget *parent)
    : QWidget(parent), m_db(db), m_context(std::move(context))
{
    setObjectName(QStringLiteral("FDagplanning"));
    setWindowTitle(QStringLiteral("Werktijden"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    m_docking = new platform::DockButtons(this, {});
    BtnDock = m_docking->BtnDock;
    BtnUnDock = m_docking->BtnUnDock;
    toolbar->addStretch();
    toolbar->addWidget(BtnDock);
    toolbar->addWidget(BtnUnDock);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    toolbar->addWidget(close);
    outer->addLayout(toolbar);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    Kalender = new QCalendarWidget(this);
    Kalender->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    left->addWidget(Kalender);
    AutomatischZoeken = new QCheckBox(QStringLiteral("Automatisch zoeken"), this);
    left->addWidget(AutomatischZoeken);
    const auto button = [&](const QString &caption, const QString &hint, void (TFDagplanning::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        left->addWidget(b);
        return b;
    };
    button(QStringLiteral("ZOEKEN"), {}, &TFDagplanning::Zoeken);
    BtnWijzigen = button(QStringLiteral("WIJZIGEN"), {}, &TFDagplanning::Wijzigen);
    BtnVerwijderen = button(QStringLiteral("VERWIJDEREN"), {}, &TFDagplanning::Verwijderen);
    button(QStringLiteral("FILTER CHAUFFEUR"), {}, &TFDagplanning::FilterChauffeur);
    button(QStringLiteral("TOEVOEGEN"), {}, &TFDagplanning::Toevoegen);
    button(QStringLiteral("AFDRUKKEN"), {}, &TFDagplanning::Afdrukken);
    button(QStringLiteral("FILTER AFDELING"), {}, &TFDagplanning::FilterAfdeling);
    button(QStringLiteral("FILTER SUBCENTRALE"), {}, &TFDagplanning::FilterSubcentrale);
    button(QStringLiteral("ZEND SMS BULK"), QStringLiteral("SMS opstartplanning naar chauffeurs"),
           &TFDagplanning::ZendSmsBulk);
    button(QStringLiteral("ZEND BULK EMAIL"),
           QStringLiteral("Email opstartplanning verzenden naar chauffeurs"), &TFDagplanning::ZendBulkEmail);
    left->addStretch();
    body->addLayout(left);

    auto *overview = new QVBoxLayout;
    tabs = new PeriodTabs(this, overview);
    FilterBalk = new QWidget(this);
    auto *bar = new QHBoxLayout(FilterBalk);
    bar->addWidget(new QLabel(QStringLiteral("Filter op:"), FilterBalk));
    FilterNaam = new QLabel(QStringLiteral("(geen)"), FilterBalk);
    bar->addWidget(FilterNaam, 1);
    BtnUitschakelen = new QPushButton(QStringLiteral("Uitschakelen filter"), FilterBalk);
    BtnUitschakelen->setEnabled(false);
    bar->addWidget(BtnUitschakelen);
    FilterBalk->hide();
    overview->addWidget(FilterBalk);
    list = new ListPage(this);
    list->setColumns({{QStringLiteral("chf_zoeknaam"), QStringLiteral("Naam"), {}},
                      {QStringLiteral("die_aanvang"), QStringLiteral("Aanvang"),
                       [](const platform::RecordView &r) { return shownMoment(r, "die_aanvang"); }},
                      {QStringLiteral("die_einde"), QStringLiteral("Einde"),
                       [](const platform::RecordView &r) { return shownMoment(r, "die_einde"); }},
                      {QStringLiteral("die_opmerking"), QStringLiteral("Opmerking"), {}},
                      {QStringLiteral("wag_kavri"), QStringLiteral("Wagen"),
                       [](const platform::RecordView &r) {
                           return r.value(QStringLiteral("wag_kavri")).isNull()
                                      ? QString()
                                      : r.value(QStringLiteral("wag_kavri")).toString();
                       }},
                      {QStringLiteral("wag_zoeker"), QStringLiteral("Wagen omschrijving"), {}},
                      {QStringLiteral("act_omschrijving"), QStringLiteral("Activiteit"), {}},
                      {QStringLiteral("chf_kavri"), QStringLiteral("Personeelsnummer"), {}},
                      {QStringLiteral("die_id"), QStringLiteral("Referentie"), {}}});
    auto *copy = new QAction(QStringLiteral("Kopieer"), list->grid);
    copy->setToolTip(QStringLiteral("Kopieer deze planning"));
    connect(copy, &QAction::triggered, this, &TFDagplanning::Kopieer);
    list->grid->addAction(copy);
    list->grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    overview->addWidget(list, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Aantal"), this));
    Aantal = new QLabel(QStringLiteral("0"), this);
    bottom->addWidget(Aantal);
    auto *signals_ = new QPushButton(QStringLiteral("Update signaallijst"), this);
    connect(signals_, &QPushButton::clicked, this, &TFDagplanning::UpdateSignaallijst);
    bottom->addWidget(signals_);
    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    bottom->addWidget(Voortgang, 1);
    overview->addLayout(bottom);
    body->addLayout(overview, 1);
    outer->addLayout(body, 1);

    connect(Kalender, &QCalendarWidget::clicked, this, [this] {
        if (AutomatischZoeken->isChecked())
            Zoeken();
    });
    connect(tabs, &PeriodTabs::changed, this, &TFDagplanning::formateerOrdersSQL);
    connect(BtnUitschakelen, &QPushButton::clicked, this, &TFDagplanning::UitschakelenFilter);
    connect(list, &ListPage::activated, this, [this] {
        if (list->value(QStringLiteral("die_id")).toInt() != 0)
            Wijzigen();
    });
    connect(list, &ListPage::currentChanged, this, &TFDagplanning::buttonStates);

    Kalender->setSelectedDate(QDate::currentDate());
    m_period = DutyPeriod::ofDay(QDate::currentDate());
    Openen();
}

TFDagplanning::~TFDagplanning() = default;

void TFDagplanning::setDocking(std::function<void(QWidget *)> dock)
{
    m_docking->setDocking(std::move(dock));
}

void TFDagplanning::Dock()
{
    m_docking->dock();
}

const platform::RecordSet &TFDagplanning::rows() const
{
    return list->model->records();
}

QVariantMap TFDagplanning::currentDuty() const
{
    return list->currentRecord();
}

void TFDagplanning::Openen()
{
    refresh();
}

void TFDagplanning::Sluiten()
{
    list->setRecords({});
    Aantal->setText(QStringLiteral("0"));
}

void TFDagplanning::closeEvent(QCloseEvent *event)
{
    Sluiten();
    QWidget::closeEvent(event);
}

void TFDagplanning::refresh(const QVariant &keep)
{
    try {
        list->setRecords(dutyList(m_db, m_context.company, m_period, m_filter, m_context.holidayActivity),
                         QStringLiteral("die_id"), keep);
    } catch (...) {
        list->setRecords({});
        platform::handleException(this);
    }
    Aantal->setText(QString::number(list->rowCount()));
    buttonStates();
}

void TFDagplanning::buttonStates()
{
    const bool current = list->currentRow() >= 0;
    BtnWijzigen->setEnabled(current);
    BtnVerwijderen->setEnabled(current && m_context.mayDelete);
}

void TFDagplanning::showFilter(const QString &name)
{
    FilterNaam->setText(name);
    FilterBalk->show();
    BtnUitschakelen->setEnabled(true);
}

void TFDagplanning::hideFilter()
{
    FilterBalk->hide();
    BtnUitschakelen->setEnabled(false);
}

void TFDagplanning::Zoeken()
{
    m_filter = {};
    FilterPerChauffeur = 0;
    hideFilter();
    m_period = DutyPeriod::ofDay(Kalender->selectedDate());
    refresh();
}

void TFDagplanning::formateerOrdersSQL()
{
    const WorkPeriod p = tabs->period();
    m_period = p.year == 0    ? DutyPeriod::all()
               : p.month == 0 ? DutyPeriod::ofYear(p.year)
                              : DutyPeriod::ofMonth(p.year, p.month);
    m_filter = {};
    FilterPerChauffeur = 0;
    hideFilter();
    refresh();
}

void TFDagplanning::FilterChauffeur()
{
    m_filter = {};
    FilterPerChauffeur = 0;
    hideFilter();
    std::optional<platform::LookupItem> chosen;
    try {
        chosen = chooseItem(this, QStringLiteral("Zoeken chauffeur"), QStringLiteral("Voer de naam in"),
                            dutyStaff(m_db, m_context.company));
    } catch (...) {
        return void(platform::handleException(this));
    }
    if (!chosen)
        return;
    FilterPerChauffeur = chosen->key.toInt();
    m_period = DutyPeriod::ofDay(Kalender->selectedDate(), FilterPerChauffeur);
    refresh();
    showFilter(chosen->text);
}

void TFDagplanning::filterOn(DutyFilter::Kind kind, const QString &caption, const QString &prompt,
                             const QList<platform::LookupItem> &items)
{
    const std::optional<platform::LookupItem> chosen = chooseItem(this, caption, prompt, items);
    if (!chosen)
        return;
    // The narrowed list holds until the next refresh.
    m_filter = {kind, chosen->key.toInt()};
    refresh();
    m_filter = {};
    showFilter(chosen->text);
}

void TFDagplanning::FilterAfdeling()
{
    hideFilter();
    try {
        filterOn(DutyFilter::Department, QStringLiteral("Zoeken afdeling"), QStringLiteral("Voer de naam in"),
                 staffDepartments(m_db));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDagplanning::FilterSubcentrale()
{
    hideFilter();
    filterOn(DutyFilter::Subcentral, QStringLiteral("Zoeken subcentrale"), QStringLiteral("Selecteer de subcentrale"),
             shell::lookupList(shell::owners().subcentrals, m_db, m_context.company, "subcentrales"));
}

void TFDagplanning::UitschakelenFilter()
{
    hideFilter();
    m_filter = {};
    FilterPerChauffeur = 0;
    m_period = DutyPeriod::ofDay(Kalender->selectedDate());
    refresh();
}

void TFDagplanning::editDuty(QVariantMap row)
{
    FOnderhoudDagplanning = new TFOnderhoudDagplanning(m_db, m_context.company, std::move(row), this);
    FOnderhoudDagplanning->exec();
    const int stored = FOnderhoudDagplanning->dieId();
    delete FOnderhoudDagplanning.data();
    refresh(stored);
}

void TFDagplanning::Toevoegen()
{
    m_filter = {};
    hideFilter();
    editDuty(newDutyRow(QDateTime::currentDateTime()));
}

void TFDagplanning::Wijzigen()
{
    const int id = list->value(QStringLiteral("die_id")).toInt();
    if (id == 0)
        return;
    QVariantMap row;
    try {
        row = dutyRow(m_db, m_context.company, id);
    } catch (...) {
        return void(platform::handleException(this));
    }
    if (!row.isEmpty())
        editDuty(row);
}

void TFDagplanning::Kopieer()
{
    const QVariantMap duty = currentDuty();
    if (duty.isEmpty())
        return;
    editDuty(copiedDutyRow(duty, QDateTime::currentDateTime()));
}

void TFDagplanning::Verwijderen()
{
    const int id = list->value(QStringLiteral("die_id")).toInt();
    if (id == 0 || !m_context.mayDelete)
        return;
    try {
        deleteDuty(m_db, m_context.company, id);
    } catch (...) {
        platform::handleException(this);
    }
    refresh();
}

void TFDagplanning::UpdateSignaallijst()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u vooraf de signaallijsten bij te werken?"),
                            QStringLiteral("Controle signalen")))
        return;
    try {
        SignalenPersoneel(m_db, [](const QString &kop, const QString &bericht) {
            shell::host().ZorvanPOPUP(kop, bericht);
        });
    } catch (...) {
        platform::handleException(this);
    }
    refresh();
}

void TFDagplanning::Afdrukken()
{
    QList<int> duties;
    for (int r = 0; r < rows().rows.size(); ++r)
        duties.append(rows().value(r, QStringLiteral("die_id")).toInt());
    platform::report::previewOrTell(this, m_db, [duties] { return dayPlanningLayout(duties); });
}

void TFDagplanning::tellOutcome(const QString &caption, const QString &what, int sent,
                                const QStringList &failed)
{
    QString text =
        QStringLiteral("%1 verzonden: %2\nNiet verzonden: %3").arg(what).arg(sent).arg(failed.size());
    if (!failed.isEmpty())
        text += QStringLiteral("\n\n") + failed.join(QLatin1Char('\n'));
    if (failed.isEmpty())
        platform::information(this, text, caption);
    else
        platform::warning(this, text, caption);
}

void TFDagplanning::ZendSmsBulk()
{
    const QString caption = QStringLiteral("SMS bericht");
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de dagplanning chauffers te verzenden per SMS?"),
                            caption))
        return;
    const platform::RecordSet listed = rows();
    Voortgang->setRange(0, std::max<int>(1, int(listed.rows.size())));
    int sent = 0;
    QStringList failed;
    for (int r = 0; r < listed.rows.size(); ++r) {
        Voortgang->setValue(r + 1);
        const QVariantMap duty = listed.map(r);
        const QString number = dutySmsNumber(duty);
        const QString vehicle = dutyVehicle(duty);
        // Drivers without a number, and duties without a vehicle, get no SMS.
        if (number.isEmpty() || vehicle.isEmpty())
            continue;
        const QString text =
            dutySms(vehicle, duty.value(QStringLiteral("die_aanvang")).toDateTime(),
                    duty.value(QStringLiteral("die_opmerking")).toString(), m_context.messages);
        if (messaging::VerzendenSMSViaGateway(text, number))
            ++sent;
        else
            failed << duty.value(QStringLiteral("chf_zoeknaam")).toString() + QStringLiteral(" (") + number +
                          QLatin1Char(')');
    }
    list->moveTo(0);
    Voortgang->setValue(0);
    tellOutcome(caption, QStringLiteral("SMS"), sent, failed);
}

void TFDagplanning::ZendBulkEmail()
{
    const QString caption = QStringLiteral("Email bericht");
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de dagplanning chauffeurs te verzenden per email?"),
                            caption))
        return;
    const int count = list->rowCount();
    Voortgang->setRange(0, std::max(1, count));
    int sent = 0;
    QStringList failed;
    for (int r = 0; r < count; ++r) {
        Voortgang->setValue(r + 1);
        list->moveTo(r);
        const QVariantMap duty = currentDuty();
        const QString address = duty.value(QStringLiteral("chf_email")).toString();
        if (address.isEmpty())
            continue;
        if (StuurEmailNaarChauffeur())
            ++sent;
        else
            failed << duty.value(QStringLiteral("chf_zoeknaam")).toString() + QStringLiteral(" (") + address +
                          QLatin1Char(')');
    }
    Voortgang->setValue(0);
    list->moveTo(0);
    tellOutcome(caption, QStringLiteral("E-mail"), sent, failed);
}

bool TFDagplanning::StuurEmailNaarChauffeur()
{
    const QVariantMap duty = currentDuty();
    if (duty.isEmpty())
        return false;
    const QString vehicle = dutyVehicle(duty);
    try {
        messaging::MailService service = messaging::mailService(this);
        return service.StuurEmailBericht(dutyMailSubject(vehicle),
                                         dutyMailBody(vehicle,
                                                      duty.value(QStringLiteral("die_aanvang")).toDateTime(),
                                                      duty.value(QStringLiteral("die_opmerking")).toString(),
                                                      m_context.userName, m_context.messages),
                                         duty.value(QStringLiteral("chf_email")).toString(),
                                         duty.value(QStringLiteral("chf_zoeknaam")).toString());
    } catch (...) {
        platform::handleException(this);
        return false;
    }
}

platform::report::Layout dayPlanningLayout(const QList<int> &duties)
{
    using namespace platform::report;
    Layout l;
    l.title = QStringLiteral("Overzicht dienstgegevens");
    l.previewFitsPage = true;
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    QStringList keys;
    for (const int id : duties)
        keys << QString::number(id);
    Dataset rows;
    rows.name = QStringLiteral("ADODagplanning");
    // The keys are the listed duties' own numbers, never typed text.
    rows.sql =
        QStringLiteral(
            "select chf_zoeknaam, die_aanvang, die_einde, die_opmerking, wag_kavri from dienstoverzicht"
            " inner join chauffeurs on chf_id = die_chf_id left join wagens on wag_id = die_wagen"
            " where %1 order by die_aanvang, chf_naam, die_id")
            .arg(keys.isEmpty()
                     ? QStringLiteral("1 = 0")
                     : QStringLiteral("die_id in (") + keys.join(QLatin1Char(',')) + QLatin1Char(')'));
    l.datasets = {rows};
    Band title;
    title.kind = BandKind::Title;
    title.height = 10;
    title.elements = {textElement(0, 1, w, QStringLiteral("Overzicht werktijden personeel"), true)};
    Band header;
    header.kind = BandKind::PageHeader;
    header.height = 8;
    header.elements = {textElement(0, 0, 60, QStringLiteral("Naam"), true),
                       textElement(62, 0, 30, QStringLiteral("Aanvang"), true),
                       textElement(94, 0, 30, QStringLiteral("Einde"), true),
                       textElement(126, 0, 50, QStringLiteral("Opmerking"), true),
                       textElement(178, 0, w - 178, QStringLiteral("Wagen"), true),
                       lineElement(6, w)};
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = rows.name;
    detail.height = 6;
    detail.elements = {
        fieldElement(0, 0.5, 60, QStringLiteral("chf_zoeknaam")),
        fieldElement(62, 0.5, 30, QStringLiteral("die_aanvang"), QStringLiteral("dd-MM-yyyy hh:mm")),
        fieldElement(94, 0.5, 30, QStringLiteral("die_einde"), QStringLiteral("dd-MM-yyyy hh:mm")),
        fieldElement(126, 0.5, 50, QStringLiteral("die_opmerking")),
        fieldElement(178, 0.5, w - 178, QStringLiteral("wag_kavri"))};
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 8;
    footer.elements = {
        lineElement(0, w), sysDataElement(0, 2, 80, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: ")),
        textElement(w - 70, 2, 70, QStringLiteral("Kavri Zorvan Business Suite"), false, Align::Right)};
    l.bands = {title, header, detail, footer};
    return l;
}

} // namespace personnel
