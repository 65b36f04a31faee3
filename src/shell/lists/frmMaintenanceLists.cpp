#include "frmMaintenanceLists.h"

#include "listrules.h"

#include <platform/db.h>
#include <platform/lookup.h>
#include <platform/ui/dbgridobj.h>
#include <platform/ui/gridkit.h>

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <platform/ui/webview.h>

QPointer<shell::TFOpmerkingen> FOpmerkingen;
QPointer<shell::TFWerkmappen> FWerkmappen;
QPointer<shell::TFSchermfilters> FSchermfilters;
QPointer<shell::TFTaakplanner> FTaakplanner;
QPointer<shell::TFLogboekSysteem> FLogboekSysteem;
QPointer<shell::TFhtml> Fhtml;

namespace shell {

using platform::FieldSpec;
using platform::StoreRefusal;

namespace {

const QString kSearchPrompt = QStringLiteral("Voer de omschrijving in");

QString text(const QVariantMap &row, const char *column) { return row.value(QString::fromLatin1(column)).toString(); }

// A page of the form's side with a form layout for its fields.
QFormLayout *page(QTabWidget *tabs, const QString &caption)
{
    auto *w = new QWidget(tabs);
    auto *form = new QFormLayout(w);
    tabs->addTab(w, caption);
    return form;
}

QTabWidget *pages(platform::MaintenanceForm *form, QVBoxLayout *side)
{
    auto *tabs = new QTabWidget(form);
    tabs->setObjectName(QStringLiteral("Pages"));
    side->insertWidget(0, tabs, 1);
    return tabs;
}

// Calls `left` when the editor loses the focus or its text is confirmed.
void whenLeft(QWidget *editor, QObject *context, const std::function<void()> &left)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        QObject::connect(line, &QLineEdit::editingFinished, context, left);
}

} // namespace

// ---- standard remarks --------------------------------------------------------------------------

