#include "frmVoorplanningEdit.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/utils/timeutils.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

QPointer<fleet::TFVoorplanningEdit> FVoorplanningEdit;

namespace fleet {

namespace {

const QString kMoment = QStringLiteral("dd-MM-yyyy hh:mm");

QWidget *lookup(QWidget *parent, const char *column, shell::Lookup shell::OwnerServices::*entry, const char *name,
                const QString &hint)
{
    QWidget *e = platform::createEditor(platform::lookupField(QLatin1String(column), {}, shell::sessionLookup(entry, name)),
                                        parent);
    e->setToolTip(hint);
    return e;
}

// A "Nee"/"Ja" choice; the "Ja" button.
QRadioButton *yesNo(QWidget *parent, QFormLayout *form, const QString &caption, const QString &hint = {})
{
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    auto *no = new QRadioButton(QStringLiteral("Nee"), row);
    auto *yes = new QRadioButton(QStringLiteral("Ja"), row);
    auto *group = new QButtonGroup(row);
    group->addButton(no);
    group->addButton(yes);
    no->setChecked(true);
    l->addWidget(no);
    l->addWidget(yes);
    l->addStretch();
    row->setToolTip(hint);
    form->addRow(caption, row);
    return yes;
}

QPushButton *clearButton(QWidget *parent, QWidget *editor, const QVariant &empty, QFormLayout *form, const QString &caption)
{
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(editor, 1);
    auto *x = new QPushButton(QStringLiteral("X"), row);
    x->setToolTip(QStringLiteral("Wissen"));
    x->setMaximumWidth(30);
    QObject::connect(x, &QPushButton::clicked, editor, [editor, empty] { platform::setEditorValue(editor, empty); });
    l->addWidget(x);
    form->addRow(caption, row);
    return x;
}

QDateTime on(const QDate &day, const QTime &time) { return platform::localMoment(day, time); }

} // namespace

TFVoorplanningEdit::TFVoorplanningEdit(platform::Db &db, int company, const preplan::Block &block, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_block(block)
{
    setObjectName(QStringLiteral("FVoorplanningEdit"));
    setWindowTitle(QStringLiteral("Voorplanning wagens"));
    auto *form = new QFormLayout;
    Omschrijving = new QLineEdit(this);
    Omschrijving->setMaxLength(50);
    form->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    const auto moment = [this, form](const QString &caption, QDateEdit *&date, QTimeEdit *&time) {
        auto *row = new QWidget(this);
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        date = new QDateEdit(row);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        time = new QTimeEdit(row);
        time->setDisplayFormat(QStringLiteral("hh:mm"));
        l->addWidget(date);
        l->addWidget(time);
        form->addRow(caption, row);
    };
    moment(QStringLiteral("Aanvang"), AanvangDatum, AanvangTijd);
    moment(QStringLiteral("Einde"), EindeDatum, EindeTijd);
    Toelichting = new QPlainTextEdit(this);
    Toelichting->setToolTip(QStringLiteral("Voer extra informatie over dit rooster in"));
    Toelichting->setMaximumHeight(70);
    form->addRow(QStringLiteral("Toelichting"), Toelichting);
    Wagen = lookup(this, "vpw_wag_id", &shell::OwnerServices::activeVehicles, "wagens", QStringLiteral("Selecteer de wagen"));
    form->addRow(QStringLiteral("Wagen"), Wagen);
    // The company's active drivers by their search name, the name the remark takes.
    Personeelslid = platform::createEditor(
        platform::lookupField(QStringLiteral("vpw_chauffeur"), {},
                              [this] {
                                  return platform::readLookup(m_db,
                                                              QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs"
                                                                             " where chf_actief = 1 and chf_bdr_id = :c"
                                                                             " order by chf_naam"),
                                                              {{QStringLiteral(":c"), m_company}});
                              }),
        this);
    Personeelslid->setToolTip(QStringLiteral("Selecteer personeelslid"));
    clearButton(this, Personeelslid, 0, form, QStringLiteral("Personeelslid"));
    Tarief = lookup(this, "vpw_tarief", &shell::OwnerServices::companyTariffs, "bedrijfstarieven",
                    QStringLiteral("Selecteer een tarief"));
    form->addRow(QStringLiteral("Tarief"), Tarief);
    Subcentrale = lookup(this, "vpw_subcentrale", &shell::OwnerServices::activeSubcentrals, "subcentrales", {});
    clearButton(this, Subcentrale, 0, form, QStringLiteral("Subcentrale"));
    Vervoersvorm = lookup(this, "vpw_soortvervoer", &shell::OwnerServices::transportForms, "vervoersvormen", {});
    clearButton(this, Vervoersvorm, QString(), form, QStringLiteral("Vervoersvorm"));
    m_week = new QLabel(this);
    m_week->setObjectName(QStringLiteral("vpw_weeknummer"));
    form->addRow(QStringLiteral("Week"), m_week);
    Kleur = new QPushButton(this);
    Kleur->setObjectName(QStringLiteral("Kleur"));
    form->addRow(QStringLiteral("Kleur"), Kleur);
    Afbeelding = new QComboBox(this);
    for (int i = 0; i <= preplan::kWarningPicture; ++i)
        Afbeelding->addItem(QString::number(i), i);
    form->addRow(QStringLiteral("Afbeelding"), Afbeelding);
    Activiteit = lookup(this, "vpw_dienstsoort", &shell::OwnerServices::activities, "activiteiten",
                        QStringLiteral("Selecteer een activiteit"));
    clearButton(this, Activiteit, 0, form, QStringLiteral("Activiteit"));
    const auto pause = [this, form](QDateTimeEdit *&start, QDateTimeEdit *&end) {
        for (auto [edit, caption] : {std::pair{&start, QStringLiteral("Pauze aanvang")}, std::pair{&end, QStringLiteral("Pauze einde")}}) {
            *edit = new QDateTimeEdit(this);
            (*edit)->setCalendarPopup(true);
            (*edit)->setDisplayFormat(kMoment);
            form->addRow(caption, *edit);
        }
    };
    pause(PauzeAanvang, PauzeEinde);
    Pauze1Ja = yesNo(this, form, QStringLiteral("Pauze 1 activeren"));
    pause(PauzeAanvang2, PauzeEinde2);
    Pauze2Ja = yesNo(this, form, QStringLiteral("Pauze 2 activeren"));
    m_original = new QLabel(this);
    form->addRow(QStringLiteral("Aanvang origineel / Einde origineel"), m_original);
    m_ntr = new QLabel(this);
    form->addRow(QStringLiteral("Noteerrit"), m_ntr);
    NtrJa = yesNo(this, form, QStringLiteral("Noteerrit koppeling"), QStringLiteral("Gekoppeld aan een noteerrit"));

    auto *buttons = new QHBoxLayout;
    BtnOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    BtnOpslaan->setToolTip(QStringLiteral("Opslaan van de gegevens"));
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    buttons->addStretch();
    buttons->addWidget(BtnOpslaan);
    buttons->addWidget(BtnSluiten);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(BtnOpslaan, &QPushButton::clicked, this, [this] { Opslaan(); });
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving a date carries the pause of that edge to the same day, keeping its time.
    connect(AanvangDatum, &QDateEdit::editingFinished, this,
            [this] { PauzeAanvang->setDateTime(on(AanvangDatum->date(), PauzeAanvang->time())); });
    connect(EindeDatum, &QDateEdit::editingFinished, this,
            [this] { PauzeEinde->setDateTime(on(EindeDatum->date(), PauzeEinde->time())); });
    platform::whenEdited(Personeelslid, this, [this] {
        if (const int chf = platform::editorValue(Personeelslid).toInt(); chf > 0)
            chooseDriver(chf);
    });
    connect(Kleur, &QPushButton::clicked, this, [this] {
        if (const std::optional<QColor> c = platform::askColour(this, preplan::colourOf(m_block.vpw_kleur))) {
            m_block.vpw_kleur = preplan::colourValue(*c);
            Kleur->setStyleSheet(QStringLiteral("background-color: %1").arg(c->name()));
        }
    });
    showBlock(block);
}

void TFVoorplanningEdit::showBlock(const preplan::Block &b)
{
    m_block = b;
    const QSignalBlocker blocker(Personeelslid);
    Omschrijving->setText(b.vpw_omschrijving);
    AanvangDatum->setDate(b.vpw_aanvang.date());
    AanvangTijd->setTime(b.vpw_aanvang.time());
    EindeDatum->setDate(b.vpw_einde.date());
    EindeTijd->setTime(b.vpw_einde.time());
    Toelichting->setPlainText(b.vpw_toelichting);
    platform::setEditorValue(Wagen, b.vpw_wag_id);
    platform::setEditorValue(Personeelslid, b.vpw_chauffeur);
    platform::setEditorValue(Tarief, b.vpw_tarief);
    platform::setEditorValue(Subcentrale, b.vpw_subcentrale);
    platform::setEditorValue(Vervoersvorm, b.vpw_soortvervoer);
    platform::setEditorValue(Activiteit, b.vpw_dienstsoort);
    m_week->setText(b.vpw_weeknummer ? QString::number(b.vpw_weeknummer) : QString());
    Kleur->setStyleSheet(QStringLiteral("background-color: %1").arg(preplan::colourOf(b.vpw_kleur).name()));
    Afbeelding->setCurrentIndex(std::max(0, Afbeelding->findData(b.vpw_afbeelding)));
    PauzeAanvang->setDateTime(b.vpw_aanvang_pauze);
    PauzeEinde->setDateTime(b.vpw_einde_pauze);
    PauzeAanvang2->setDateTime(b.vpw_aanvang_pauze_2);
    PauzeEinde2->setDateTime(b.vpw_einde_pauze_2);
    Pauze1Ja->setChecked(b.vpw_pauze == 1);
    if (b.vpw_pauze != 1)
        Pauze1Ja->group()->buttons().constFirst()->setChecked(true);
    Pauze2Ja->setChecked(b.vpw_pauze_2 == 1);
    if (b.vpw_pauze_2 != 1)
        Pauze2Ja->group()->buttons().constFirst()->setChecked(true);
    NtrJa->setChecked(b.vpw_ntr_ontkoppeld == 1);
    if (b.vpw_ntr_ontkoppeld != 1)
        NtrJa->group()->buttons().constFirst()->setChecked(true);
    m_original->setText(b.vpw_aanvang_ori.toString(kMoment) + QStringLiteral(" / ") + b.vpw_einde_ori.toString(kMoment));
    m_ntr->setText(QString::number(b.vpw_ntr));
}

preplan::Block TFVoorplanningEdit::block() const
{
    preplan::Block b = m_block;
    b.vpw_omschrijving = Omschrijving->text();
    b.vpw_aanvang = on(AanvangDatum->date(), AanvangTijd->time());
    b.vpw_einde = on(EindeDatum->date(), EindeTijd->time());
    b.vpw_toelichting = Toelichting->toPlainText();
    b.vpw_wag_id = platform::editorValue(Wagen).toInt();
    b.vpw_chauffeur = platform::editorValue(Personeelslid).toInt();
    b.vpw_tarief = platform::editorValue(Tarief).toInt();
    b.vpw_subcentrale = platform::editorValue(Subcentrale).toInt();
    b.vpw_soortvervoer = platform::editorValue(Vervoersvorm).toString();
    b.vpw_dienstsoort = platform::editorValue(Activiteit).toInt();
    b.vpw_afbeelding = Afbeelding->currentData().toInt();
    b.vpw_aanvang_pauze = PauzeAanvang->dateTime();
    b.vpw_einde_pauze = PauzeEinde->dateTime();
    b.vpw_aanvang_pauze_2 = PauzeAanvang2->dateTime();
    b.vpw_einde_pauze_2 = PauzeEinde2->dateTime();
    b.vpw_pauze = Pauze1Ja->isChecked() ? 1 : 0;
    b.vpw_pauze_2 = Pauze2Ja->isChecked() ? 1 : 0;
    b.vpw_ntr_ontkoppeld = NtrJa->isChecked() ? 1 : 0;
    return b;
}

void TFVoorplanningEdit::chooseDriver(int chfId)
{
    const QVariant name = m_db.scalar(QStringLiteral("select chf_zoeknaam from chauffeurs where chf_id = :id and chf_bdr_id = :c"),
                                      {{QStringLiteral(":id"), chfId}, {QStringLiteral(":c"), m_company}});
    if (name.isValid())
        Toelichting->setPlainText(name.toString());
}

bool TFVoorplanningEdit::Opslaan()
{
    const preplan::Block b = block();
    if (const std::optional<QString> refused = preplan::checkBlock(b)) {
        platform::warning(this, *refused, QStringLiteral("Controle gegevens"));
        return false;
    }
    try {
        m_stored = preplan::storeBlock(m_db, m_company, b);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    if (m_stored == 0) {
        platform::warning(this, QStringLiteral("Selecteer een actieve wagen van het bedrijf voor deze planning"),
                          QStringLiteral("Controle gegevens"));
        return false;
    }
    accept();
    return true;
}

} // namespace fleet
