#include "frmRealiteit.h"

#include "../grid.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QButtonGroup>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace routegenerator {

QPointer<TFRealiteit> FRealiteit;

namespace {

GridColumn hhnn(const QString &title, const char *column)
{
    return {title, [column](const QVariantMap &r) {
                const QDateTime t = r.value(QLatin1String(column)).toDateTime();
                return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
            }};
}

QDateTimeEdit *momentEdit(QWidget *parent, const char *name)
{
    auto *e = new QDateTimeEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setDisplayFormat(QStringLiteral("dd-MM-yyyy HH:mm"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

TFRealiteit::TFRealiteit(platform::Db &db, int company, int sheet, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_sheet(sheet)
{
    setObjectName(QStringLiteral("FRealiteit"));
    setWindowTitle(QStringLiteral("Aanpassen realiteitsvelden"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *root = new QVBoxLayout(this);
    Grid = newGrid(this, QStringLiteral("DBGrid1"));
    Grid->installEventFilter(this);
    root->addWidget(Grid, 1);
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            showCurrent();
    });

    auto *nav = new QHBoxLayout;
    root->addLayout(nav);
    auto navButton = [this, nav](const char *name, const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        nav->addWidget(b);
        return b;
    };
    auto go = [this](int row) {
        if (Grid->rowCount() > 0)
            Grid->setCurrentCell(qBound(0, row, Grid->rowCount() - 1), 0);
    };
    BtnEerste = navButton("BtnEerste", QStringLiteral("|<"), [go] { go(0); });
    BtnVorige = navButton("BtnVorige", QStringLiteral("<"), [this, go] { go(Grid->currentRow() - 1); });
    BtnVolgende = navButton("BtnVolgende", QStringLiteral(">"), [this, go] { go(Grid->currentRow() + 1); });
    BtnLaatste = navButton("BtnLaatste", QStringLiteral(">|"), [this, go] { go(Grid->rowCount() - 1); });
    BtnWijzigen = navButton("BtnWijzigen", QStringLiteral("Wijzigen"), [this] { Wijzigen(); });
    BtnAnnuleren = navButton("BtnAnnuleren", QStringLiteral("Annuleren"), [this] { Annuleren(); });
    nav->addStretch();

    auto *panel = new QHBoxLayout;
    root->addLayout(panel);
    auto *form = new QFormLayout;
    panel->addLayout(form);
    Datum = new QDateEdit(this);
    Datum->setObjectName(QStringLiteral("Datum"));
    Datum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    Datum->setCalendarPopup(true);
    Tijdstip = new QTimeEdit(this);
    Tijdstip->setObjectName(QStringLiteral("Tijdstip"));
    Tijdstip->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *requested = new QHBoxLayout;
    requested->addWidget(Datum);
    requested->addWidget(Tijdstip);
    form->addRow(QStringLiteral("Tijd gevraagd"), requested);
    Toewijzen = momentEdit(this, "Toewijzen");
    Bestemmen = momentEdit(this, "Bestemmen");
    Vrijmelden = momentEdit(this, "Vrijmelden");
    form->addRow(QStringLiteral("Tijd toegewezen"), Toewijzen);
    form->addRow(QStringLiteral("Klant ingestapt"), Bestemmen);
    form->addRow(QStringLiteral("Klant uitgestapt"), Vrijmelden);
    auto *form2 = new QFormLayout;
    panel->addLayout(form2);
    auto line = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    Pasnummer = line("Pasnummer");
    OdoStart = line("OdoStart");
    OdoStop = line("OdoStop");
    Zones = line("Zones");
    form2->addRow(QStringLiteral("Pasnummer"), Pasnummer);
    form2->addRow(QStringLiteral("ODO start"), OdoStart);
    form2->addRow(QStringLiteral("ODO einde"), OdoStop);
    form2->addRow(QStringLiteral("Aantal zones"), Zones);
    StatusBox = new QGroupBox(QStringLiteral("Status terugkoppeling opdrachtgever"), this);
    auto *statusLayout = new QVBoxLayout(StatusBox);
    Status = new QButtonGroup(StatusBox);
    for (const FeedbackState &s : kFeedbackStates) {
        auto *b = new QRadioButton(QString::fromUtf8(s.item), StatusBox);
        Status->addButton(b, s.value);
        statusLayout->addWidget(b);
    }
    panel->addWidget(StatusBox);
    // Choosing a state edits the ride, as typing in its fields does after "Wijzigen".
    connect(Status, &QButtonGroup::idClicked, this, [this] { setEditing(true); });

    auto *buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto button = [this, buttons](const char *name, const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    BtnDetails = button("BtnDetails", QStringLiteral("Details"), [this] { Details(); });
    buttons->addStretch();
    BtnOpslaan = button("BtnOpslaan", QStringLiteral("Opslaan"), [this] { Opslaan(); });
    BtnVerzenden = button("BtnVerzenden", QStringLiteral("Opslaan en verzenden"), [this] { OpslaanEnVerzenden(); });
    BtnSluiten = button("BtnSluiten", QStringLiteral("Sluiten"), [this] { close(); });

    resize(1138, 556);
    openen();
}

TFRealiteit::~TFRealiteit() = default;

void TFRealiteit::openen()
{
    m_rows = realityRides(m_db, m_company, m_sheet);
    const QDate today = QDate::currentDate();
    for (QVariantMap &r : m_rows)
        r.insert(QStringLiteral("fakerbs"),
                 feedbackStatusText(r.value(QStringLiteral("pla_retour_rbs")).toInt(), r.value(QStringLiteral("pla_datum")).toDate(),
                                    r.value(QStringLiteral("ebk_max_koppelen")).toInt(),
                                    r.value(QStringLiteral("pla_extern_ritnummer")).toInt(), today));
    const QSignalBlocker block(Grid);
    fillGrid(Grid, m_rows,
             {field(QStringLiteral("Status"), "fakerbs"), field(QStringLiteral("Ritnummer"), "pla_id"),
              field(QStringLiteral("Extern ritnummer"), "pla_extern_ritnummer"), field(QStringLiteral("S"), "pla_status"),
              field(QStringLiteral("Naam reiziger"), "pla_naam_reiziger"), hhnn(QStringLiteral("TK"), "pla_tijdstip"),
              hhnn(QStringLiteral("TL"), "pla_tijdstip_locatie"), hhnn(QStringLiteral("TT"), "pla_tijdstip_toewijzen"),
              hhnn(QStringLiteral("TB"), "pla_tijdstip_bestemmen"), hhnn(QStringLiteral("TV"), "pla_tijdstip_vrijmelden"),
              {QStringLiteral("Bedrag"), [](const QVariantMap &r) { return platform::Decimal::fromVariant(r.value(QStringLiteral("pla_bedrag"))).toString(2, u','); }},
              {QStringLiteral("ODO start"), [](const QVariantMap &r) { return platform::Decimal::fromVariant(r.value(QStringLiteral("pla_odo_start"))).toString(0); }},
              {QStringLiteral("ODO einde"), [](const QVariantMap &r) { return platform::Decimal::fromVariant(r.value(QStringLiteral("pla_odo_stop"))).toString(0); }}},
             "pla_id");
    if (!m_rows.isEmpty())
        Grid->setCurrentCell(0, 0);
    setEditing(false);
    showCurrent();
}

void TFRealiteit::reopenOn(int ride)
{
    openen();
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).value(QStringLiteral("pla_id")).toInt() == ride)
            Grid->setCurrentCell(i, 0);
}

void TFRealiteit::showCurrent()
{
    setEditing(false);
    const int row = Grid->currentRow();
    const QVariantMap r = row >= 0 ? m_rows.value(row) : QVariantMap{};
    const QDateTime requested = r.value(QStringLiteral("pla_tijdstip")).toDateTime();
    Datum->setDate(r.value(QStringLiteral("pla_datum")).toDate());
    Tijdstip->setTime(requested.time());
    Toewijzen->setDateTime(r.value(QStringLiteral("pla_tijdstip_toewijzen")).toDateTime());
    Bestemmen->setDateTime(r.value(QStringLiteral("pla_tijdstip_bestemmen")).toDateTime());
    Vrijmelden->setDateTime(r.value(QStringLiteral("pla_tijdstip_vrijmelden")).toDateTime());
    Pasnummer->setText(r.value(QStringLiteral("pla_pasnummer")).toString());
    OdoStart->setText(platform::Decimal::fromVariant(r.value(QStringLiteral("pla_odo_start"))).toString(0));
    OdoStop->setText(platform::Decimal::fromVariant(r.value(QStringLiteral("pla_odo_stop"))).toString(0));
    Zones->setText(QString::number(r.value(QStringLiteral("pla_zone_aantal")).toInt()));
    if (QAbstractButton *b = Status->button(r.value(QStringLiteral("pla_retour_rbs")).toInt())) {
        b->setChecked(true);
    } else {
        Status->setExclusive(false);
        for (QAbstractButton *x : Status->buttons())
            x->setChecked(false);
        Status->setExclusive(true);
    }
    const bool allowed = !r.isEmpty() && feedbackAllowed(r.value(QStringLiteral("pla_datum")).toDate(),
                                                         r.value(QStringLiteral("ebk_max_koppelen")).toInt(),
                                                         r.value(QStringLiteral("pla_extern_ritnummer")).toInt(),
                                                         QDate::currentDate());
    BtnVerzenden->setEnabled(allowed);
    StatusBox->setEnabled(allowed);
}

void TFRealiteit::setEditing(bool on)
{
    m_editing = on && Grid->currentRow() >= 0;
    for (QWidget *w : std::initializer_list<QWidget *>{Datum, Tijdstip, Toewijzen, Bestemmen, Vrijmelden, Pasnummer, OdoStart,
                                                       OdoStop, Zones})
        w->setEnabled(m_editing);
    BtnAnnuleren->setEnabled(m_editing);
}

void TFRealiteit::Wijzigen()
{
    setEditing(true);
}

void TFRealiteit::Annuleren()
{
    showCurrent();
}

bool TFRealiteit::readEdit(RealityEdit &e)
{
    const int row = Grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return false;
    e.pla_id = m_rows.at(row).value(QStringLiteral("pla_id")).toInt();
    e.pla_datum = Datum->date();
    e.pla_tijdstip = Tijdstip->time();
    e.pla_tijdstip_toewijzen = Toewijzen->dateTime();
    e.pla_tijdstip_bestemmen = Bestemmen->dateTime();
    e.pla_tijdstip_vrijmelden = Vrijmelden->dateTime();
    e.pla_pasnummer = Pasnummer->text();
    const auto start = platform::Decimal::parse(OdoStart->text().trimmed().isEmpty() ? QStringLiteral("0") : OdoStart->text().trimmed());
    const auto stop = platform::Decimal::parse(OdoStop->text().trimmed().isEmpty() ? QStringLiteral("0") : OdoStop->text().trimmed());
    bool zonesOk = false;
    e.pla_zone_aantal = Zones->text().trimmed().isEmpty() ? 0 : Zones->text().trimmed().toInt(&zonesOk);
    if (!start || !stop || (!zonesOk && !Zones->text().trimmed().isEmpty())) {
        platform::checkFailed(this, QStringLiteral("Vul voor ODO start, ODO einde en aantal zones een getal in."));
        return false;
    }
    e.pla_odo_start = *start;
    e.pla_odo_stop = *stop;
    e.pla_retour_rbs = Status->checkedId() == -1 && !Status->checkedButton() ? m_rows.at(row).value(QStringLiteral("pla_retour_rbs")).toInt()
                                                                             : Status->checkedId();
    return true;
}

void TFRealiteit::Opslaan()
{
    if (!m_editing)
        return;
    RealityEdit e;
    if (!readEdit(e))
        return;
    try {
        if (const auto refusal = saveReality(m_db, m_company, m_sheet, e))
            platform::checkFailed(this, *refusal);
    } catch (...) {
        platform::handleException(this);
    }
    reopenOn(e.pla_id);
}

void TFRealiteit::OpslaanEnVerzenden()
{
    RealityEdit e;
    if (!readEdit(e))
        return;
    try {
        if (const auto refusal = queueFeedback(m_db, m_company, m_sheet, e))
            platform::checkFailed(this, *refusal);
    } catch (...) {
        platform::handleException(this);
    }
    reopenOn(e.pla_id);
}

void TFRealiteit::Details()
{
    const int row = Grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), this,
                      m_rows.at(row).value(QStringLiteral("pla_id")));
}

bool TFRealiteit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Insert) {
            platform::warning(this, QStringLiteral("Invoeren vanuit dit scherm niet toegestaan"), QStringLiteral("Controle gegevens"));
            return true;
        }
        if (k->key() == Qt::Key_Delete && k->modifiers().testFlag(Qt::ControlModifier)) {
            platform::warning(this, QStringLiteral("Verwijderen vanuit dit scherm niet toegestaan"), QStringLiteral("Controle gegevens"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace routegenerator
