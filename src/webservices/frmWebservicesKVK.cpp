#include "frmWebservicesKVK.h"

#include "services.h"

#include <platform/prompts.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

QPointer<webservices::TFWebservicesKVK> FWebservicesKVK;

namespace webservices {

TFWebservicesKVK::TFWebservicesKVK(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FWebservicesKVK"));
    setWindowTitle(QStringLiteral("Bedrijfsgegevens opzoeken Kamer van Koophandel"));
    auto *layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);

    auto *details = new QWidget(Pages);
    auto *form = new QFormLayout(details);
    Pages->addTab(details, QStringLiteral("Bedrijfsgegevens"));
    const auto edit = [](QWidget *page, QFormLayout *into, QLineEdit *&field, const char *name, const char *caption) {
        field = new QLineEdit(page);
        field->setObjectName(QString::fromLatin1(name));
        into->addRow(QString::fromUtf8(caption), field);
    };
    edit(details, form, KVKNummer, "KVKNummer", "KVK nummer:");
    Zoeken = new QPushButton(QStringLiteral("Zoeken"), details);
    Zoeken->setObjectName(QStringLiteral("Zoeken"));
    form->addRow(QString(), Zoeken);
    edit(details, form, Handelsbenaming, "Handelsbenaming", "Handelsbenaming");
    edit(details, form, Straat, "Straat", "Straat");
    edit(details, form, Stad, "Stad", "Stad");
    edit(details, form, Subdossiernummer, "Subdossiernummer", "Subdosssiernummer");
    edit(details, form, Dossiernummer, "Dossiernummer", "Dossiernummer");
    edit(details, form, Telefoon, "Telefoon", "Telefoon");
    edit(details, form, Postcode, "Postcode", "Postcode");
    edit(details, form, Huisnummer, "Huisnummer", "Huisnummer");
    edit(details, form, HuisnummerToevoeging, "HuisnummerToevoeging", "Huisnummer toevoeging");
    edit(details, form, Domeinnaam, "Domeinnaam", "Domeinnaam");
    edit(details, form, Personeelsleden, "Personeelsleden", "Personeelsleden");
    edit(details, form, Registratiecode, "Registratiecode", "Registratiecode");
    edit(details, form, Maatschap, "Maatschap", "Maatschap");

    auto *byPostcode = new QWidget(Pages);
    auto *search = new QFormLayout(byPostcode);
    Pages->addTab(byPostcode, QStringLiteral("Zoeken op postcode"));
    auto *postcode = new QHBoxLayout;
    PostcodeCijfers = new QLineEdit(byPostcode);
    PostcodeCijfers->setObjectName(QStringLiteral("PostcodeCijfers"));
    PostcodeCijfers->setMaxLength(4);
    PostcodeCijfers->setToolTip(QStringLiteral("Postcode - Cijfers"));
    PostcodeLetters = new QLineEdit(byPostcode);
    PostcodeLetters->setObjectName(QStringLiteral("PostcodeLetters"));
    PostcodeLetters->setMaxLength(2);
    PostcodeLetters->setToolTip(QStringLiteral("Postcode - Letters"));
    postcode->addWidget(PostcodeCijfers);
    postcode->addWidget(PostcodeLetters);
    search->addRow(QStringLiteral("Postcode:"), postcode);
    edit(byPostcode, search, ZoekHuisnummer, "ZoekHuisnummer", "Huisnummer");
    Button1 = new QPushButton(QStringLiteral("Zoeken"), byPostcode);
    Button1->setObjectName(QStringLiteral("Button1"));
    search->addRow(QString(), Button1);
    Aantal = new QLabel(byPostcode);
    Aantal->setObjectName(QStringLiteral("Aantal"));
    search->addRow(QStringLiteral("Aantal gevonden bedrijven:"), Aantal);
    Resultaten = new QTableWidget(0, 5, byPostcode);
    Resultaten->setObjectName(QStringLiteral("Resultaten"));
    Resultaten->setHorizontalHeaderLabels({QStringLiteral("DossierNo"), QStringLiteral("SubDossierNo"),
                                           QStringLiteral("Tradename"), QStringLiteral("Streetname"), QStringLiteral("City")});
    Resultaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Resultaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    Resultaten->setSelectionMode(QAbstractItemView::SingleSelection);
    Resultaten->horizontalHeader()->setStretchLastSection(true);
    search->addRow(Resultaten);
    SpeedButton1 = new QPushButton(QStringLiteral("DETAILS OPVRAGEN"), byPostcode);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    search->addRow(SpeedButton1);

