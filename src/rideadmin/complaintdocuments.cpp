#include "complaintdocuments.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QDateEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace rideadmin {

namespace {
const QString kCheck = QStringLiteral("Controle gegevens");
// The code the desktop gives when no program opens a kind of file.
constexpr int kNoAssociation = 31;
} // namespace

ComplaintDocuments::ComplaintDocuments(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    auto *outer = new QVBoxLayout(this);
    auto *nav = new QHBoxLayout;
    const auto tool = [&](const QString &text, const QString &hint, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        nav->addWidget(b);
        return b;
    };
    tool(QStringLiteral("+"), QStringLiteral("Nieuw"), [this] { insertDocument(); });
    tool(QStringLiteral("-"), QStringLiteral("Verwijderen"), [this] { deleteDocument(); });
    tool(QStringLiteral("Opslaan"), QString(), [this] { postDocument(); });
    tool(QStringLiteral("Annuleren"), QString(), [this] {
        m_inserting = false;
        showRow();
    });
    nav->addStretch();
    outer->addLayout(nav);
    auto *form = new QFormLayout;
    Omschrijving = new QLineEdit(this);
    Omschrijving->setMaxLength(80);
    form->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    Datum = new QDateEdit(this);
    Datum->setCalendarPopup(true);
    Datum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    form->addRow(QStringLiteral("Datum"), Datum);
    Locatie = new QLineEdit(this);
    Locatie->setMaxLength(254);
    Locatie->setToolTip(QStringLiteral("Voer de locatie in van het digitaal document"));
    BtnZoekenBestand = new QPushButton(QStringLiteral("..."), this);
    BtnZoekenBestand->setToolTip(QStringLiteral("Zoeken bestand"));
    connect(BtnZoekenBestand, &QPushButton::clicked, this, &ComplaintDocuments::chooseFile);
    auto *location = new QHBoxLayout;
    location->addWidget(Locatie, 1);
    location->addWidget(BtnZoekenBestand);
    form->addRow(QStringLiteral("Locatie"), location);
    outer->addLayout(form);
    grid = new QTableWidget(0, 2, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Omschrijving"), QStringLiteral("Datum")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row != m_current && row >= 0)
            moveTo(row);
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_current >= 0)
            Bekijken();
    });
    outer->addWidget(grid, 1);
    BtnBekijken = new QPushButton(QStringLiteral("Bekijken"), this);
    BtnBekijken->setToolTip(QStringLiteral("Bekijken document"));
    connect(BtnBekijken, &QPushButton::clicked, this, &ComplaintDocuments::Bekijken);
    outer->addWidget(BtnBekijken);
}

void ComplaintDocuments::setComplaint(int kla_id)
{
    m_complaint = kla_id;
    m_inserting = false;
    reload(0);
}

void ComplaintDocuments::reload(int keepId)
{
    m_rows.clear();
    if (m_complaint > 0) {
        try {
            m_rows = personnel::documentsOf(m_db, m_company, kComplaintDocumentType, m_complaint);
        } catch (...) {
            platform::handleException(this);
        }
    }
    grid->setRowCount(0);
    grid->setRowCount(int(m_rows.size()));
    int at = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(m_rows[r].doc_omschrijving));
        grid->setItem(r, 1, new QTableWidgetItem(m_rows[r].doc_datum.toString(QStringLiteral("dd-MM-yyyy"))));
        if (m_rows[r].doc_id == keepId)
            at = r;
    }
    m_current = -1;
    moveTo(at);
}

void ComplaintDocuments::moveTo(int row)
{
    m_inserting = false;
    m_current = row >= 0 && row < m_rows.size() ? row : -1;
    if (m_current >= 0 && grid->currentRow() != m_current)
        grid->setCurrentCell(m_current, 0);
    showRow();
}

void ComplaintDocuments::showRow()
{
    const personnel::DocumentRow row = m_current >= 0 ? m_rows[m_current] : personnel::DocumentRow{};
    Omschrijving->setText(row.doc_omschrijving);
    Datum->setDate(row.doc_datum.isValid() ? row.doc_datum.date() : QDate::currentDate());
    Locatie->setText(row.doc_locatie);
}

void ComplaintDocuments::insertDocument()
{
    if (m_complaint <= 0)
        return;
    m_inserting = true;
    Omschrijving->clear();
    Datum->setDate(QDate::currentDate());
    Locatie->clear();
}

bool ComplaintDocuments::postDocument()
{
    if (!m_inserting && m_current < 0)
        return false;
    if (Omschrijving->text().trimmed().isEmpty()) {
        platform::showMessage(this, {platform::MessageKind::Warning, kCheck,
                                     QStringLiteral("Voer een geldige omschrijving in voor het document"),
                                     platform::Button::Ok, platform::Button::Ok});
        return false;
    }
    if (Locatie->text().trimmed().isEmpty()) {
        platform::showMessage(this, {platform::MessageKind::Warning, kCheck,
                                     QStringLiteral("Voer een geldige locatie in voor het document"),
                                     platform::Button::Ok, platform::Button::Ok});
        return false;
    }
    personnel::DocumentRow row = m_inserting ? personnel::DocumentRow{} : m_rows[m_current];
    row.doc_bdr_id = m_company;
    row.doc_type = kComplaintDocumentType;
    row.doc_nummer = m_complaint;
    row.doc_omschrijving = Omschrijving->text();
    row.doc_datum = QDateTime(Datum->date(), QTime(0, 0));
    row.doc_locatie = Locatie->text();
    int id = 0;
    try {
        id = personnel::storeDocument(m_db, m_company, row);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    m_inserting = false;
    reload(id);
    return id > 0;
}

void ComplaintDocuments::deleteDocument()
{
    if (m_inserting) {
        m_inserting = false;
        showRow();
        return;
    }
    if (m_current < 0)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u het document te verwijderen in de database?"),
                            QStringLiteral("Verwijderen gegevens")))
        return;
    try {
        personnel::removeDocument(m_db, m_company, m_rows[m_current].doc_id);
    } catch (...) {
        platform::handleException(this);
    }
    reload(0);
}

void ComplaintDocuments::chooseFile()
{
    if (!m_inserting && m_current < 0)
        return;
    const QString file = platform::askOpenFile(
        this, QStringLiteral("Selecteer document"), QFileInfo(Locatie->text()).absolutePath(),
        QStringLiteral("Alle bestanden (*);;Adobe bestanden (*.pdf);;Afbeeldingen (*.jpg);;Word documenten (*.doc);;"
                       "Word 2007 documenten (*.docx)"));
    if (!file.isEmpty())
        Locatie->setText(QFileInfo(file).absoluteFilePath());
}

void ComplaintDocuments::Bekijken()
{
    if (m_current < 0)
        return;
    const QString file = m_rows[m_current].doc_locatie;
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        platform::warning(this, QStringLiteral("Document niet gevonden op de aangegeven locatie"), kCheck);
        return;
    }
    if (!platform::askYesNo(this, QStringLiteral("Wenst u het bestand te bekijken?"), kCheck))
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        platform::error(this, QStringLiteral("Kan het bestand niet openen, fout: ") + QString::number(kNoAssociation),
                        QStringLiteral("Foutmelding"));
}

} // namespace rideadmin
