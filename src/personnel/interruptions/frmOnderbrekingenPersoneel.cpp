#include "frmOnderbrekingenPersoneel.h"

#include "../listpage.h"

#include <personnel/sickness.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

QPointer<personnel::TFonderbrekingenPersoneel> FonderbrekingenPersoneel;
QPointer<personnel::TFRedenenOnderbrekingen> FRedenenOnderbrekingen;

namespace personnel {

namespace {
using platform::FieldSpec;
} // namespace

// ---- InterruptionList ------------------------------------------------------------------------------

InterruptionList::InterruptionList(platform::Db &db, int company, int chauffeur, int user, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("onderbrekingenchauffeurs"), QStringLiteral("obc"), QString(),
                       QStringLiteral("obc_aanvang desc, obc desc")},
                      0, QStringLiteral("Kenmerken"), {.window = false, .search = false}, parent),
      m_chauffeur(chauffeur), m_user(user)
{
    const QString dateTime = QStringLiteral("dd-MM-yyyy hh:mm");
    auto *start = qobject_cast<QDateTimeEdit *>(
        addField(platform::field(FieldSpec::DateTime, "obc_aanvang", "Aanvang")));
    auto *end =
        qobject_cast<QDateTimeEdit *>(addField(platform::field(FieldSpec::DateTime, "obc_einde", "Einde")));
    for (QDateTimeEdit *e : {start, end})
        if (e)
            e->setDisplayFormat(QStringLiteral("dd-MM-yyyy HH:mm"));
    const QList<platform::LookupItem> reasons = interruptionReasons(db, company, kReasonStaff);
    QWidget *reason = addField(platform::lookupField(QStringLiteral("obc_code"), QStringLiteral("Reden"),
                                                     [reasons] { return reasons; }));
    addField(platform::field(FieldSpec::Text, "obc_reden", "Opmerking", 100));
    addField(platform::field(FieldSpec::Text, "obc_referentie", "Referentie", 40))
        ->setToolTip(QStringLiteral("Reden van de onderbreking kan vooraf worden gegaan met een # teken"));
    addField(platform::field(FieldSpec::ReadOnly, "obc_aangemaakt", "Aangemaakt"));
    // A chosen reason fills an empty remark with its description.
    platform::whenEdited(reason, this, [this, reason, reasons] {
        if (loading() || state() == State::Browse)
            return;
        QWidget *remark = editor(QStringLiteral("obc_reden"));
        if (!remark || !platform::editorValue(remark).toString().isEmpty())
            return;
        const QVariant code = platform::editorValue(reason);
        for (const platform::LookupItem &r : reasons)
            if (r.key == code)
                platform::setEditorValue(remark, r.text);
    });
    auto *wholeDay = new QPushButton(QStringLiteral("|"), this);
    wholeDay->setToolTip(QStringLiteral("Hele dag"));
    connect(wholeDay, &QPushButton::clicked, this, &InterruptionList::HeleDag);
    toolLayout()->addWidget(wholeDay);
    setColumns({{QStringLiteral("obc_aanvang"), QStringLiteral("Aanvang"),
                 [dateTime](const platform::RecordView &r) {
                     return r.value(QStringLiteral("obc_aanvang")).toDateTime().toString(dateTime);
                 }},
                {QStringLiteral("obc_einde"), QStringLiteral("Einde"),
                 [dateTime](const platform::RecordView &r) {
                     return r.value(QStringLiteral("obc_einde")).toDateTime().toString(dateTime);
                 }},
                {QStringLiteral("obc_reden"), QStringLiteral("Opmerking"), {}},
                {QStringLiteral("obc_referentie"), QStringLiteral("Referentie"), {}}});
    readAlso({QStringLiteral("obw_chf_id"), QStringLiteral("obc_actief"), QStringLiteral("obc_gebruiker")});
    store().setFilter(QStringLiteral("obw_chf_id = :chf"), {{QStringLiteral(":chf"), chauffeur}});
    Openen();
}

QVariantMap InterruptionList::newRow() const
{
    return newInterruptionRow(m_chauffeur, m_user, QDate::currentDate());
}