    auto *tools = new QHBoxLayout;
    tools->addStretch();
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setObjectName(QStringLiteral("BtnSluit"));
    tools->addWidget(BtnSluit);
    layout->addLayout(tools);

    connect(Zoeken, &QPushButton::clicked, this, &TFWebservicesKVK::ZoekenClick);
    connect(Button1, &QPushButton::clicked, this, &TFWebservicesKVK::Button1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFWebservicesKVK::SpeedButton1Click);
    connect(Resultaten, &QTableWidget::cellDoubleClicked, this, &TFWebservicesKVK::SpeedButton1Click);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            PostcodeCijfers->setFocus();
    });
}

void TFWebservicesKVK::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    KVKNummer->setFocus();
}

void TFWebservicesKVK::Button1Click()
{
    const std::optional<WebserviceAccount> account = webserviceAccount(m_db, m_company, QStringLiteral("R"));
    QString error;
    const std::optional<KvkPostcodeSearch> found =
        KVKToXML(PostcodeCijfers->text(), PostcodeLetters->text(), account ? account->web_paswoord : QString(),
                 account ? account->web_inlognaam : QString(), ZoekHuisnummer->text(), &error);
    if (!found)
        throw std::runtime_error(QStringLiteral("Bedrijfsgegevens opzoeken: %1").arg(error).toStdString());
    Aantal->setText(found->numresults);
    Resultaten->setRowCount(0);
    for (const KvkReference &r : found->results) {
        const int row = Resultaten->rowCount();
        Resultaten->insertRow(row);
        const QStringList cells{r.DossierNo, r.SubDossierNo, r.Tradename, r.Streetname, r.City};
        for (int c = 0; c < cells.size(); ++c)
            Resultaten->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    if (Resultaten->rowCount() > 0)
        Resultaten->selectRow(0);
}

void TFWebservicesKVK::SpeedButton1Click()
{
    const int row = Resultaten->currentRow();
    const QTableWidgetItem *dossier = row >= 0 ? Resultaten->item(row, 0) : nullptr;
    if (!dossier || dossier->text().isEmpty())
        return;
    KVKNummer->setText(dossier->text());
    Pages->setCurrentIndex(0);
    ZoekenClick();
}

KvkDetails TFWebservicesKVK::shownDetails() const
{
    return {Handelsbenaming->text(), Straat->text(),        Stad->text(),       Subdossiernummer->text(),
            Dossiernummer->text(),   Telefoon->text(),      Postcode->text(),   Huisnummer->text(),
            HuisnummerToevoeging->text(), Domeinnaam->text(), Personeelsleden->text(), Registratiecode->text(),
            Maatschap->text()};
}

void TFWebservicesKVK::show(const KvkDetails &d)
{
    Handelsbenaming->setText(d.Handelsbenaming);
    Straat->setText(d.Straat);
    Stad->setText(d.Stad);
    Subdossiernummer->setText(d.Subdossiernummer);
    Dossiernummer->setText(d.Dossiernummer);
    Telefoon->setText(d.Telefoon);
    Postcode->setText(d.Postcode);
    Huisnummer->setText(d.Huisnummer);
    HuisnummerToevoeging->setText(d.HuisnummerToevoeging);
    Domeinnaam->setText(d.Domeinnaam);
    Personeelsleden->setText(d.Personeelsleden);
    Registratiecode->setText(d.Registratiecode);
    Maatschap->setText(d.Maatschap);
}

void TFWebservicesKVK::ZoekenClick()
{
    const std::optional<WebserviceAccount> account = webserviceAccount(m_db, m_company, QStringLiteral("R"));
    KvkDetails d = shownDetails();
    const bool ok = ZoekWebservicesKVK(account ? account->web_inlognaam : QString(),
                                       account ? account->web_paswoord : QString(), KVKNummer->text(), 1, d);
    show(d);
    if (ok && account && account->web_insert_data == 1 && !d.Handelsbenaming.isEmpty())
        storeDebtorFromRegister(m_db, m_company, d);
    if (d.Handelsbenaming.isEmpty())
        platform::information(this, QStringLiteral("Geen gegevens gevonden voor dit nummer"),
                              QStringLiteral("Opzoeken gegevens Kamer van Koophandel"));
}

} // namespace webservices