TFOpmerkingen::TFOpmerkingen(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("opmerkingen"), QStringLiteral("opm_id"), QString(),
                           QStringLiteral("opm_omschrijving, opm_id")},
                      0, QStringLiteral("Opmerkingen"), {}, parent)
{
    setObjectName(QStringLiteral("FOpmerkingen"));
    QFormLayout *settings = page(pages(this, sideLayout()), QStringLiteral("Instellingen"));
    QWidget *omschrijving = addField(platform::textField(QStringLiteral("opm_omschrijving"), QStringLiteral("Omschrijving"), 50), settings);
    addField({QStringLiteral("opm_tekst"), QStringLiteral("Tekst"), FieldSpec::Memo}, settings);
    whenLeft(omschrijving, this, [this] { OmschrijvingExit(); });
    setColumns({{QStringLiteral("opm_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("opm_omschrijving"), kSearchPrompt);
    Openen();
}

QVariantMap TFOpmerkingen::newRow() const { return {{QStringLiteral("opm_omschrijving"), QString()}}; }

void TFOpmerkingen::OmschrijvingExit()
{
    if (state() == State::Browse)
        return;
    QWidget *tekst = editor(QStringLiteral("opm_tekst"));
    if (platform::editorValue(tekst).toString().isEmpty())
        platform::setEditorValue(tekst, platform::editorValue(editor(QStringLiteral("opm_omschrijving"))));
}

std::optional<StoreRefusal> TFOpmerkingen::checkRow(QVariantMap &row)
{
    const auto refuse = [](const QString &t) {
        return StoreRefusal{t, platform::MessageKind::Information, QStringLiteral("Informatie")};
    };
    if (text(row, "opm_omschrijving").trimmed().isEmpty())
        return refuse(QStringLiteral("Voer een geldige omschrijving in voor dit bericht"));
    if (text(row, "opm_tekst").trimmed().isEmpty())
        return refuse(QStringLiteral("Voer een geldige tekst in voor dit bericht"));
    return std::nullopt;
}

// ---- work booklets -------------------------------------------------------------------------------

TFWerkmappen::TFWerkmappen(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("werkmappen"), QStringLiteral("wer_id"), QStringLiteral("wer_bdr_id"),
                           QStringLiteral("wer_mapnummer, wer_id")},
                      company, QStringLiteral("Werkboekjes"), {}, parent)
{
    setObjectName(QStringLiteral("FWerkmappen"));
    QFormLayout *f = page(pages(this, sideLayout()), QStringLiteral("Instellingen"));
    QWidget *nummer = addField(platform::textField(QStringLiteral("wer_mapnummer"), QStringLiteral("Nummer werkboekje"), 40), f);
    const QVariantMap binds{{QStringLiteral(":bedrijf"), company}};
    addField(platform::lookupField(QStringLiteral("wer_mapnummer_vorig"), QStringLiteral("Nummer vorig werkboekje"),
                                   [&db, binds] {
                                       return platform::readLookup(
                                           db,
                                           QStringLiteral("select wer_mapnummer, wer_mapnummer from werkmappen"
                                                          " where wer_bdr_id = :bedrijf order by wer_mapnummer"),
                                           binds);
                                   }),
             f);
    addField(platform::textField(QStringLiteral("wer_map_omschrijving"), QStringLiteral("Omschrijving"), 40), f);
    addField({QStringLiteral("wer_registratie"), QStringLiteral("Datum registratie werkboekje"), FieldSpec::DateTime}, f);
    addField({QStringLiteral("wer_uitgiftedatum"), QStringLiteral("Datum uitgifte werkboekje"), FieldSpec::DateTime}, f);
    addField({QStringLiteral("wer_innamedatum"), QStringLiteral("Datum innemen werkboekje"), FieldSpec::DateTime}, f);
    addField(platform::lookupField(QStringLiteral("wer_chf_id"), QStringLiteral("Naam chauffeur"),
                                   [&db, binds] {
                                       return platform::readLookup(
                                           db,
                                           QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs"
                                                          " where chf_bdr_id = :bedrijf order by chf_naam"),
                                           binds);
                                   }),
             f);
    addField({QStringLiteral("wer_toelichting"), QStringLiteral("Toelichting"), FieldSpec::Memo}, f);
    whenLeft(nummer, this, [this] { MapnummerExit(); });
    setColumns({{QStringLiteral("wer_mapnummer"), QStringLiteral("Nummer werkboekje"), {}},
                {QStringLiteral("wer_map_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("wer_mapnummer"), kSearchPrompt);
    Openen();
}

QVariantMap TFWerkmappen::newRow() const
{
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    return {{QStringLiteral("wer_registratie"), today}, {QStringLiteral("wer_uitgiftedatum"), today}};
}

void TFWerkmappen::afterInsert()
{
    if (QWidget *e = editor(QStringLiteral("wer_mapnummer")))
        e->setFocus();
}

void TFWerkmappen::MapnummerExit()
{
    if (state() == State::Browse)
        return;
    QWidget *omschrijving = editor(QStringLiteral("wer_map_omschrijving"));
    if (platform::editorValue(omschrijving).toString().isEmpty())
        platform::setEditorValue(omschrijving, platform::editorValue(editor(QStringLiteral("wer_mapnummer"))));
}

std::optional<StoreRefusal> TFWerkmappen::checkRow(QVariantMap &row)
{
    if (text(row, "wer_mapnummer").trimmed().isEmpty())
        return StoreRefusal{QStringLiteral("Voer geldig nummer in voor het werkboekje en probeer opnieuw"),
                            platform::MessageKind::Warning, QStringLiteral("Onderhoud werkmap")};
    return std::nullopt;
}

// ---- ride filters ----------------------------------------------------------------------------------

TFSchermfilters::TFSchermfilters(platform::Db &db, int company, int userId, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("ritfilters"), QStringLiteral("rfi_id"), QStringLiteral("rfi_bdr_id"),
                           QStringLiteral("rfi_omschrijving, rfi_id")},
                      company, QStringLiteral("Schermfilters"), {}, parent),
      m_admin(mayEditStoredSql(db, userId))
{
    setObjectName(QStringLiteral("FSchermfilters"));
    QTabWidget *tabs = pages(this, sideLayout());
    QFormLayout *f = page(tabs, QStringLiteral("Instellingen"));
    addField(platform::textField(QStringLiteral("rfi_omschrijving"), QStringLiteral("Omschrijving"), 50), f);
    addField(platform::yesNo(QStringLiteral("rfi_actief"), QStringLiteral("Filter actief")), f);
    auto *condition = qobject_cast<QPlainTextEdit *>(
        addField({QStringLiteral("rfi_tekst"), QStringLiteral("Filter rittenscherm"), FieldSpec::Memo}, f));
    if (condition && !m_admin) {
        condition->setReadOnly(true);
        condition->setToolTip(QStringLiteral("Alleen een beheerder kan het filter wijzigen"));
    }
    QFormLayout *id = page(tabs, QStringLiteral("Identificatie"));
    auto *key = new QLabel(this);
    key->setObjectName(QStringLiteral("Referentiesleutel"));
    id->addRow(QStringLiteral("Referentiesleutel"), key);
    connect(this, &MaintenanceForm::currentChanged, key, [this, key] { key->setText(currentKey().toString()); });
    setColumns({{QStringLiteral("rfi_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("rfi_actief"), QStringLiteral("Actief"),
                 [](const platform::RecordView &r) -> QVariant {
                     return r.value(QStringLiteral("rfi_actief")).toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
                 }}});
    setSearch(QStringLiteral("rfi_omschrijving"), kSearchPrompt);
    Openen();
}

QVariantMap TFSchermfilters::newRow() const
{
    return {{QStringLiteral("rfi_actief"), 1},
            {QStringLiteral("rfi_omschrijving"), QStringLiteral("Standaardfilter")},
            {QStringLiteral("rfi_tekst"), QStringLiteral("(pla_combineren=1)")}};
}

void TFSchermfilters::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    m_shownCondition = row.value(QStringLiteral("rfi_tekst")).toString();
}

std::optional<StoreRefusal> TFSchermfilters::checkRow(QVariantMap &row)
{
    const QString condition = text(row, "rfi_tekst");
    if (!m_admin) {
        if (condition != m_shownCondition)
            return StoreRefusal{QStringLiteral("Alleen een beheerder kan het filter van het rittenscherm wijzigen")};
        return std::nullopt;
    }
    if (const std::optional<QString> why = checkRideCondition(m_db, condition))
        return StoreRefusal{*why};
    return std::nullopt;
}

// ---- task planner ----------------------------------------------------------------------------------

TFTaakplanner::TFTaakplanner(platform::Db &db, int userId, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("taakplanner"), QStringLiteral("taa_id"), QString(),
                           QStringLiteral("taa_uitvoeren desc, taa_actief, taa_id")},
                      0, QStringLiteral("Taakplanner"), {}, parent),
      m_user(userId)
{
    setObjectName(QStringLiteral("FTaakplanner"));
    QTabWidget *tabs = pages(this, sideLayout());
    QFormLayout *f = page(tabs, QStringLiteral("Instellingen"));
    addField(platform::textField(QStringLiteral("taa_omschrijving"), QStringLiteral("Omschrijving"), 50), f);
    addField(platform::choice(QStringLiteral("taa_soort"), QStringLiteral("Soort taak"),
                              {{0, QStringLiteral("Afdrukken van een ritopdracht")},
                               {1, QStringLiteral("Verzenden ritopdracht per email")},
                               {2, QStringLiteral("Verzenden ritopdracht per SMS")},
                               {3, QStringLiteral("Groeps- en schoolvervoer activeren")},
                               {4, QStringLiteral("Verzenden planning per chauffeur via email")}}),
             f);
    addField(platform::choice(QStringLiteral("taa_actief"), QStringLiteral("Status"),
                              {{0, QStringLiteral("Niet actief")}, {1, QStringLiteral("Actief")}}),
             f);
    addField({QStringLiteral("taa_uitvoeren"), QStringLiteral("Datum en tijd uitvoeren"), FieldSpec::DateTime}, f);
    addField(platform::textField(QStringLiteral("taa_telefoon"), QStringLiteral("GSM nummer"), 20),
             page(tabs, QStringLiteral("SMS")));
    addField(platform::textField(QStringLiteral("taa_printer"), QStringLiteral("Printer locatie"), 50),
             page(tabs, QStringLiteral("Printer")));
    addField(platform::textField(QStringLiteral("taa_email"), QStringLiteral("Email adres"), 254),
             page(tabs, QStringLiteral("Email")));
    addField(platform::textField(QStringLiteral("taa_rapport"), QStringLiteral("Rapport locatie"), 254),
             page(tabs, QStringLiteral("Rapport")));
    QFormLayout *status = page(tabs, QStringLiteral("Status"));
    addField({QStringLiteral("taa_aangemaakt"), QStringLiteral("Aangemaakt"), FieldSpec::DateTime}, status);
    addField(platform::textField(QStringLiteral("taa_resultaat"), QStringLiteral("Resultaat"), 50), status);
    QFormLayout *links = page(tabs, QStringLiteral("Koppelingen"));
    addField({QStringLiteral("taa_rit"), QStringLiteral("Rit"), FieldSpec::Integer}, links);
    addField({QStringLiteral("taa_wagen"), QStringLiteral("Wagen"), FieldSpec::Integer}, links);
    addField({QStringLiteral("taa_chauffeur"), QStringLiteral("Chauffeur"), FieldSpec::Integer}, links);
    addField({QStringLiteral("taa_subcentrale"), QStringLiteral("Subcentrale"), FieldSpec::Integer}, links);
    QFormLayout *interval = page(tabs, QStringLiteral("Interval"));
    addField(platform::choice(QStringLiteral("taa_herhalen"), QStringLiteral("Actie herhalen"),
                              {{0, QStringLiteral("Niet actief")}, {1, QStringLiteral("Actief")}}),
             interval);
    addField({QStringLiteral("taa_interval"), QStringLiteral("Aantal dagen tussen herhalen"), FieldSpec::Integer},
             interval);
    readAlso({QStringLiteral("taa_verwerkt"), QStringLiteral("taa_gebruiker")});
    const auto when = [](const char *column) {
        return [c = QString::fromLatin1(column)](const platform::RecordView &r) -> QVariant {
            return r.value(c).toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
        };
    };
    setColumns({{QStringLiteral("taa_actief"), QStringLiteral("Status"),
                 [](const platform::RecordView &r) -> QVariant { return statusText(r.value(QStringLiteral("taa_actief"))); }},
                {QStringLiteral("taa_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("taa_uitvoeren"), QStringLiteral("Uitvoeren"), when("taa_uitvoeren")},
                {QStringLiteral("taa_verwerkt"), QStringLiteral("Verwerkt"), when("taa_verwerkt")}});
    setSearch(QStringLiteral("taa_omschrijving"), kSearchPrompt);
    Openen();
}

QString TFTaakplanner::statusText(const QVariant &taa_actief)
{
    return taa_actief.toInt() != 0 ? QStringLiteral("Wachtend") : QStringLiteral("Afgewerkt");
}

QVariantMap TFTaakplanner::newRow() const
{
    const QDateTime now = QDateTime::currentDateTime();
    QVariantMap row{{QStringLiteral("taa_uitvoeren"), now}, {QStringLiteral("taa_verwerkt"), now},
                    {QStringLiteral("taa_aangemaakt"), now}, {QStringLiteral("taa_rit"), 0},
                    {QStringLiteral("taa_herhalen"), 0}, {QStringLiteral("taa_interval"), 7},
                    {QStringLiteral("taa_resultaat"), QString()}, {QStringLiteral("taa_gebruiker"), m_user},
                    {QStringLiteral("taa_chauffeur"), 0}, {QStringLiteral("taa_subcentrale"), 0},
                    {QStringLiteral("taa_wagen"), 0}, {QStringLiteral("taa_omschrijving"), QStringLiteral("Standaard taak")},
                    {QStringLiteral("taa_soort"), 0}, {QStringLiteral("taa_actief"), 1}};
    for (const char *c : {"taa_email", "taa_host_wachtwoord", "taa_host_inlognaam", "taa_host_locatie", "taa_printer",
                          "taa_telefoon", "taa_rapport"})
        row.insert(QString::fromLatin1(c), QString());
    return row;
}

// ---- system log --------------------------------------------------------------------------------------

TFLogboekSysteem::TFLogboekSysteem(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("berichten"), QStringLiteral("ber_id"), QStringLiteral("ber_bedrijf"),
                           QStringLiteral("ber_datum desc, ber_id desc")},
                      company, QStringLiteral("Systeem logboek"),
                      platform::MaintenanceOptions{.insert = false, .remove = false}, parent)
{
    setObjectName(QStringLiteral("FLogboekSysteem"));
    QTabWidget *tabs = pages(this, sideLayout());
    QFormLayout *overzicht = page(tabs, QStringLiteral("Overzicht"));
    for (const auto &[column, caption] :
         {std::pair{"ber_omschrijving", "Omschrijving"}, {"ber_tekst", "Bericht"}, {"ber_groep", "Groep"},
          {"ber_type", "Type"}, {"ber_link", "Koppeling"}})
        addField({QString::fromLatin1(column), QString::fromLatin1(caption), FieldSpec::ReadOnly}, overzicht);
    addField({QStringLiteral("ber_opdracht"), QStringLiteral("Opdracht"), FieldSpec::ReadOnly},
             page(tabs, QStringLiteral("Opdracht")));
    addField({QStringLiteral("ber_reiziger"), QStringLiteral("Reiziger"), FieldSpec::ReadOnly},
             page(tabs, QStringLiteral("Reiziger")));
    readAlso({QStringLiteral("ber_chauffeur")});
    setColumns({{QStringLiteral("ber_type"), QString(), [](const platform::RecordView &) -> QVariant { return QString(); }},
                {QStringLiteral("ber_datum"), QStringLiteral("Datum"),
                 [](const platform::RecordView &r) -> QVariant {
                     return r.value(QStringLiteral("ber_datum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
                 }},
                {QStringLiteral("ber_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    // The first column is a bar in the colour of the row's type.
    grid()->setItemDelegateForColumn(0, new platform::ColourBlockDelegate(
                                            [m = model()](int row) {
                                                return TFLogboekSysteem::typeColour(m->value(row, QStringLiteral("ber_type")).toInt());
                                            },
                                            this));
    setSearch(QStringLiteral("ber_omschrijving"), kSearchPrompt);
    Openen();
}

QColor TFLogboekSysteem::typeColour(int ber_type)
{
    switch (ber_type) {
    case 0: return QColor(Qt::green);      // lime
    case 1: return QColor(Qt::red);
    case 4: return QColor(Qt::blue);
    case 6: return QColor(Qt::yellow);
    default: return {};
    }
}

// ---- web pages -------------------------------------------------------------------------------------------

TFhtml::TFhtml(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("webpagina"), QStringLiteral("web_id"), QString(),
                           QStringLiteral("web_omschrijving, web_id")},
                      0, QStringLiteral("HTML"), {}, parent)
{
    setObjectName(QStringLiteral("Fhtml"));
    m_pages = pages(this, sideLayout());
    addField(platform::textField(QStringLiteral("web_omschrijving"), QStringLiteral("Omschrijving"), 50),
             page(m_pages, QStringLiteral("Instellingen")));
    readAlso({QStringLiteral("web_tekst"), QStringLiteral("web_sleutel")});
    m_browser = new platform::ui::WebView(m_pages);
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    m_pages->addTab(m_browser, QStringLiteral("HTML"));
    setColumns({{QStringLiteral("web_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("web_omschrijving"), kSearchPrompt);
    Openen();
}

void TFhtml::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    m_html = row.value(QStringLiteral("web_tekst")).toString();
    m_browser->setHtml(m_html);
}

void TFhtml::afterInsert() { m_pages->setCurrentIndex(0); }

} // namespace shell