void InterruptionList::HeleDag()
{
    QWidget *start = editor(QStringLiteral("obc_aanvang"));
    QWidget *end = editor(QStringLiteral("obc_einde"));
    if (!start || !end || (state() == State::Browse && currentIndex() < 0))
        return;
    const QDate day = platform::editorValue(start).toDate().isValid() ? platform::editorValue(start).toDate()
                                                                      : QDate::currentDate();
    const auto [from, to] = wholeDay(day);
    platform::setEditorValue(start, from);
    platform::setEditorValue(end, to);
    markEdited();
}

QVariant InterruptionList::storeRow(const QVariantMap &row, const QVariant &key)
{
    QVariantMap values = row;
    // Shown only: a series writes the moment it was made, a single row has none.
    values.remove(QStringLiteral("obc_aangemaakt"));
    values.insert(QStringLiteral("obw_chf_id"), m_chauffeur);
    values.insert(QStringLiteral("obc_actief"), 1);
    QVariant stored;
    if (!key.isValid())
        stored = store().insert(values);
    else
        stored = updateAsRead(key, values, {{QStringLiteral("obw_chf_id"), m_chauffeur}});
    rebuildStaffSignals(m_db);
    return stored;
}

void InterruptionList::removeRow(const QVariant &key)
{
    store().writer().remove(key, {{QStringLiteral("obw_chf_id"), m_chauffeur}});
    // Rebuilt once the interruption is gone, so its signal goes with it.
    rebuildStaffSignals(m_db);
}

// ---- TFonderbrekingenPersoneel ---------------------------------------------------------------------

