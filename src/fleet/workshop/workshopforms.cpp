#include "workshopforms.h"

#include "../fleetui.h"
#include "workshopreports.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/rowwriter.h>
#include <platform/ui/dbgridobj.h>
#include <platform/ui/formkit.h>

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<fleet::TFOnderhoudSoorten> FOnderhoudSoorten;
QPointer<fleet::TFOWerkzaamheden> FOWerkzaamheden;
QPointer<fleet::TFOnderdelen> FOnderdelen;
QPointer<fleet::TFWerkplaatsen> FWerkplaatsen;
QPointer<fleet::TFSchadeMeldingen> FSchadeMeldingen;
QPointer<fleet::TFStoring> FStoring;

namespace fleet {

namespace {

using platform::FieldSpec;

const QString kDescriptionRefusal = QStringLiteral("Voer een geldige omschrijving in en probeer opnieuw");

bool askWarning(QWidget *parent, const QString &text, const QString &caption)
{
    return platform::showMessage(parent, {platform::MessageKind::Warning, caption, text,
                                          platform::Button::Yes | platform::Button::No, platform::Button::No})
           == platform::Button::Yes;
}

QTableWidget *workshopGrid(QWidget *parent, const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QString textOf(const QVariantMap &row, const char *column) { return row.value(QLatin1String(column)).toString().trimmed(); }

} // namespace

// ---- kinds ---------------------------------------------------------------------------------------

TFOnderhoudSoorten::TFOnderhoudSoorten(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("onderhoudsoorten"), QStringLiteral("ond_id"), QStringLiteral("ond_bdr_id"),
                           QStringLiteral("ond_omschrijving, ond_id")},
                      company, QStringLiteral("Onderhoudsoorten"), {}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FOnderhoudSoorten"));
    addField(platform::field(FieldSpec::Text, "ond_omschrijving", "Omschrijving", 50));
    addEditor(QStringLiteral("ond_kilometers"), QStringLiteral("Standaard kilometers"), odometerEditor(this));
    addField(platform::yesNo(QStringLiteral("ond_actief"), QStringLiteral("Onderhoud actief")));
    setColumns({{QStringLiteral("ond_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("ond_omschrijving"), QStringLiteral("Voer de omschrijving in"));

    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("Werkzaamheden"), box));
    Taken = workshopGrid(box, {QStringLiteral("Taak"), QStringLiteral("Omschrijving"), QStringLiteral("Actief")});
    connect(Taken, &QTableWidget::currentCellChanged, this, [this](int row) { moveToTask(row); });
    layout->addWidget(Taken, 1);
    auto *form = new QFormLayout;
    Volgorde = new platform::IntField(box);
    Volgorde->setObjectName(QStringLiteral("owe_volgorde"));
    form->addRow(QStringLiteral("Taak (volgorde)"), Volgorde);
    Taak = new platform::ValueCombo(box);
    Taak->setObjectName(QStringLiteral("owe_oel_id"));
    platform::fillLookup(Taak, [&db, company] {
        return platform::readLookup(db, QStringLiteral("select oel_id, oel_omschrijving from onderhoudelementen"
                                                       " where oel_bdr_id = :c order by oel_omschrijving"),
                                    {{QStringLiteral(":c"), company}});
    });
    form->addRow(QStringLiteral("Werkzaamheid"), Taak);
    TaakToelichting = new QLabel(box);
    TaakToelichting->setWordWrap(true);
    form->addRow(TaakToelichting);
    connect(Taak, &platform::ValueCombo::valueChanged, this, [this] {
        TaakToelichting->setText(m_db.scalar(QStringLiteral("select oel_toelichting from onderhoudelementen where oel_id = :id"),
                                             {{QStringLiteral(":id"), Taak->value()}})
                                     .toString());
    });
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, box);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("Nieuwe taak"), [this] { NieuweTaak(); });
    button(QStringLiteral("Opslaan taak"), [this] { OpslaanTaak(); });
    button(QStringLiteral("Verwijderen taak"), [this] { VerwijderenTaak(); });
    buttons->addStretch();
    layout->addLayout(buttons);
    sideLayout()->insertWidget(1, box, 1);
    connect(this, &MaintenanceForm::currentChanged, this, &TFOnderhoudSoorten::showTasks);
    Openen();
}

QVariantMap TFOnderhoudSoorten::newRow() const
{
    return {{QStringLiteral("ond_actief"), 1}, {QStringLiteral("ond_kilometers"), platform::Decimal::fromInt(15000).toVariant()}};
}

std::optional<platform::StoreRefusal> TFOnderhoudSoorten::checkRow(QVariantMap &row)
{
    if (textOf(row, "ond_omschrijving").isEmpty())
        return platform::StoreRefusal{kDescriptionRefusal};
    return std::nullopt;
}

bool TFOnderhoudSoorten::confirmDelete()
{
    return askWarning(this, QStringLiteral("Wenst u dit onderhoudschema te verwijderen?"), QStringLiteral("Controle gegevens"));
}

void TFOnderhoudSoorten::removeRow(const QVariant &key) { deleteMaintenanceKind(m_db, m_company, key.toInt()); }

void TFOnderhoudSoorten::showTasks()
{
    m_tasks.clear();
    try {
        if (currentKey().isValid())
            m_tasks = kindTasks(m_db, m_company, currentKey().toInt(), false);
    } catch (...) {
        platform::handleException(this);
    }
    const QSignalBlocker block(Taken);
    Taken->setRowCount(int(m_tasks.size()));
    for (int r = 0; r < m_tasks.size(); ++r) {
        Taken->setItem(r, 0, new QTableWidgetItem(m_tasks[r].value(QStringLiteral("owe_volgorde")).toString()));
        Taken->setItem(r, 1, new QTableWidgetItem(m_tasks[r].value(QStringLiteral("oel_omschrijving")).toString()));
        Taken->setItem(r, 2, new QTableWidgetItem(m_tasks[r].value(QStringLiteral("oel_actief")).toInt() == 1
                                                      ? QStringLiteral("Ja") : QStringLiteral("Nee")));
    }
    moveToTask(m_tasks.isEmpty() ? -1 : 0);
}

void TFOnderhoudSoorten::moveToTask(int row)
{
    m_newLink = false;
    m_link = row >= 0 && row < m_tasks.size() ? m_tasks[row].value(QStringLiteral("owe_id")).toInt() : 0;
    if (row >= 0 && Taken->currentRow() != row) {
        const QSignalBlocker block(Taken);
        Taken->setCurrentCell(row, 0);
    }
    Volgorde->setFieldValue(row >= 0 ? m_tasks[row].value(QStringLiteral("owe_volgorde")) : QVariant());
    Taak->setValue(row >= 0 ? m_tasks[row].value(QStringLiteral("owe_oel_id")) : QVariant());
}

void TFOnderhoudSoorten::NieuweTaak()
{
    if (!currentKey().isValid())
        return;
    m_newLink = true;
    m_link = 0;
    Volgorde->setFieldValue(1);
    Taak->setValue(-1);
}

bool TFOnderhoudSoorten::OpslaanTaak()
{
    if (!currentKey().isValid() || (!m_newLink && m_link == 0))
        return false;
    const int task = Taak->value().toInt();
    if (task <= 0) {
        platform::checkFailed(this, QStringLiteral("Voer een geldige werkzaamheid in en probeer opnieuw"));
        return false;
    }
    try {
        platform::RowWriter writer(m_db, QStringLiteral("onderhoudwerkzaamheden"), QStringLiteral("owe_id"));
        const QVariantMap values{{QStringLiteral("owe_ond_id"), currentKey()},
                                 {QStringLiteral("owe_oel_id"), task},
                                 {QStringLiteral("owe_volgorde"), Volgorde->fieldValue().isNull() ? 1 : Volgorde->fieldValue()}};
        if (m_newLink)
            writer.insert(values);
        else
            writer.update(m_link, values, {{QStringLiteral("owe_ond_id"), currentKey()}});
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    showTasks();
    return true;
}

void TFOnderhoudSoorten::VerwijderenTaak()
{
    if (m_link == 0 || m_newLink)
        return;
    if (!askWarning(this, QStringLiteral("Wenst u dit onderhoudsonderdeel te verwijderen?"), QStringLiteral("Controle gegevens")))
        return;
    try {
        m_db.exec(QStringLiteral("delete from onderhoudwerkzaamheden where owe_id = :id and owe_ond_id = :kind"),
                  {{QStringLiteral(":id"), m_link}, {QStringLiteral(":kind"), currentKey()}});
    } catch (...) {
        platform::handleException(this);
    }
    showTasks();
}

// ---- tasks ------------------------------------------------------------------------------------------

TFOWerkzaamheden::TFOWerkzaamheden(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("onderhoudelementen"), QStringLiteral("oel_id"), QStringLiteral("oel_bdr_id"),
                           QStringLiteral("oel_omschrijving, oel_id")},
                      company, QStringLiteral("Werkzaamheden"), {}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FOWerkzaamheden"));
    addField(platform::field(FieldSpec::Text, "oel_omschrijving", "Omschrijving", 120));
    addField({QStringLiteral("oel_toelichting"), QStringLiteral("Toelichting"), FieldSpec::Memo});
    addField(platform::yesNo(QStringLiteral("oel_actief"), QStringLiteral("Werkzaamheid actief")));
    addField(platform::field(FieldSpec::Decimal, "oel_eenheid", "Eenheid"));
    addField(platform::field(FieldSpec::Decimal, "oel_bedrag", "Bedrag per eenheid"));
    QWidget *vat = addField(platform::lookupField(QStringLiteral("oel_btw_code"), QStringLiteral("BTW stelsel"), [&db] {
        return platform::readLookup(db, QStringLiteral("select btw_id, btw_omschrijving from btw order by btw_omschrijving"));
    }));
    addField(platform::field(FieldSpec::Decimal, "oel_btw_perc", "BTW percentage"));
    QWidget *article = addField(platform::lookupField(QStringLiteral("oel_reg_code"), QStringLiteral("Artikelnummer"), [&db, company] {
        return platform::readLookup(db, QStringLiteral("select art_id, art_omschrijving from artikelen where art_bdr_id = :c"
                                                       " order by art_omschrijving"),
                                    {{QStringLiteral(":c"), company}});
    }));
    addField(platform::field(FieldSpec::Text, "oel_factuurtekst", "Factuurtekst", 300));
    addField(platform::yesNo(QStringLiteral("oel_reg_btw"), QStringLiteral("Opnemen op factuur")));
    platform::whenEdited(vat, this, [this] {
        if (!loading() && state() != State::Browse)
            vatChosen();
    });
    platform::whenEdited(article, this, [this] {
        if (!loading() && state() != State::Browse)
            articleChosen();
    });
    setColumns({{QStringLiteral("oel_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("oel_omschrijving"), QStringLiteral("Voer de omschrijving in"));

    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("Onderdelen"), box));
    Onderdelen = workshopGrid(box, {QStringLiteral("Aantal"), QStringLiteral("Omschrijving"), QStringLiteral("Codenummer")});
    connect(Onderdelen, &QTableWidget::currentCellChanged, this, [this] {
        const bool current = Onderdelen->currentRow() >= 0;
        BtnWijzigenOnderdeel->setEnabled(current);
        BtnVerwijderenOnderdeel->setEnabled(current);
    });
    layout->addWidget(Onderdelen, 1);
    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Nieuw onderdeel"), box);
    add->setToolTip(QStringLiteral("Nieuw onderdeel toevoegen"));
    connect(add, &QPushButton::clicked, this, &TFOWerkzaamheden::NieuwOnderdeel);
    BtnWijzigenOnderdeel = new QPushButton(QStringLiteral("Wijzigen onderdeel"), box);
    connect(BtnWijzigenOnderdeel, &QPushButton::clicked, this, &TFOWerkzaamheden::WijzigenOnderdeel);
    BtnVerwijderenOnderdeel = new QPushButton(QStringLiteral("Verwijderen onderdeel"), box);
    connect(BtnVerwijderenOnderdeel, &QPushButton::clicked, this, &TFOWerkzaamheden::VerwijderenOnderdeel);
    for (QPushButton *b : {add, BtnWijzigenOnderdeel, BtnVerwijderenOnderdeel})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    sideLayout()->insertWidget(1, box, 1);
    connect(this, &MaintenanceForm::currentChanged, this, &TFOWerkzaamheden::showParts);
    Openen();
}

QVariantMap TFOWerkzaamheden::newRow() const
{
    const QVariant zero = platform::Decimal().toVariant();
    return {{QStringLiteral("oel_actief"), 1},         {QStringLiteral("oel_btw_perc"), zero},
            {QStringLiteral("oel_factuurtekst"), QString()}, {QStringLiteral("oel_reg_btw"), 0},
            {QStringLiteral("oel_reg_code"), 0},       {QStringLiteral("oel_eenheid"), zero},
            {QStringLiteral("oel_bedrag"), zero},      {QStringLiteral("oel_btw_code"), QString()}};
}

std::optional<platform::StoreRefusal> TFOWerkzaamheden::checkRow(QVariantMap &row)
{
    if (textOf(row, "oel_omschrijving").isEmpty())
        return platform::StoreRefusal{kDescriptionRefusal};
    return std::nullopt;
}

void TFOWerkzaamheden::vatChosen()
{
    const QVariant perc = m_db.scalar(QStringLiteral("select btw_perc from btw where btw_id = :id"),
                                      {{QStringLiteral(":id"), platform::editorValue(editor(QStringLiteral("oel_btw_code")))}});
    if (perc.isValid())
        platform::setEditorValue(editor(QStringLiteral("oel_btw_perc")), platform::Decimal::fromVariant(perc).toDouble());
}

void TFOWerkzaamheden::articleChosen()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select art_id, art_prijs, art_tekst from artikelen where art_id = :id and art_bdr_id = :c"),
                            {{QStringLiteral(":id"), platform::editorValue(editor(QStringLiteral("oel_reg_code")))},
                             {QStringLiteral(":c"), m_company}});
    if (!q.next())
        return;
    platform::setEditorValue(editor(QStringLiteral("oel_bedrag")), platform::Decimal::fromVariant(q.value(1)).toDouble());
    platform::setEditorValue(editor(QStringLiteral("oel_factuurtekst")), q.value(2).toString());
}

void TFOWerkzaamheden::showParts()
{
    m_parts.clear();
    try {
        if (currentKey().isValid())
            m_parts = taskParts(m_db, currentKey().toInt());
    } catch (...) {
        platform::handleException(this);
    }
    Onderdelen->setRowCount(int(m_parts.size()));
    for (int r = 0; r < m_parts.size(); ++r) {
        Onderdelen->setItem(r, 0, new QTableWidgetItem(platform::Decimal::fromVariant(m_parts[r].value(QStringLiteral("opw_aantal"))).toString(2, u',')));
        Onderdelen->setItem(r, 1, new QTableWidgetItem(m_parts[r].value(QStringLiteral("ond_omschrijving")).toString()));
        Onderdelen->setItem(r, 2, new QTableWidgetItem(m_parts[r].value(QStringLiteral("ond_codenummer")).toString()));
    }
    Onderdelen->setCurrentCell(m_parts.isEmpty() ? -1 : 0, 0);
    BtnWijzigenOnderdeel->setEnabled(!m_parts.isEmpty());
    BtnVerwijderenOnderdeel->setEnabled(!m_parts.isEmpty());
}

void TFOWerkzaamheden::NieuwOnderdeel()
{
    if (!currentKey().isValid())
        return;
    TFOnderdeelWijzigen dialog(m_db, m_company, currentKey().toInt(), 0, this);
    dialog.exec();
    showParts();
}

void TFOWerkzaamheden::WijzigenOnderdeel()
{
    const int row = Onderdelen->currentRow();
    if (row < 0 || row >= m_parts.size())
        return;
    TFOnderdeelWijzigen dialog(m_db, m_company, currentKey().toInt(), m_parts[row].value(QStringLiteral("opw_id")).toInt(), this);
    dialog.exec();
    showParts();
}

void TFOWerkzaamheden::VerwijderenOnderdeel()
{
    const int row = Onderdelen->currentRow();
    if (row < 0 || row >= m_parts.size())
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u dit onderdeel te verwijderen?"), QStringLiteral("Verwijderen gegevens")))
        return;
    try {
        m_db.exec(QStringLiteral("delete from onderdelenwerkzaamheden where opw_id = :id and opw_oel_id = :task"),
                  {{QStringLiteral(":id"), m_parts[row].value(QStringLiteral("opw_id"))}, {QStringLiteral(":task"), currentKey()}});
    } catch (...) {
        platform::handleException(this);
    }
    showParts();
}

TFOnderdeelWijzigen::TFOnderdeelWijzigen(platform::Db &db, int company, int taskId, int partLink, QWidget *parent)
    : QDialog(parent), m_db(db), m_task(taskId), m_link(partLink)
{
    setObjectName(QStringLiteral("FOnderdeelWijzigen"));
    setWindowTitle(QStringLiteral("Onderhoud onderdeel"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Onderdeel = new platform::ValueCombo(this);
    platform::fillLookup(Onderdeel, [&db, company] {
        return platform::readLookup(db, QStringLiteral("select ond_id, ond_omschrijving from onderdelen where ond_bdr_id = :c"
                                                       " order by ond_omschrijving"),
                                    {{QStringLiteral(":c"), company}});
    });
    form->addRow(QStringLiteral("Onderdeel"), Onderdeel);
    Aantal = new platform::DecimalField(this);
    form->addRow(QStringLiteral("Aantal"), Aantal);
    connect(Onderdeel, &platform::ValueCombo::valueChanged, Aantal, [this] { Aantal->setFocus(); });
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Opslaan"), this);
    connect(save, &QPushButton::clicked, this, [this] { Opslaan(); });
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    if (m_link > 0) {
        QSqlQuery q = m_db.exec(QStringLiteral("select opw_ond_id, opw_aantal from onderdelenwerkzaamheden where opw_id = :id"),
                                {{QStringLiteral(":id"), m_link}});
        if (q.next()) {
            Onderdeel->setValue(q.value(0));
            Aantal->setFieldValue(platform::Decimal::fromVariant(q.value(1)).toDouble());
        }
    } else {
        Aantal->setFieldValue(1.0);
    }
}

bool TFOnderdeelWijzigen::Opslaan()
{
    try {
        platform::RowWriter writer(m_db, QStringLiteral("onderdelenwerkzaamheden"), QStringLiteral("opw_id"));
        const QVariantMap values{{QStringLiteral("opw_oel_id"), m_task},
                                 {QStringLiteral("opw_ond_id"), Onderdeel->value()},
                                 {QStringLiteral("opw_aantal"), platform::Decimal::fromVariant(Aantal->fieldValue()).toVariant()}};
        if (m_link > 0)
            writer.update(m_link, values);
        else
            writer.insert(values);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    accept();
    return true;
}

// ---- parts --------------------------------------------------------------------------------------------

TFOnderdelen::TFOnderdelen(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("onderdelen"), QStringLiteral("ond_id"), QStringLiteral("ond_bdr_id"),
                           QStringLiteral("ond_omschrijving, ond_id")},
                      company, QStringLiteral("Onderdelen"), {}, parent)
{
    setObjectName(QStringLiteral("FOnderdelen"));
    addField(platform::field(FieldSpec::Text, "ond_codenummer", "Code", 20));
    addField(platform::field(FieldSpec::Text, "ond_omschrijving", "Omschrijving", 80));
    setColumns({{QStringLiteral("ond_codenummer"), QStringLiteral("Code"), {}},
                {QStringLiteral("ond_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("ond_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

QVariantMap TFOnderdelen::newRow() const
{
    return {{QStringLiteral("ond_codenummer"), QString()}, {QStringLiteral("ond_leverancier"), 0},
            {QStringLiteral("ond_omschrijving"), QString()}};
}

std::optional<platform::StoreRefusal> TFOnderdelen::checkRow(QVariantMap &row)
{
    if (textOf(row, "ond_codenummer").isEmpty())
        return platform::StoreRefusal{QStringLiteral("Controleer het codenummer en probeer opnieuw")};
    if (textOf(row, "ond_omschrijving").isEmpty())
        return platform::StoreRefusal{QStringLiteral("Controleer de omschrijving en probeer opnieuw")};
    return std::nullopt;
}

// ---- workshops ----------------------------------------------------------------------------------------

TFWerkplaatsen::TFWerkplaatsen(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("werkplaatsen"), QStringLiteral("wer_id"), QStringLiteral("wer_bdr_id"),
                           QStringLiteral("wer_omschrijving, wer_id")},
                      company, QStringLiteral("Werkplaatsen"), {}, parent)
{
    setObjectName(QStringLiteral("FWerkplaatsen"));
    addField(platform::field(FieldSpec::Text, "wer_omschrijving", "Omschrijving", 50));
    addField(platform::field(FieldSpec::Text, "wer_contact", "Contactpersoon", 50));
    addField(platform::field(FieldSpec::Text, "wer_telefoon", "Telefoon", 50));
    addField(platform::field(FieldSpec::Text, "wer_telefax", "Telefax", 50));
    addField(platform::field(FieldSpec::Text, "wer_email", "Emailadres", 150));
    QWidget *street = addField(platform::field(FieldSpec::Text, "wer_straat", "Straat / Huisnummer", 50));
    street->setToolTip(QStringLiteral("Voer de straatnaam in  (dubbelklik voor zoekvenster)"));
    street->installEventFilter(this);
    addField(platform::field(FieldSpec::Text, "wer_huisnummer", "Huisnummer", 10));
    addField(platform::field(FieldSpec::Text, "wer_postcode", "Postcode / Stad", 10));
    addField(platform::field(FieldSpec::Text, "wer_stad", "Stad", 50));
    addField(platform::yesNo(QStringLiteral("wer_actief"), QStringLiteral("Werkplaats actief")));
    setColumns({{QStringLiteral("wer_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("wer_stad"), QStringLiteral("Stad"), {}}});
    setSearch(QStringLiteral("wer_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

QVariantMap TFWerkplaatsen::newRow() const { return {{QStringLiteral("wer_actief"), 1}}; }

std::optional<platform::StoreRefusal> TFWerkplaatsen::checkRow(QVariantMap &row)
{
    if (textOf(row, "wer_omschrijving").isEmpty())
        return platform::StoreRefusal{kDescriptionRefusal};
    if (textOf(row, "wer_stad").isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer een geldige stad in en probeer opnieuw")};
    return std::nullopt;
}

bool TFWerkplaatsen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == editor(QStringLiteral("wer_straat")))
        StraatZoeken();
    return MaintenanceForm::eventFilter(watched, event);
}

void TFWerkplaatsen::StraatZoeken()
{
    const QString city = platform::editorValue(editor(QStringLiteral("wer_stad"))).toString().trimmed();
    if (city.isEmpty()) {
        platform::information(this, QStringLiteral("Voer eerst een geldige stad in en probeer opnieuw"),
                              QStringLiteral("Opzoeken in stratenbestand"));
        return;
    }
    const shell::OwnerServices &o = shell::owners();
    if (!o.streetsInCity) {
        platform::serviceNotAvailable(this, QStringLiteral("Straten"));
        return;
    }
    const QString typed = platform::editorValue(editor(QStringLiteral("wer_straat"))).toString().trimmed();
    QList<QPair<QString, QVariantMap>> rows;
    try {
        for (const shell::StreetSegment &s : o.streetsInCity(m_db, city)) {
            if (!s.straatnaam.contains(typed, Qt::CaseInsensitive))
                continue;
            rows.append({QStringLiteral("%1  %2 %3  %4").arg(s.straatnaam, s.wijkcode, s.lettercombinatie, s.plaatsnaam),
                         {{QStringLiteral("wer_straat"), s.straatnaam}, {QStringLiteral("wer_stad"), s.plaatsnaam},
                          {QStringLiteral("wer_postcode"), s.wijkcode + QLatin1Char(' ') + s.lettercombinatie}}});
        }
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de straatnaam in"), rows);
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        platform::setEditorValue(editor(it.key()), it.value());
}

// ---- damage and fault reports -----------------------------------------------------------------------

IncidentForm::IncidentForm(platform::Db &db, int company, const IncidentKind &kind, const QString &programFolder,
                           QWidget *parent)
    : MaintenanceForm(db, {kind.table, kind.column("id"), kind.column("bdr_id"),
                           kind.column("afgemeld") + QStringLiteral(", ") + kind.column("datum_melding") + QStringLiteral(", ")
                               + kind.column("id")},
                      company, kind.damage ? QStringLiteral("Schades") : QStringLiteral("Storingen"),
                      {.search = true}, parent),
      m_kind(kind), m_company(company), m_programFolder(programFolder)
{
    const auto staff = [&db, company] {
        QList<platform::LookupItem> items;
        QSqlQuery q = db.exec(QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs where chf_bdr_id = :c order by chf_kavri"),
                              {{QStringLiteral(":c"), company}});
        while (q.next())
            items.append({q.value(0), q.value(1).toString().toUpper()});
        return items;
    };
    QList<platform::LookupItem> vehicles;
    try {
        QSqlQuery q = db.exec(QStringLiteral("select wag_id, wag_kavri, wag_omschrijving, wag_kenteken, wag_zoeker from wagens"
                                             " where wag_bdr_id = :c order by wag_kavri"),
                              {{QStringLiteral(":c"), company}});
        while (q.next()) {
            vehicles.append({q.value(0), q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString().toUpper()
                                             + QStringLiteral(" - ") + q.value(3).toString().toUpper()});
            m_vehicles.insert(q.value(0).toInt(), {{QStringLiteral("wag_kavri"), q.value(1)}, {QStringLiteral("wag_zoeker"), q.value(4)}});
        }
    } catch (...) {
        platform::handleException(this);
    }
    const auto c = [&kind](const char *name) { return kind.column(name); };
    // The current report is edited on its page "Registratieformulier".
    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *form = new QFormLayout(page);
    pages->addTab(page, QStringLiteral("Registratieformulier"));
    sideLayout()->insertWidget(0, pages, 1);
    addField({c("datum_melding"), QStringLiteral("Datum melding"), FieldSpec::DateTime}, form);
    addField(platform::lookupField(c("wag_id"), QStringLiteral("Wagen"), [vehicles] { return vehicles; }), form);
    addField(platform::lookupField(c("verantwoordelijke"), QStringLiteral("Uitvoerder"), staff), form);
    addField(platform::lookupField(c("schaderijder"), kind.damage ? QStringLiteral("Schaderijder") : QStringLiteral("Storing melder"),
                                   staff),
             form);
    addField(platform::yesNo(c("garantie"), QStringLiteral("Herstelling onder garantie")), form);
    addField(platform::yesNo(c("verzekering"), QStringLiteral("Herstellingskosten voor verzekering")), form);
    addField({c("datum_afmelding"), QStringLiteral("Afmeldingsdatum melding"), FieldSpec::DateTime}, form);
    addField({c("afgemeld"), kind.damage ? QStringLiteral("Schade afmelden, herstelling werd uitgevoerd")
                                         : QStringLiteral("Storing afmelden, herstelling werd uitgevoerd"),
              FieldSpec::Check},
             form);
    addField({c("toelichting"), kind.damage ? QStringLiteral("Toelichting / schade") : QStringLiteral("Toelichting / storing"),
              FieldSpec::Memo, {}, {}, kind.damage ? 0 : 300},
             form);
    const QHash<int, QVariantMap> known = m_vehicles;
    setColumns({{c("afgemeld"), QStringLiteral("Status"),
                 [c](const platform::RecordView &row) { return QVariant(incidentStatus(row.value(c("afgemeld")).toInt())); }},
                {c("wag_id"), QStringLiteral("Wagen"),
                 [c, known](const platform::RecordView &row) {
                     return known.value(row.value(c("wag_id")).toInt()).value(QStringLiteral("wag_zoeker"));
                 }},
                {c("datum_melding"), QStringLiteral("Meldingsdatum"),
                 [c](const platform::RecordView &row) {
                     return QVariant(row.value(c("datum_melding")).toDate().toString(QStringLiteral("dd-MM-yyyy")));
                 }}});
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar wagen"));
    auto *newReport = new QPushButton(kind.damage ? QStringLiteral("Schade melden") : QStringLiteral("Storing melden"), this);
    newReport->setToolTip(kind.damage ? QStringLiteral("Nieuwe schade melden") : QStringLiteral("Nieuwe storing melden"));
    connect(newReport, &QPushButton::clicked, this, [this] { insertRow(); });
    toolLayout()->insertWidget(0, newReport);
    auto *print = new QPushButton(QStringLiteral("Afdrukken"), this);
    print->setToolTip(kind.damage ? QStringLiteral("Afdrukken schadeformulier") : QStringLiteral("Afdrukken storingformulier"));
    connect(print, &QPushButton::clicked, this, &IncidentForm::Afdrukken);
    toolLayout()->insertWidget(1, print);
    grid()->setAlternatingRowColors(true);
    grid()->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: rgb(255, 251, 240); }"
                                         " QTableView::item:focus { background: yellow; color: black; }"));
    Openen();
}

QVariantMap IncidentForm::newRow() const { return newIncidentReport(m_kind, QDate::currentDate()); }

bool IncidentForm::mayInsert()
{
    if (state() != State::Browse) {
        platform::checkFailed(this, QStringLiteral("Uw bewerkte gegevens werden nog niet opgeslagen, probeer opnieuw"));
        return false;
    }
    return platform::askYesNo(this,
                              m_kind.damage ? QStringLiteral("Wenst u een nieuwe schade in te voeren?")
                                            : QStringLiteral("Wenst u een nieuwe storing in te voeren?"),
                              m_kind.damage ? QStringLiteral("Schade melden") : QStringLiteral("Storing melden"));
}

bool IncidentForm::confirmDelete()
{
    return platform::askYesNo(this,
                              m_kind.damage ? QStringLiteral("Wenst u deze registratie van de schade te verwijderen?")
                                            : QStringLiteral("Wenst u deze registratie van de storing te verwijderen?"),
                              QStringLiteral("Verwijderen gegevens"));
}

void IncidentForm::search()
{
    QList<QPair<QString, QVariantMap>> rows;
    for (int r = 0; r < rowCount(); ++r) {
        const QVariantMap row = model()->record(r);
        rows.append({m_vehicles.value(row.value(m_kind.column("wag_id")).toInt()).value(QStringLiteral("wag_kavri")).toString(),
                     {{QStringLiteral("at"), r}}});
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer het wagennummer in"), rows);
    if (!chosen.isEmpty())
        moveTo(chosen.value(QStringLiteral("at")).toInt());
}

void IncidentForm::Afdrukken()
{
    if (currentKey().isValid())
        printIncident(this, m_db, m_programFolder, m_company, m_kind, currentKey().toInt());
}

} // namespace fleet
