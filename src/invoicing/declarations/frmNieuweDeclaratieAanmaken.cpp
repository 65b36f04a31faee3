#include "frmNieuweDeclaratieAanmaken.h"

#include "declarationstore.h"

#include <platform/exceptions.h>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWizardPage>

QPointer<invoicing::declarations::TFNieuweDeclaratieAanmaken> FNieuweDeclaratieAanmaken;

namespace invoicing::declarations {

namespace {

QWizardPage *wizardPage(const QString &title, const QString &subtitle)
{
    auto *p = new QWizardPage;
    p->setTitle(title);
    p->setSubTitle(subtitle);
    return p;
}

} // namespace

TFNieuweDeclaratieAanmaken::TFNieuweDeclaratieAanmaken(platform::Db &db, int company, QWidget *parent)
    : QWizard(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FNieuweDeclaratieAanmaken"));
    setWindowTitle(QStringLiteral("Aanmaken nieuwe declaratie voor een zorgverzekeraar"));
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::HaveHelpButton);
    setOption(QWizard::HaveCustomButton1);
    setOption(QWizard::HaveCustomButton2);
    setButtonText(QWizard::CustomButton1, QStringLiteral("Start"));
    setButtonText(QWizard::CustomButton2, QStringLiteral("Toon laatste"));
    setButtonText(QWizard::BackButton, QStringLiteral("< &Terug"));
    setButtonText(QWizard::NextButton, QStringLiteral("&Volgende >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("&Klaar"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Afbreken"));
    setButtonText(QWizard::HelpButton, QStringLiteral("&Help"));
    connect(this, &QWizard::customButtonClicked, this, [this](int which) {
        if (which == QWizard::CustomButton1)
            restart();
        else
            for (int before = -2; !m_created && currentId() != before && currentId() < 2;) {
                before = currentId();
                next();
            }
    });

    addPage(wizardPage(QStringLiteral("Kavri Zorvan Declaratie Wizard"),
                 QStringLiteral("Via deze wizard kunt u een nieuwe declaratie aanmaken voor een zorgverzekeraar. "
                                "De declaratie wordt aangemaakt conform de instellingen in de tabel Vektis.")));
    QWizardPage *choice = wizardPage(
        QStringLiteral("Selecteer een standaard declaratie"),
        QStringLiteral("Maak uw keuze uit een van de standaard declaraties. Wanneer geen standaards beschikbaar zijn "
                       "kunt u deze aanmaken via de optie Vektis onder de knop Tabellen op de knoppenbalk"));
    auto *layout = new QVBoxLayout(choice);
    Standaarden = new QTableWidget(choice);
    Standaarden->setObjectName(QStringLiteral("Standaarden"));
    Standaarden->setColumnCount(2);
    Standaarden->setHorizontalHeaderLabels({QStringLiteral("Omschrijving"), QStringLiteral("Munt")});
    Standaarden->setSelectionBehavior(QAbstractItemView::SelectRows);
    Standaarden->setSelectionMode(QAbstractItemView::SingleSelection);
    Standaarden->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Standaarden->verticalHeader()->hide();
    Standaarden->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Standaarden);
    addPage(choice);
    addPage(new QWizardPage);
    FormShow();
}

void TFNieuweDeclaratieAanmaken::FormShow()
{
    try {
        m_sets = parameterSets(m_db, m_company);
    } catch (...) {
        platform::handleException(this);
    }
    Standaarden->setRowCount(int(m_sets.size()));
    for (int r = 0; r < m_sets.size(); ++r) {
        Standaarden->setItem(r, 0, new QTableWidgetItem(m_sets[r].vek_omschrijving));
        Standaarden->setItem(r, 1, new QTableWidgetItem(m_sets[r].vek_muntcode));
    }
    if (!m_sets.isEmpty())
        Standaarden->setCurrentCell(0, 0);
}

bool TFNieuweDeclaratieAanmaken::validateCurrentPage()
{
    if (currentId() != 1)
        return QWizard::validateCurrentPage();
    const int r = Standaarden->currentRow();
    const std::optional<ParameterSet> set =
        r >= 0 && r < m_sets.size() ? std::optional(m_sets[r]) : std::nullopt;
    try {
        m_created = createDeclaration(m_db, m_company, set, QDateTime::currentDateTime());
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    // Made: the dialog closes here, past the wizard's own check of the page.
    QDialog::done(QDialog::Accepted);
    return false;
}

} // namespace invoicing::declarations
