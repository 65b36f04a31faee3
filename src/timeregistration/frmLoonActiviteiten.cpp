#include "frmLoonActiviteiten.h"

#include "guarded.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace timeregistration {

QPointer<TFLoonActiviteiten> FLoonActiviteiten;

TFLoonActiviteiten::TFLoonActiviteiten(platform::Db &db, int company, int waar, int driver, QWidget *parent)
    : QDialog(parent), Waar(waar), chf(driver), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Onderhoud loon activiteiten"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    auto *verwijderen = new QPushButton(QStringLiteral("Verwijderen"), this);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(verwijderen, &QPushButton::clicked, this, guardedSlot(this, [this] { VerwijderenClick(); }));
    tools->addWidget(sluiten);
    tools->addWidget(verwijderen);
    tools->addStretch();
    layout->addLayout(tools);

    auto *form = new QFormLayout;
    Aanvang = new QDateTimeEdit(this);
    Einde = new QDateTimeEdit(this);
    for (QDateTimeEdit *e : {Aanvang, Einde}) {
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
        e->setCalendarPopup(true);
    }
    ArtikelOfDienst = new QComboBox(this);
    ArtikelOfDienst->setToolTip(QStringLiteral("Selecteer de gewenste dienst of artikel"));
    Omschrijving = new QLineEdit(this);
    Omschrijving->setMaxLength(50);
    form->addRow(QStringLiteral("Aanvang"), Aanvang);
    form->addRow(QStringLiteral("Einde"), Einde);
    form->addRow(QStringLiteral("Artikel of dienst"), ArtikelOfDienst);
    form->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    layout->addLayout(form);
    const auto radios = [this, layout](const QString &title, const QString &zero, const QString &one) {
        auto *box = new QGroupBox(title, this);
        auto *l = new QHBoxLayout(box);
        auto *group = new QButtonGroup(box);
        int id = 0;
        for (const QString &t : {zero, one}) {
            auto *b = new QRadioButton(t, box);
            group->addButton(b, id++);
            l->addWidget(b);
        }
        layout->addWidget(box);
        return group;
    };
    SoortUren = radios(QStringLiteral("Soort uren"), QStringLiteral("Onderdeel tijdsverantwoording"),
                       QStringLiteral("In mindering brengen"));
    SoortGegevens = radios(QStringLiteral("Soort gegevens"), QStringLiteral("Standaard gegevens"),
                           QStringLiteral("Correctie gegevens"));
    auto *nav = new QHBoxLayout;
    auto *opslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    auto *annuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    connect(opslaan, &QPushButton::clicked, this, guardedSlot(this, [this] { OpslaanClick(); }));
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);
    nav->addStretch();
    nav->addWidget(opslaan);
    nav->addWidget(annuleren);
    layout->addLayout(nav);

    m_activities = activityChoices(m_db, Waar == 0);
    for (const ActivityChoice &a : m_activities)
        ArtikelOfDienst->addItem(a.act_omschrijving, a.act_id);
    connect(ArtikelOfDienst, &QComboBox::activated, this, [this](int i) { activityChosen(i); });
    if (Waar != 0) {
        if (const std::optional<WageActivity> row = readWageActivity(m_db, m_company, Waar))
            m_row = *row;
        else
            Waar = 0;
    }
    if (Waar == 0)
        m_row = newWageActivity(chf, QDate::currentDate());
    showRow();
}

TFLoonActiviteiten::~TFLoonActiviteiten() = default;

void TFLoonActiviteiten::showRow()
{
    Aanvang->setDateTime(m_row.lba_aanvang);
    Einde->setDateTime(m_row.lba_einde);
    ArtikelOfDienst->setCurrentIndex(ArtikelOfDienst->findData(m_row.lba_act_id));
    Omschrijving->setText(m_row.lba_omschrijving);
    SoortUren->button(m_row.lba_soort == 1 ? 1 : 0)->setChecked(true);
    SoortGegevens->button(m_row.lba_export == 1 ? 1 : 0)->setChecked(true);
}

void TFLoonActiviteiten::readEditors()
{
    m_row.lba_aanvang = Aanvang->dateTime();
    m_row.lba_einde = Einde->dateTime();
    m_row.lba_act_id = ArtikelOfDienst->currentData().toInt();
    m_row.lba_omschrijving = Omschrijving->text();
    m_row.lba_soort = SoortUren->checkedId();
    m_row.lba_export = SoortGegevens->checkedId();
}

void TFLoonActiviteiten::activityChosen(int index)
{
    if (index < 0 || index >= m_activities.size())
        return;
    readEditors();
    chooseActivity(m_row, m_activities[index]);
    showRow();
}

void TFLoonActiviteiten::OpslaanClick()
{
    readEditors();
    m_row.lba_gebruiker = shell::session().userId();
    const int id = saveWageActivity(m_db, m_company, m_row);
    if (id == 0) {
        platform::checkFailed(this, QStringLiteral("De activiteit hoort niet (meer) bij een chauffeur van dit bedrijf"));
        return;
    }
    Waar = id;
    accept();
}

void TFLoonActiviteiten::VerwijderenClick()
{
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Question, QStringLiteral("Verwijderen gegevens"),
               QStringLiteral("Wenst u deze activiteit te verwijderen?"), platform::Button::Yes | platform::Button::No,
               platform::Button::No});
    if (answer != platform::Button::Yes)
        return;
    deleteWageActivity(m_db, m_company, m_row.lba_id);
    accept();
}

} // namespace timeregistration
