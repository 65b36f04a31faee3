#include "frmDocumentsPanel.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace platform {

namespace {
const QString kCheck = QStringLiteral("Controle gegevens");

// The kinds of document a record keeps. The desktop opens a file by its kind, and some kinds
// are programs (a launcher, a script): only documents are handed to it. Where a link leads is
// judged where every document is opened (isOpenableDocument).
bool isDocumentFile(const QString &path)
{
    static const QStringList kinds{
        QStringLiteral("pdf"), QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("gif"), QStringLiteral("bmp"),  QStringLiteral("tif"),  QStringLiteral("tiff"),
        QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("odt"),  QStringLiteral("rtf"),
        QStringLiteral("txt"), QStringLiteral("xls"),  QStringLiteral("xlsx"), QStringLiteral("ods"),
        QStringLiteral("csv"), QStringLiteral("ppt"),  QStringLiteral("pptx"), QStringLiteral("odp"),
        QStringLiteral("msg"), QStringLiteral("eml")};
    return kinds.contains(QFileInfo(path).suffix().toLower()) && isOpenableDocument(path);
}
} // namespace

DocumentsPanel::DocumentsPanel(DocumentStore store, QWidget *parent) : QWidget(parent), m_store(std::move(store))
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
    connect(BtnZoekenBestand, &QPushButton::clicked, this, &DocumentsPanel::chooseFile);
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
    auto *actions = new QHBoxLayout;
    BtnBekijken = new QPushButton(QStringLiteral("Bekijken"), this);
    BtnBekijken->setToolTip(QStringLiteral("Bekijken document"));
    connect(BtnBekijken, &QPushButton::clicked, this, &DocumentsPanel::Bekijken);
    actions->addWidget(BtnBekijken);
    BtnEmail = new QPushButton(QStringLiteral("EMAIL"), this);
    BtnEmail->setToolTip(QStringLiteral("Verzend document per email"));
    connect(BtnEmail, &QPushButton::clicked, this, &DocumentsPanel::Email);
    BtnEmail->hide();
    actions->addWidget(BtnEmail);
    BtnScan = new QPushButton(QStringLiteral("SCAN"), this);
    connect(BtnScan, &QPushButton::clicked, this, &DocumentsPanel::Scan);
    BtnScan->hide();
    actions->addWidget(BtnScan);
    actions->addStretch();
    outer->addLayout(actions);
    Afbeelding = new QLabel(this);
    Afbeelding->setObjectName(QStringLiteral("Afbeelding"));
    Afbeelding->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Afbeelding->setMaximumHeight(240);
    Afbeelding->hide();
    outer->addWidget(Afbeelding);
    showRow();
}

void DocumentsPanel::setMailing(bool on) { BtnEmail->setVisible(on); }

void DocumentsPanel::setScanner(DocumentScanner scanner)
{
    m_scanner = std::move(scanner);
    BtnScan->setVisible(bool(m_scanner.scan));
}

void DocumentsPanel::setRecord(int record)
{
    m_record = record;
    m_inserting = false;
    reload(0);
}

void DocumentsPanel::reload(int keepId)
{
    m_rows.clear();
    if (m_record > 0) {
        try {
            m_rows = m_store.load(m_record);
        } catch (...) {
            handleException(this);
        }
    }
    grid->setRowCount(0);
    grid->setRowCount(int(m_rows.size()));
    int at = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(m_rows[r].description));
        grid->setItem(r, 1, new QTableWidgetItem(m_rows[r].date.toString(QStringLiteral("dd-MM-yyyy"))));
        if (m_rows[r].id == keepId)
            at = r;
    }
    m_current = -1;
    moveTo(at);
}

void DocumentsPanel::moveTo(int row)
{
    m_inserting = false;
    m_current = row >= 0 && row < m_rows.size() ? row : -1;
    if (m_current >= 0 && grid->currentRow() != m_current)
        grid->setCurrentCell(m_current, 0);
    showRow();
    emit currentChanged(m_current);
}