TFonderbrekingenPersoneel::TFonderbrekingenPersoneel(platform::Db &db, int company, int chauffeurId, int user,
                                                     QWidget *parent)
    : QDialog(parent), chauffeur(chauffeurId), m_db(db), m_company(company), m_user(user)
{
    setObjectName(QStringLiteral("FonderbrekingenPersoneel"));
    setWindowTitle(QStringLiteral("Onderbrekingen inzetbaarheid personeel"));
    resize(900, 620);
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    list = new InterruptionList(db, company, chauffeur, user, pages);
    pages->addTab(list, QStringLiteral("Kenmerken"));

    auto *series = new QWidget(pages);
    auto *form = new QFormLayout(series);
    const QTime time = QTime::currentTime();
    DatumAanvang = dateEditor(series, QDate::currentDate());
    TijdAanvang = new QTimeEdit(QTime(time.hour(), time.minute()), series);
    DatumEinde = dateEditor(series, QDate::currentDate().addDays(1));
    TijdEinde = new QTimeEdit(QTime(time.hour(), time.minute()), series);
    for (QTimeEdit *t : {TijdAanvang, TijdEinde})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    form->addRow(QStringLiteral("Datum aanvang"), DatumAanvang);
    form->addRow(QStringLiteral("Tijdstip aanvang"), TijdAanvang);
    form->addRow(QStringLiteral("Datum einde"), DatumEinde);
    auto *endRow = new QHBoxLayout;
    endRow->addWidget(TijdEinde, 1);
    auto *whole = new QPushButton(QStringLiteral("|"), series);
    whole->setToolTip(QStringLiteral("Hele dag"));
    endRow->addWidget(whole);
    form->addRow(QStringLiteral("Tijdstip einde"), endRow);
    Reden = new QComboBox(series);
    m_reasons = interruptionReasons(db, company, kReasonStaff);
    for (const platform::LookupItem &r : std::as_const(m_reasons))
        Reden->addItem(r.text, r.key);
    form->addRow(QStringLiteral("Reden"), Reden);
    Opmerking = new QLineEdit(series);
    Opmerking->setMaxLength(40);
    form->addRow(QStringLiteral("Opmerking"), Opmerking);
    Referentie = new QLineEdit(series);
    Referentie->setMaxLength(40);
    form->addRow(QStringLiteral("Referentie"), Referentie);
    auto *days = new QHBoxLayout;
    const char *const names[] = {"MA", "DI", "WO", "DO", "VR", "ZA", "ZO"};
    for (int d = 0; d < 7; ++d) {
        Dagen[d] = new QCheckBox(QLatin1String(names[d]), series);
        Dagen[d]->setChecked(true);
        days->addWidget(Dagen[d]);
    }
    auto *swap = new QPushButton(QStringLiteral("WISSELEN"), series);
    days->addWidget(swap);
    days->addStretch();
    form->addRow(days);
    auto *process = new QPushButton(QStringLiteral("GEGEVENS VERWERKEN"), series);
    form->addRow(process);
    Voortgang = new QProgressBar(series);
    form->addRow(Voortgang);
    pages->addTab(series, QStringLiteral("Aanvulling"));
    layout->addWidget(pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(whole, &QPushButton::clicked, this, &TFonderbrekingenPersoneel::HeleDagReeks);
    connect(swap, &QPushButton::clicked, this, &TFonderbrekingenPersoneel::Wisselen);
    connect(process, &QPushButton::clicked, this, &TFonderbrekingenPersoneel::GegevensVerwerken);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(Reden, &QComboBox::activated, this,
            [this] { Opmerking->setText(Reden->currentText().left(40)); });
}

TFonderbrekingenPersoneel::~TFonderbrekingenPersoneel() = default;

void TFonderbrekingenPersoneel::HeleDagReeks()
{
    TijdAanvang->setTime(QTime(0, 0));
    TijdEinde->setTime(QTime(23, 59, 59));
}

void TFonderbrekingenPersoneel::Wisselen()
{
    for (QCheckBox *day : Dagen)
        day->setChecked(!day->isChecked());
}

void TFonderbrekingenPersoneel::GegevensVerwerken()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de gegevens te verwerken?"),
                            QStringLiteral("Controle")))
        return;
    InterruptionSeries s;
    s.chfId = chauffeur;
    s.from = DatumAanvang->date();
    s.to = DatumEinde->date();
    s.startTime = TijdAanvang->time();
    s.endTime = TijdEinde->time();
    s.reason = Reden->currentData().toInt();
    s.remark = Opmerking->text();
    s.reference = Referentie->text();
    for (int d = 0; d < 7; ++d)
        s.weekdays[std::size_t(d)] = Dagen[d]->isChecked();
    Voortgang->setRange(0, std::max<qint64>(1, s.from.daysTo(s.to)));
    Voortgang->setValue(0);
    try {
        addInterruptionSeries(m_db, m_company, s, m_user, QDateTime::currentDateTime());
    } catch (...) {
        platform::handleException(this);
    }
    Voortgang->setValue(0);
    accept();
}

// ---- TFRedenenOnderbrekingen -----------------------------------------------------------------------

TFRedenenOnderbrekingen::TFRedenenOnderbrekingen(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("redenenonderbrekingen"), QStringLiteral("reo_id"),
                       QStringLiteral("reo_bdr_id"), QStringLiteral("reo_omschrijving, reo_id")},
                      company, QStringLiteral("Onderbrekingen"), {}, parent)
{
    setObjectName(QStringLiteral("FRedenenOnderbrekingen"));
    addField(platform::textField(QStringLiteral("reo_omschrijving"), QStringLiteral("Omschrijving"), 50));
    addField(platform::choice(
        QStringLiteral("reo_soort"), QStringLiteral("Soort onderbreking"),
        {{kReasonVehicle, QStringLiteral("Wagenpark")}, {kReasonStaff, QStringLiteral("Personeel")}}));
    addField(platform::choice(QStringLiteral("reo_act_exp"),
                              QStringLiteral("Exporteren naar loonbasis gegevens"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}));
    addField(
        platform::lookupField(QStringLiteral("reo_act_id"), QStringLiteral("Loonbasis activiteit"), [&db] {
            return platform::readLookup(
                db, QStringLiteral("select act_id, act_omschrijving from activiteiten where act_actief = 1"
                                   " order by act_omschrijving, act_id"));
        }));
    setColumns({{QStringLiteral("reo_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("reo_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

QVariantMap TFRedenenOnderbrekingen::newRow() const
{
    return newReasonRow();
}

} // namespace personnel
