#include "frmDocumentenRouwvervoer.h"

#include "funeralrules.h"

#include <orders/documents/storeddocuments.h>

#include <invoicing/services.h>
#include <personnel/services.h>

#include <platform/exceptions.h>
#include <platform/ui/frmDocumentsPanel.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<orders::funeral::TFDocumentenRouwvervoer> FDocumentenRouwvervoer;

namespace orders::funeral {

namespace {
const DocumentOwner kDossierOwner{kFuneralDocuments, QStringLiteral("rou"), 4};
} // namespace

TFDocumentenRouwvervoer::TFDocumentenRouwvervoer(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FDocumentenRouwvervoer"));
    setWindowTitle(QStringLiteral("Documenten rouwvervoer"));
    auto *outer = new QHBoxLayout(this);
    Documenten = new platform::DocumentsPanel(personnel::documentStore(db, company, kFuneralDocuments), this);
    // A row needs only its description: its file may come from the scanner afterwards.
    Documenten->setLocationRequired(false);
    outer->addWidget(Documenten, 2);
    auto *side = new QVBoxLayout;
    BtnBekijken = Documenten->BtnBekijken;
    BtnBekijken->setText(QStringLiteral("BEKIJKEN"));
    BtnScan = new QPushButton(QStringLiteral("SCAN"), this);
    BtnScan->setObjectName(QStringLiteral("BtnSCAN"));
    connect(BtnScan, &QPushButton::clicked, this, &TFDocumentenRouwvervoer::Scan);
    BtnEmail = new QPushButton(QStringLiteral("EMAIL"), this);
    BtnEmail->setObjectName(QStringLiteral("BtnEMAIL"));
    connect(BtnEmail, &QPushButton::clicked, this, &TFDocumentenRouwvervoer::Emailen);
    side->addWidget(BtnScan);
    side->addWidget(BtnEmail);
    Voorbeeld = new QLabel(this);
    Voorbeeld->setObjectName(QStringLiteral("Voorbeeld"));
    Voorbeeld->setFixedSize(240, 320);
    Voorbeeld->setScaledContents(true);
    Voorbeeld->hide();
    side->addWidget(Voorbeeld);
    side->addStretch();
    outer->addLayout(side, 1);
    connect(Documenten, &platform::DocumentsPanel::currentChanged, this, &TFDocumentenRouwvervoer::currentChanged);
    currentChanged(-1);
}

void TFDocumentenRouwvervoer::showEvent(QShowEvent *event)
{
    if (Documenten->record() != dossier)
        Documenten->setRecord(dossier);
    QDialog::showEvent(event);
}

void TFDocumentenRouwvervoer::currentChanged(int row)
{
    const bool current = row >= 0;
    for (QPushButton *b : {BtnBekijken, BtnScan, BtnEmail})
        b->setEnabled(current);
    Voorbeeld->hide();
    if (!current)
        return;
    const QFileInfo file(Documenten->records().value(row).location);
    if (file.isFile() && file.suffix().toLower() == QLatin1String("jpg")) {
        Voorbeeld->setPixmap(QPixmap(file.absoluteFilePath()));
        Voorbeeld->show();
    }
}

void TFDocumentenRouwvervoer::Scan()
{
    const int at = Documenten->grid->currentRow();
    if (at < 0 || at >= Documenten->records().size())
        return;
    if (scanIntoDocument(this, m_db, m_company, kDossierOwner, dossier, Documenten->records().at(at)))
        Documenten->setRecord(dossier);
}

void TFDocumentenRouwvervoer::Emailen()
{
    const int at = Documenten->grid->currentRow();
    if (at < 0 || at >= Documenten->records().size())
        return;
    QString recipient;
    try {
        if (const auto debtor = invoicing::orderDebtor(m_db, m_company, Debiteurnummer))
            recipient = debtor->rei_email;
    } catch (...) {
        platform::handleException(this);
        return;
    }
    mailDocument(this, m_db, m_company, kDossierOwner, dossier, Documenten->records().at(at), recipient,
                 QStringLiteral("Geachte klant,"));
}

} // namespace orders::funeral