void DocumentsPanel::showRow()
{
    const DocumentRecord row = m_current >= 0 ? m_rows[m_current] : DocumentRecord{};
    Omschrijving->setText(row.description);
    Datum->setDate(row.date.isValid() ? row.date.date() : QDate::currentDate());
    Locatie->setText(row.location);
    const bool current = m_current >= 0;
    BtnBekijken->setEnabled(current);
    BtnEmail->setEnabled(current);
    BtnScan->setEnabled(current);
    Afbeelding->clear();
    const bool picture = current && showsAsPicture(row.location);
    if (picture)
        Afbeelding->setPixmap(QPixmap(row.location).scaled(320, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Afbeelding->setVisible(picture);
}

void DocumentsPanel::Email()
{
    if (m_current >= 0)
        emit emailRequested(m_rows[m_current]);
}

void DocumentsPanel::Scan()
{
    if (m_current < 0 || !m_scanner.scan)
        return;
    // The file is named after the stored row, so the list is read again first.
    const int id = m_rows[m_current].id;
    reload(id);
    if (m_current < 0 || m_rows[m_current].id != id)
        return;
    if (!QDir().mkpath(QDir(m_scanner.folder).filePath(m_scanner.prefix))) {
        warning(this, QStringLiteral("De map %1 kan niet worden aangemaakt").arg(QDir(m_scanner.folder).filePath(m_scanner.prefix)),
                kCheck);
        return;
    }
    QString saved;
    try {
        saved = m_scanner.scan(scanBaseName(m_scanner.folder, m_scanner.prefix, m_record, id), QStringLiteral(".jpg"));
    } catch (...) {
        handleException(this);
        return;
    }
    if (saved.isEmpty())
        return;
    DocumentRecord row = m_rows[m_current];
    row.location = saved;
    try {
        reload(m_store.store(m_record, row));
    } catch (...) {
        handleException(this);
    }
}

void DocumentsPanel::insertDocument()
{
    if (m_record <= 0)
        return;
    m_inserting = true;
    Omschrijving->clear();
    Datum->setDate(QDate::currentDate());
    Locatie->clear();
}

bool DocumentsPanel::postDocument()
{
    if (!m_inserting && m_current < 0)
        return false;
    if (Omschrijving->text().trimmed().isEmpty()) {
        showMessage(this, {MessageKind::Warning, kCheck,
                                     QStringLiteral("Voer een geldige omschrijving in voor het document"),
                                     Button::Ok, Button::Ok});
        return false;
    }
    if (m_locationRequired && Locatie->text().trimmed().isEmpty()) {
        showMessage(this, {MessageKind::Warning, kCheck,
                                     QStringLiteral("Voer een geldige locatie in voor het document"),
                                     Button::Ok, Button::Ok});
        return false;
    }
    DocumentRecord row = m_inserting ? DocumentRecord{} : m_rows[m_current];
    row.description = Omschrijving->text();
    row.date = QDateTime(Datum->date(), QTime(0, 0));
    row.location = Locatie->text();
    int id = 0;
    try {
        id = m_store.store(m_record, row);
    } catch (...) {
        handleException(this);
        return false;
    }
    m_inserting = false;
    reload(id);
    return id > 0;
}

void DocumentsPanel::deleteDocument()
{
    if (m_inserting) {
        m_inserting = false;
        showRow();
        return;
    }
    if (m_current < 0)
        return;
    if (!askYesNo(this, m_deleteQuestion, QStringLiteral("Verwijderen gegevens")))
        return;
    try {
        m_store.remove(m_rows[m_current].id);
    } catch (...) {
        handleException(this);
    }
    reload(0);
}

void DocumentsPanel::chooseFile()
{
    if (!m_inserting && m_current < 0)
        return;
    const QString file = askOpenFile(
        this, QStringLiteral("Selecteer document"), QFileInfo(Locatie->text()).absolutePath(),
        QStringLiteral("Alle bestanden (*);;Adobe bestanden (*.pdf);;Afbeeldingen (*.jpg);;Word documenten (*.doc);;"
                       "Word 2007 documenten (*.docx)"));
    if (!file.isEmpty())
        Locatie->setText(QFileInfo(file).absoluteFilePath());
}

void DocumentsPanel::Bekijken()
{
    if (m_current < 0)
        return;
    const QString file = m_rows[m_current].location;
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        warning(this, QStringLiteral("Document niet gevonden op de aangegeven locatie"), kCheck);
        return;
    }
    if (!isDocumentFile(file)) {
        warning(this, QStringLiteral("Dit bestand is geen document en wordt niet geopend"), kCheck);
        return;
    }
    if (!askYesNo(this, QStringLiteral("Wenst u het bestand te bekijken?"), kCheck))
        return;
    if (const int result = openDocument(file); result != 0)
        error(this, QStringLiteral("Kan het bestand niet openen, fout: ") + QString::number(result),
              QStringLiteral("Foutmelding"));
}

} // namespace platform
