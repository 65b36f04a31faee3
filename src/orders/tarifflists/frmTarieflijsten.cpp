#include "frmTarieflijsten.h"

#include <orders/articles/frmDetailZoekenArtikelen.h>
#include <orders/pricing/pricing.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <orders/sharedwindows.h>

#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/wraprow.h>

#include <QCoreApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<orders::TFTarieflijsten> FTarieflijsten;

namespace orders {

namespace {
using platform::FieldSpec;
} // namespace

TFTarieflijsten::TFTarieflijsten(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("tarieflijst"), QStringLiteral("tal_id"), QString(),
                           QStringLiteral("tal_omschrijving, tal_id")},
                      0, QStringLiteral("Tarieflijsten"), {}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FTarieflijsten"));
    auto *pages = new QTabWidget(this);
    auto *settings = new QWidget(pages);
    auto *layout = new QVBoxLayout(settings);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    pages->addTab(settings, QStringLiteral("Instellingen"));
    sideLayout()->insertWidget(0, pages);
    addField(platform::field(FieldSpec::Text, "tal_omschrijving", "Omschrijving", 50), form);
    addField(platform::field(FieldSpec::DateTime, "tal_start", "Startdatum"), form);
    addField(platform::field(FieldSpec::DateTime, "tal_einde", "Einddatum"), form);
    addField(platform::choice(QStringLiteral("tal_actief"), QStringLiteral("Actieve lijst"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
             form);
    const auto dayColumn = [](const char *field) {
        return [column = QLatin1String(field)](const platform::RecordView &r) {
            return QVariant(r.value(column).toDateTime().toString(QStringLiteral("dd-MM-yyyy")));
        };
    };
    setColumns({{QStringLiteral("tal_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("tal_start"), QStringLiteral("Start"), dayColumn("tal_start")},
                {QStringLiteral("tal_einde"), QStringLiteral("Einde"), dayColumn("tal_einde")}});

    auto *tools = new platform::WrapRow;
    const auto button = [this, tools](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    button(QStringLiteral("+"), "BtnArtikelNieuw", [this] { artikelToevoegen(); });
    button(QStringLiteral("-"), "BtnArtikelVerwijderen", [this] { artikelVerwijderen(); });
    button(QStringLiteral("Opslaan"), "BtnArtikelOpslaan", [this] { artikelOpslaan(); });
    button(QStringLiteral("Annuleren"), "BtnArtikelAnnuleren", [this] { showArticle(); });
    button(QStringLiteral("Vernieuwen"), "BtnArtikelVernieuwen", [this] { artikelenLezen(currentArticleRow()); });
    tools->addStretch();
    button(QStringLiteral("Toeslag % berekenen"), "BtnToeslag", [this] { Percentage(true); });
    button(QStringLiteral("Korting % berekenen"), "BtnKorting", [this] { Percentage(false); });
    button(QStringLiteral("Importeren"), "BtnImporteren", [this] { Importeren(); })
        ->setToolTip(QStringLiteral("Importeren standaard artikelen"));
    layout->addLayout(tools);
    Artikelen = new QTableWidget(0, 3, settings);
    Artikelen->setObjectName(QStringLiteral("Artikelen"));
    Artikelen->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Omschrijving"), QStringLiteral("Bedrag")});
    Artikelen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Artikelen->setSelectionBehavior(QAbstractItemView::SelectRows);
    Artikelen->setSelectionMode(QAbstractItemView::SingleSelection);
    Artikelen->verticalHeader()->hide();
    Artikelen->horizontalHeader()->setStretchLastSection(true);
    Artikelen->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("Toeslag % berekenen"), this, [this] { Percentage(true); });
    menu->addAction(QStringLiteral("Korting % berekenen"), this, [this] { Percentage(false); });
    connect(Artikelen, &QWidget::customContextMenuRequested, this, [menu] { menu->popup(QCursor::pos()); });
    connect(Artikelen, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            showArticle();
    });
    layout->addWidget(Artikelen, 1);
    auto *articleForm = new QFormLayout;
    Bedrag = new platform::DecimalField(settings);
    Bedrag->setObjectName(QStringLiteral("Bedrag"));
    StdMinuten = new QSpinBox(settings);
    StdKm = new QSpinBox(settings);
    for (QSpinBox *s : {StdMinuten, StdKm})
        s->setRange(0, 999999);
    articleForm->addRow(QStringLiteral("Bedrag:"), Bedrag);
    articleForm->addRow(QStringLiteral("Standaard minuten"), StdMinuten);
    articleForm->addRow(QStringLiteral("Standaard KM"), StdKm);
    layout->addLayout(articleForm);
    Voortgang = new QProgressBar(settings);
    Voortgang->setValue(0);
    layout->addWidget(Voortgang);
    setSearch(QStringLiteral("tal_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    connect(this, &MaintenanceForm::currentChanged, this, [this] { artikelenLezen(); });
    Openen();
}

QVariantMap TFTarieflijsten::newRow() const { return newTariffListValues(QDate::currentDate()); }

std::optional<platform::StoreRefusal> TFTarieflijsten::checkRow(QVariantMap &row)
{
    if (const std::optional<QString> refusal = checkTariffList(row))
        return platform::StoreRefusal{*refusal};
    return std::nullopt;
}

void TFTarieflijsten::search() { searchList(*this, QStringLiteral("tal_omschrijving"), QStringLiteral("Voer de omschrijving in")); }

int TFTarieflijsten::currentList() const { return isInserting() ? 0 : currentKey().toInt(); }

int TFTarieflijsten::currentArticleRow() const
{
    const int row = Artikelen->currentRow();
    return row >= 0 && row < m_articles.size() ? m_articles[row].apt_id : 0;
}

void TFTarieflijsten::artikelenLezen(int keep)
{
    m_articles.clear();
    try {
        if (currentList() > 0)
            m_articles = listArticles(m_db, currentList());
    } catch (...) {
        platform::handleException(this);
    }
    m_filling = true;
    Artikelen->setRowCount(int(m_articles.size()));
    int at = m_articles.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_articles.size(); ++r) {
        const ListArticle &a = m_articles[r];
        Artikelen->setItem(r, 0, new QTableWidgetItem(a.art_nummer));
        Artikelen->setItem(r, 1, new QTableWidgetItem(a.art_omschrijving));
        auto *amount = new QTableWidgetItem(amountText(a.apt_bedrag));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Artikelen->setItem(r, 2, amount);
        if (a.apt_id == keep)
            at = r;
    }
    Artikelen->setCurrentCell(at, 0);
    m_filling = false;
    showArticle();
}

void TFTarieflijsten::showArticle()
{
    const int row = Artikelen->currentRow();
    const bool any = row >= 0 && row < m_articles.size();
    Bedrag->setFieldValue(any ? m_articles[row].apt_bedrag.toDouble() : 0.0);
    StdMinuten->setValue(any ? m_articles[row].apt_std_minuten : 0);
    StdKm->setValue(any ? m_articles[row].apt_std_km : 0);
}

void TFTarieflijsten::artikelToevoegen()
{
    const int list = currentList();
    if (list <= 0)
        return;
    const std::optional<FoundArticle> found = searchArticle(this, m_db, m_company);
    if (!found)
        return;
    try {
        const int id = addListArticle(m_db, list, found->art_id, found->art_prijs, found->art_std_minuten, found->art_std_km);
        artikelenLezen(id);
    } catch (...) {
        platform::handleException(this);
    }
}

bool TFTarieflijsten::artikelOpslaan()
{
    const int row = Artikelen->currentRow();
    if (currentList() <= 0 || row < 0 || row >= m_articles.size())
        return false;
    ListArticle a = m_articles[row];
    a.apt_bedrag = Decimal::fromDouble(Bedrag->value());
    a.apt_std_minuten = StdMinuten->value();
    a.apt_std_km = StdKm->value();
    try {
        updateListArticle(m_db, currentList(), a);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    artikelenLezen(a.apt_id);
    return true;
}

void TFTarieflijsten::artikelVerwijderen()
{
    const int id = currentArticleRow();
    if (id <= 0 || !platform::askYesNo(this, QStringLiteral("Record verwijderen?"), QStringLiteral("Controle gegevens")))
        return;
    try {
        deleteListArticle(m_db, id);
    } catch (...) {
        platform::handleException(this);
    }
    artikelenLezen();
}

void TFTarieflijsten::Importeren()
{
    const int list = currentList();
    if (list <= 0)
        return;
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Question, QStringLiteral("Bevestiging"),
               QStringLiteral("Bent u zeker dat u alle actieve artikelen wenst te importeren?"),
               platform::Button::Yes | platform::Button::No, platform::Button::Yes});
    if (answer != platform::Button::Yes)
        return;
    try {
        importArticles(m_db, m_company, list);
    } catch (...) {
        platform::handleException(this);
    }
    artikelenLezen(currentArticleRow());
}

void TFTarieflijsten::Percentage(bool surcharge)
{
    const int list = currentList();
    if (list <= 0)
        return;
    const std::optional<QString> typed =
        platform::askText(this, surcharge ? QStringLiteral("Berekenen toeslag") : QStringLiteral("Berekenen korting"),
                          QStringLiteral("Voer het percentage in: "));
    const int percentage = typed ? typedPercentage(*typed) : 0;
    if (percentage <= 0)
        return;
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Question, QStringLiteral("Aanpassing tarieven"),
               surcharge ? QStringLiteral("Bent u zeker dat u de toeslag wilt doorberekenen?")
                         : QStringLiteral("Bent u zeker dat u de korting wilt doorberekenen?"),
               platform::Button::Yes | platform::Button::No, platform::Button::No});
    if (answer == platform::Button::Yes) {
        try {
            adjustListPrices(m_db, list, percentage, surcharge, [this](int done, int total) {
                Voortgang->setMaximum(std::max(1, total));
                Voortgang->setValue(done);
                Voortgang->repaint();
            });
        } catch (...) {
            platform::handleException(this);
        }
        artikelenLezen(currentArticleRow());
    }
    Voortgang->setValue(0);
}

} // namespace orders
