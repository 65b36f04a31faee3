#include "frmHandelingen.h"

#include "editorset.h"
#include "funeralrules.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<orders::funeral::TFHandelingen> FHandelingen;
QPointer<orders::funeral::TFRouwFormilieren> FRouwFormilieren;

namespace orders::funeral {

namespace {

using platform::FieldSpec;

const QString kDeleteCaption = QStringLiteral("Verwijderen gegevens");

FieldSpec activeChoice(const char *column, const char *caption)
{
    return platform::choice(QLatin1String(column), QString::fromUtf8(caption),
                            {{0, QStringLiteral("Niet actief")}, {1, QStringLiteral("Actief")}});
}

QList<platform::LookupItem> allForms(platform::Db &db)
{
    return platform::readLookup(db, QStringLiteral("select rof_id, rof_omschrijving from rouwformulieren"
                                                   " order by rof_omschrijving, rof_id"));
}

QDialog *framed(QDialog *dialog, QWidget *content)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(content, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *close = new QPushButton(QStringLiteral("Sluiten"), dialog);
    close->setObjectName(QStringLiteral("BtnSluit"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    dialog->resize(900, 600);
    return dialog;
}

} // namespace

// ---- the forms of an action -------------------------------------------------------------------

TFActieFormulieren::TFActieFormulieren(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("rouwformulierenperactie"), QStringLiteral("rfa_id"), QString(), QStringLiteral("rfa_id")},
                      0, QStringLiteral("Standaard formulieren"), {.window = false, .search = false}, parent)
{
    setObjectName(QStringLiteral("ActieFormulieren"));
    const QList<platform::LookupItem> forms = allForms(db);
    addField(platform::lookupField(QStringLiteral("rfa_rof_id"), QStringLiteral("Formulier"), [forms] { return forms; }));
    addField(activeChoice("rfa_actief", "Status formulier"));
    setColumns({lookupColumn(QStringLiteral("rfa_rof_id"), QStringLiteral("Formulier"), forms),
                {QStringLiteral("rfa_actief"), QStringLiteral("Status"),
                 [](const platform::RecordView &row) {
                     return row.value(QStringLiteral("rfa_actief")).toInt() == 1 ? QStringLiteral("Actief")
                                                                                 : QStringLiteral("Niet actief");
                 }}});
    setAction(0);
}

void TFActieFormulieren::setAction(int racId)
{
    m_action = racId;
    Sluiten();
    store().setFilter(QStringLiteral("rfa_rac_id = :rac"), {{QStringLiteral(":rac"), racId}});
    Openen();
}

QVariantMap TFActieFormulieren::newRow() const
{
    return {{QStringLiteral("rfa_rac_id"), m_action}, {QStringLiteral("rfa_actief"), 1}, {QStringLiteral("rfa_rof_id"), 0}};
}

std::optional<platform::StoreRefusal> TFActieFormulieren::checkRow(QVariantMap &row)
{
    if (row.value(QStringLiteral("rfa_rof_id")).toInt() <= 0)
        return platform::StoreRefusal{QStringLiteral("Selecteer een formulier voor de handeling")};
    return std::nullopt;
}

bool TFActieFormulieren::confirmDelete()
{
    return platform::askYesNo(this, QStringLiteral("Wenst u het formulier te verwijderen?"), kDeleteCaption);
}

// ---- the actions ------------------------------------------------------------------------------

TFHandelingenLijst::TFHandelingenLijst(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("rouwdienstenacties"), QStringLiteral("rac_id"), QString(),
                           QStringLiteral("rac_omschrijving, rac_id")},
                      0, QStringLiteral("Onderhoud handelingen"), {.window = false}, parent)
{
    setObjectName(QStringLiteral("Handelingen"));
    auto *pages = new QTabWidget(this);
    const auto page = [pages](const QString &title) {
        auto *w = new QWidget(pages);
        auto *form = new QFormLayout(w);
        pages->addTab(w, title);
        return form;
    };
    QList<QPair<QVariant, QString>> kinds;
    for (const char *kind : {"Administratieve handeling", "Wagen handeling", "Medewerker handeling", "Verhuurhandeling",
                             "Artikelhandeling"})
        kinds.append({int(kinds.size()), QString::fromUtf8(kind)});
    const QList<platform::LookupItem> articles = platform::readLookup(
        db,
        QStringLiteral("select art_id, art_omschrijving || ' - ' || art_nummer from artikelen where art_bdr_id = :company"
                       " and art_actief = 1 order by art_omschrijving, art_id"),
        {{QStringLiteral(":company"), company}});
    const QList<platform::LookupItem> actions = platform::readLookup(
        db, QStringLiteral("select rac_id, rac_omschrijving from rouwdienstenacties where rac_actief = 1"
                           " order by rac_omschrijving, rac_id"));
    QFormLayout *details = page(QStringLiteral("Details"));
    addField(platform::choice(QStringLiteral("rac_type"), QStringLiteral("Soort handeling"), kinds), details);
    addField(platform::field(FieldSpec::Text, "rac_omschrijving", "Omschrijving", 50), details);
    addField(activeChoice("rac_actief", "Status handeling"), details);
    addField(platform::lookupField(QStringLiteral("rac_artikel"), QStringLiteral("Artikelnummer voor facturatie van deze handeling"),
                                   [articles] { return articles; }),
             details);
    addField(platform::field(FieldSpec::Integer, "rac_minuten", "Normtijd in minuten"), details);
    const auto links = [this](QFormLayout *form, const char *prefix, const char *captionPrefix, const QList<platform::LookupItem> &items,
                              const QString &hint) {
        for (int i = 1; i <= 5; ++i) {
            const QString column = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
            QWidget *editor = addField(platform::lookupField(column, QStringLiteral("%1 %2").arg(QString::fromUtf8(captionPrefix),
                                                                                               QChar(u'A' + i - 1)),
                                                             [items] { return items; }),
                                       form);
            editor->setToolTip(hint);
            auto *clear = new QPushButton(QStringLiteral("X"), this);
            clear->setObjectName(QStringLiteral("Wis_") + column);
            clear->setToolTip(QStringLiteral("Verwijderen koppeling"));
            connect(clear, &QPushButton::clicked, this, [editor] { platform::setEditorValue(editor, 0); });
            form->addRow(QString(), clear);
        }
    };
    links(page(QStringLiteral("Koppelingen")), "rac_koppel_", "Handeling", actions, QStringLiteral("Selecteer de vervolghandeling"));
    links(page(QStringLiteral("Artikelen")), "rac_artikel_", "Artikel", articles, QStringLiteral("Selecteer een gekoppeld artikel"));
    Formulieren = new TFActieFormulieren(db, pages);
    pages->addTab(Formulieren, QStringLiteral("Standaard formulieren"));
    sideLayout()->insertWidget(0, pages);
    setColumns({{QStringLiteral("rac_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("rac_type"), QStringLiteral("Soort"),
                 [](const platform::RecordView &row) { return actionKindText(row.value(QStringLiteral("rac_type")).toInt()); }},
                {QStringLiteral("rac_actief"), QStringLiteral("Actief"),
                 [](const platform::RecordView &row) {
                     return row.value(QStringLiteral("rac_actief")).toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
                 }}});
    setSearch(QStringLiteral("rac_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    connect(this, &MaintenanceForm::currentChanged, this, [this] { Formulieren->setAction(currentKey().toInt()); });
    Openen();
}

QVariantMap TFHandelingenLijst::newRow() const
{
    return {{QStringLiteral("rac_omschrijving"), QStringLiteral("Standaard handeling")}, {QStringLiteral("rac_actief"), 1},
            {QStringLiteral("rac_type"), kAdministrative}, {QStringLiteral("rac_artikel"), 0}, {QStringLiteral("rac_minuten"), 0}};
}

std::optional<platform::StoreRefusal> TFHandelingenLijst::checkRow(QVariantMap &row)
{
    if (row.value(QStringLiteral("rac_omschrijving")).toString().trimmed().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer een omschrijving in voor de handeling"),
                                      platform::MessageKind::Information};
    return std::nullopt;
}

bool TFHandelingenLijst::confirmDelete()
{
    return platform::askYesNo(this, QStringLiteral("Wenst u deze handeling te verwijderen?"), kDeleteCaption);
}

TFHandelingen::TFHandelingen(platform::Db &db, int company, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FHandelingen"));
    setWindowTitle(QStringLiteral("Onderhoud handelingen"));
    Lijst = new TFHandelingenLijst(db, company, this);
    framed(this, Lijst);
    FHandelingen = this;
}

// ---- the forms --------------------------------------------------------------------------------

TFRouwFormilierenLijst::TFRouwFormilierenLijst(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("rouwformulieren"), QStringLiteral("rof_id"), QString(),
                           QStringLiteral("rof_omschrijving, rof_id")},
                      0, QStringLiteral("Onderhoud formulieren"), {.window = false}, parent)
{
    setObjectName(QStringLiteral("Formulieren"));
    addField(platform::field(FieldSpec::Text, "rof_omschrijving", "Omschrijving", 50));
    addField(activeChoice("rof_actief", "Status formulier"));
    addField(platform::field(FieldSpec::Text, "rof_rapport", "Rapport", 254))->setToolTip(QStringLiteral("Locatie van het rapport"));
    auto *find = new QPushButton(QStringLiteral("??"), this);
    find->setObjectName(QStringLiteral("BtnZoekenFormulier"));
    find->setToolTip(QStringLiteral("Zoeken formulier"));
    connect(find, &QPushButton::clicked, this, &TFRouwFormilierenLijst::ZoekenFormulier);
    detailLayout()->addRow(QString(), find);
    setColumns({{QStringLiteral("rof_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("rof_rapport"), QStringLiteral("Rapport"), {}},
                {QStringLiteral("rof_actief"), QStringLiteral("Actief"),
                 [](const platform::RecordView &row) {
                     return row.value(QStringLiteral("rof_actief")).toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
                 }}});
    setSearch(QStringLiteral("rof_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

QVariantMap TFRouwFormilierenLijst::newRow() const
{
    return {{QStringLiteral("rof_omschrijving"), QStringLiteral("Standaard formulier")}, {QStringLiteral("rof_rapport"), QString()},
            {QStringLiteral("rof_actief"), 1}};
}

bool TFRouwFormilierenLijst::confirmDelete()
{
    return platform::askYesNo(this, QStringLiteral("Wenst u dit formulier te verwijderen?"), kDeleteCaption);
}

void TFRouwFormilierenLijst::ZoekenFormulier()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    QWidget *path = editor(QStringLiteral("rof_rapport"));
    const QString file = platform::askOpenFile(this, QStringLiteral("Kavri Zorvan® rapporten"),
                                               QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten")),
                                               QStringLiteral("Kavri Zorvan® rapporten (*.qr3);;PDF bestanden (*.pdf)"));
    if (!file.isEmpty())
        platform::setEditorValue(path, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

TFRouwFormilieren::TFRouwFormilieren(platform::Db &db, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRouwFormilieren"));
    setWindowTitle(QStringLiteral("Onderhoud formulieren"));
    Lijst = new TFRouwFormilierenLijst(db, this);
    framed(this, Lijst);
    FRouwFormilieren = this;
}

} // namespace orders::funeral
