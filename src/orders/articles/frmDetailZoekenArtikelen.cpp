#include "frmDetailZoekenArtikelen.h"

#include <orders/pricing/pricing.h>

#include <platform/exceptions.h>
#include <platform/ui/formkit.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<orders::TFDetailZoekenArtikelen> FDetailZoekenArtikelen;

namespace orders {

namespace {

// Enter in the search field searches and goes no further.
class EnterSearches final : public QObject {
public:
    EnterSearches(QObject *parent, std::function<void()> search) : QObject(parent), m_search(std::move(search)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_search();
        return true;
    }

private:
    std::function<void()> m_search;
};

} // namespace

TFDetailZoekenArtikelen::TFDetailZoekenArtikelen(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FDetailZoekenArtikelen"));
    setWindowTitle(QStringLiteral("Gedetalleerd zoeken naar artikelen op diensten"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Artikelgroep = new platform::ValueCombo(this);
    Artikelgroep->setObjectName(QStringLiteral("Artikelgroep"));
    form->addRow(QStringLiteral("Artikelgroep"), Artikelgroep);
    Zoekwaarde = new QLineEdit(this);
    Zoekwaarde->setObjectName(QStringLiteral("Zoekwaarde"));
    Zoekwaarde->installEventFilter(new EnterSearches(this, [this] { Zoeken(); }));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(Zoekwaarde, 1);
    BtnZoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    searchRow->addWidget(BtnZoeken);
    form->addRow(QStringLiteral("Zoekwaarde"), searchRow);
    layout->addLayout(form);
    Resultaat = new QTableWidget(0, 3, this);
    Resultaat->setObjectName(QStringLiteral("Resultaat"));
    Resultaat->setHorizontalHeaderLabels({QStringLiteral("Artikel"), QStringLiteral("Omschrijving"), QStringLiteral("Voorraad")});
    Resultaat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Resultaat->setSelectionBehavior(QAbstractItemView::SelectRows);
    Resultaat->setSelectionMode(QAbstractItemView::SingleSelection);
    Resultaat->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Resultaat, 1);
    Tekst = new QPlainTextEdit(this);
    Tekst->setReadOnly(true);
    Tekst->setMaximumHeight(80);
    layout->addWidget(Tekst);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnSelecteren = new QPushButton(QStringLiteral("Selecteren"), this);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    buttons->addWidget(BtnSelecteren);
    buttons->addWidget(BtnSluiten);
    layout->addLayout(buttons);
    connect(BtnZoeken, &QPushButton::clicked, this, &TFDetailZoekenArtikelen::Zoeken);
    connect(BtnSelecteren, &QPushButton::clicked, this, &TFDetailZoekenArtikelen::Selecteren);
    connect(BtnSluiten, &QPushButton::clicked, this, &TFDetailZoekenArtikelen::Sluiten);
    connect(Resultaat, &QTableWidget::cellDoubleClicked, this, &TFDetailZoekenArtikelen::Selecteren);
    connect(Resultaat, &QTableWidget::currentCellChanged, this, &TFDetailZoekenArtikelen::showText);
    resize(640, 480);
}

void TFDetailZoekenArtikelen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The groups of the company, main and sub alike; the first one counts until another is
    // picked, so only a company without groups searches all its articles.
    Artikelgroep->clear();
    try {
        for (const auto &[id, text] : articleGroups(m_db, m_company))
            Artikelgroep->addChoice(id, text);
    } catch (...) {
        platform::handleException(this);
    }
    Zoekwaarde->setFocus();
}

void TFDetailZoekenArtikelen::Zoeken()
{
    const std::optional<int> group =
        Artikelgroep->currentIndex() >= 0 ? std::optional<int>(Artikelgroep->value().toInt()) : std::nullopt;
    try {
        m_found = searchArticles(m_db, m_company, group, Zoekwaarde->text());
    } catch (...) {
        platform::handleException(this);
        m_found.clear();
    }
    Resultaat->setRowCount(int(m_found.size()));
    for (int r = 0; r < m_found.size(); ++r) {
        const FoundArticle &a = m_found[r];
        Resultaat->setItem(r, 0, new QTableWidgetItem(a.art_nummer));
        Resultaat->setItem(r, 1, new QTableWidgetItem(a.art_omschrijving));
        auto *stock = new QTableWidgetItem(amountText(a.art_voorraad));
        stock->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Resultaat->setItem(r, 2, stock);
    }
    if (!m_found.isEmpty())
        Resultaat->setCurrentCell(0, 0);
    showText();
}

void TFDetailZoekenArtikelen::showText()
{
    const int row = Resultaat->currentRow();
    Tekst->setPlainText(row >= 0 && row < m_found.size() ? m_found[row].art_tekst : QString());
}

void TFDetailZoekenArtikelen::Selecteren()
{
    const int row = Resultaat->currentRow();
    if (row < 0 || row >= m_found.size())
        return;
    const FoundArticle &a = m_found[row];
    Artikelnummer = a.art_id;
    Bedrag = a.art_prijs;
    std_km = a.art_std_km;
    std_minuten = a.art_std_minuten;
    accept();
}

void TFDetailZoekenArtikelen::Sluiten()
{
    Artikelnummer = 0;
    reject();
}

std::optional<FoundArticle> searchArticle(QWidget *parent, platform::Db &db, int company, bool rouworder)
{
    delete FDetailZoekenArtikelen.data();
    FDetailZoekenArtikelen = new TFDetailZoekenArtikelen(db, company, parent);
    FDetailZoekenArtikelen->Artikelnummer = 0;
    FDetailZoekenArtikelen->rouworder = rouworder;
    FDetailZoekenArtikelen->exec();
    std::optional<FoundArticle> chosen;
    if (FDetailZoekenArtikelen && FDetailZoekenArtikelen->Artikelnummer > 0) {
        FoundArticle a;
        a.art_id = FDetailZoekenArtikelen->Artikelnummer;
        a.art_prijs = FDetailZoekenArtikelen->Bedrag;
        a.art_std_km = FDetailZoekenArtikelen->std_km;
        a.art_std_minuten = FDetailZoekenArtikelen->std_minuten;
        chosen = a;
    }
    delete FDetailZoekenArtikelen.data();
    return chosen;
}

} // namespace orders
