#include "frmKlachten.h"

#include "complaintdocuments.h"
#include "complaints.h"
#include "debtorpick.h"
#include "reports.h"

#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/formkit.h>

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace rideadmin {

QPointer<TFKlachten> FKlachten;

namespace {

using platform::FieldSpec;

// A look-up that reports its own failure and still lets the form open.
platform::LookupSource guarded(std::function<QList<platform::LookupItem>()> read)
{
    return [read = std::move(read)] {
        try {
            return read();
        } catch (...) {
            platform::handleException();
            return QList<platform::LookupItem>();
        }
    };
}

// Puts a button beside a field's editor on its row of the form.
void besideEditor(QFormLayout *form, QWidget *editor, QPushButton *button, const QString &caption)
{
    int row = -1;
    QFormLayout::ItemRole role;
    form->getWidgetPosition(editor, &row, &role);
    const QFormLayout::TakeRowResult taken = form->takeRow(row);
    if (taken.labelItem) {
        delete taken.labelItem->widget();
        delete taken.labelItem;
    }
    delete taken.fieldItem;
    auto *line = new QHBoxLayout;
    line->addWidget(editor, 1);
    line->addWidget(button);
    form->insertRow(row, caption, line);
}

} // namespace

TFKlachten::TFKlachten(platform::Db &db, int company, int user, int userGroup, const QString &programFolder,
                       QWidget *parent)
    : MaintenanceForm(db, complaintTable(), company, QStringLiteral("Klachten"), {}, parent), m_company(company),
      m_user(user), m_programFolder(programFolder)
{
    const ListCondition visible = complaintVisibility(userGroup, user);
    store().setFilter(visible.condition, visible.binds);

    setColumns({{QStringLiteral("kla_datum"), QStringLiteral("Datum"),
                 [](const platform::RecordView &r) {
                     return QVariant(r.value(QStringLiteral("kla_datum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy")));
                 }},
                {QStringLiteral("kla_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("kla_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    readAlso({QStringLiteral("kla_bdr_id")});
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar informatie"));
    BtnKlachtenformulier = new QPushButton(QStringLiteral("Klachtenformulier"), this);
    BtnKlachtenformulier->setToolTip(QStringLiteral("Afdrukken klachtenformulier"));
    connect(BtnKlachtenformulier, &QPushButton::clicked, this, &TFKlachten::printComplaintForm);
    toolLayout()->insertWidget(toolLayout()->count() - 4, BtnKlachtenformulier);

    pages = new QTabWidget(this);
    detailLayout()->addRow(pages);
    const auto page = [this](const QString &title) {
        auto *w = new QWidget(pages);
        auto *form = new QFormLayout(w);
        pages->addTab(w, title);
        return form;
    };
    platform::Db *dbp = &db;

    QFormLayout *info = page(QStringLiteral("Informatie"));
    addField(platform::textField(QStringLiteral("kla_omschrijving"), QStringLiteral("Omschrijving"), 50), info);
    addField(platform::field(FieldSpec::DateTime, "kla_datum", "Registratiedatum"), info);
    QWidget *debtor = addField(platform::field(FieldSpec::ReadOnly, "kla_debiteur", "Debiteur"), info);
    BtnZoekenDebiteur = new QPushButton(QStringLiteral("Zoeken"), this);
    connect(BtnZoekenDebiteur, &QPushButton::clicked, this, &TFKlachten::searchDebtor);
    besideEditor(info, debtor, BtnZoekenDebiteur, QStringLiteral("Debiteur"));
    addField(platform::field(FieldSpec::Integer, "kla_rit", "Ritnummer"), info);
    addField(platform::field(FieldSpec::Memo, "kla_toelichting", "Toelichting"), info);
    QWidget *handler = addField(platform::lookupField(QStringLiteral("kla_verantwoordelijke"), QStringLiteral("Registratie door"),
                                                      guarded([dbp, company] { return complaintHandlers(*dbp, company); })),
                                info);
    handler->setEnabled(userGroup == kAdministrationGroup);
    QWidget *sub = addField(platform::lookupField(QStringLiteral("kla_web_subcentrale"), QStringLiteral("Uitvoerder"),
                                                  guarded([dbp, company] { return vehiclecomm::subcentrals(*dbp, company); })),
                            info);
    sub->setToolTip(QStringLiteral("Selecteer de uitvoerende centrale"));
    addField(platform::choice(QStringLiteral("kla_status"), QStringLiteral("Status van de klacht"), complaintStatusChoices()),
             info);

    QFormLayout *web = page(QStringLiteral("Webklacht"));
    addField(platform::lookupField(QStringLiteral("kla_web_klager"), QStringLiteral("Soort klager"),
                                   guarded([dbp, company] { return complainantKinds(*dbp, company); })),
             web);
    addField(platform::textField(QStringLiteral("kla_web_naam_kind"), QStringLiteral("Naam kind"), 50), web);
    addField(platform::choice(QStringLiteral("kla_web_geslacht"), QStringLiteral("Geslacht"),
                              {{0, QStringLiteral("Man")}, {1, QStringLiteral("Vrouw")}}),
             web);
    addField(platform::choice(QStringLiteral("kla_web_contact"), QStringLiteral("Contact gehad"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
             web);
    addField(platform::textField(QStringLiteral("kla_web_chauffeur"), QStringLiteral("Naam chauffeur"), 50), web);
    addField(platform::textField(QStringLiteral("kla_web_begeleider"), QStringLiteral("Begeleider"), 50), web);
    addField(platform::textField(QStringLiteral("kla_web_contact_naam"), QStringLiteral("Naam contact"), 40), web);

    QFormLayout *contact = page(QStringLiteral("Klager contacten"));
    const struct { const char *column, *caption; int width; } contactFields[] = {
        {"kla_web_voorletters", "Voorletters", 20}, {"kla_web_tussenvoegsel", "Tussenvoegsel", 20},
        {"kla_web_achternaam", "Naam klager", 40},  {"kla_web_straat", "Straat", 40},
        {"kla_web_huisnummer", "Huisnummer / toev.", 10}, {"kla_web_huisnummertoe", "", 10},
        {"kla_web_postcode", "Postcode", 10},       {"kla_web_woonplaats", "Stad", 40},
        {"kla_web_telefoon", "Telefoon", 20},       {"kla_web_mobiel", "Mobiel nummer", 20},
        {"kla_web_email", "Email adres", 100}};
    for (const auto &f : contactFields)
        addField(platform::textField(QLatin1String(f.column), QString::fromUtf8(f.caption), f.width), contact);

    QFormLayout *objections = page(QStringLiteral("Klager bezwaren"));
    for (const ComplaintGroup &g : complaintGroups()) {
        const int group = g.kls_klg_id;
        QWidget *editor = addField(platform::lookupField(QLatin1String(g.column), QString::fromUtf8(g.caption),
                                                         guarded([dbp, group] { return complaintCategories(*dbp, group); })),
                                   objections);
        auto *clear = new QPushButton(QStringLiteral("X"), this);
        clear->setToolTip(QStringLiteral("Wissen"));
        clear->setMaximumWidth(28);
        connect(clear, &QPushButton::clicked, this, [this, group] { clearCategory(group); });
        clearButtons << clear;
        besideEditor(objections, editor, clear, QString::fromUtf8(g.caption));
    }

    QFormLayout *explanation = page(QStringLiteral("Klager toelichting"));
    addField(platform::field(FieldSpec::Memo, "kla_web_info_klacht", "Toelichting klager"), explanation);

    documents = new ComplaintDocuments(db, company, pages);
    pages->addTab(documents, QStringLiteral("Documenten"));
    connect(this, &MaintenanceForm::currentChanged, this,
            [this] { documents->setComplaint(isInserting() ? 0 : currentKey().toInt()); });
}

QVariantMap TFKlachten::newRow() const
{
    return newRegisterComplaint(m_company, m_user, QDate::currentDate());
}

std::optional<platform::StoreRefusal> TFKlachten::checkRow(QVariantMap &row)
{
    if (auto refusal = checkComplaint(row))
        return refusal;
    return std::nullopt;
}

int TFKlachten::findRow(const QString &text) const
{
    // The search looks anywhere in the description, as the look-up dialog does.
    for (int r = 0; r < rowCount(); ++r)
        if (model()->value(r, QStringLiteral("kla_omschrijving")).toString().contains(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

void TFKlachten::showAfterPost(const QVariant &)
{
    if (rowCount() > 0)
        moveTo(0);
}

void TFKlachten::clearCategory(int group)
{
    for (const ComplaintGroup &g : complaintGroups())
        if (g.kls_klg_id == group)
            if (QWidget *e = editor(QLatin1String(g.column)))
                platform::setEditorValue(e, 0);   // the editor's change starts the edit
}

void TFKlachten::searchDebtor()
{
    const int debtor = pickDebtor(this, m_db, m_company);
    if (debtor > 0)
        platform::setEditorValue(editor(QStringLiteral("kla_debiteur")), debtor);
}

void TFKlachten::printComplaintForm()
{
    const QVariant key = currentKey();
    if (!key.isValid())
        return;
    showComplaintForm(this, m_db, m_programFolder, m_company, key.toInt());
}

} // namespace rideadmin
