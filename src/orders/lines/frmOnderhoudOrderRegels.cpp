#include "frmOnderhoudOrderRegels.h"

#include <orders/articles/frmDetailZoekenArtikelen.h>
#include <orders/pricing/pricelookup.h>
#include <orders/processing/orderstore.h>

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/datebox.h>
#include <platform/ui/formkit.h>

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

QPointer<orders::TFOnderhoudOrderRegels> FOnderhoudOrderRegels;
QPointer<orders::TFOnderhoudOfferteRegels> FOnderhoudOfferteRegels;

namespace orders {

TFOnderhoudOrderRegels::TFOnderhoudOrderRegels(platform::Db &db, int company, QWidget *parent)
    : TFOnderhoudOrderRegels(db, orderKind(), company, parent)
{
}

TFOnderhoudOrderRegels::TFOnderhoudOrderRegels(platform::Db &db, const DocumentKind &kind, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_kind(kind), m_company(company)
{
    setObjectName(kind.isOrder() ? QStringLiteral("FOnderhoudOrderRegels") : QStringLiteral("FOnderhoudOfferteRegels"));
    setWindowTitle(kind.isOrder() ? QStringLiteral("Onderhoud orderregels") : QStringLiteral("Onderhoud offerteregels"));
    build();
}

TFOnderhoudOrderRegels::~TFOnderhoudOrderRegels() = default;

TFOnderhoudOfferteRegels::TFOnderhoudOfferteRegels(platform::Db &db, int company, QWidget *parent)
    : TFOnderhoudOrderRegels(db, quoteKind(), company, parent)
{
}

void TFOnderhoudOrderRegels::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    Btn = new QPushButton(QStringLiteral("Afbreken"), this);
    BtnPost = new QPushButton(QStringLiteral("Boeken "), this);
    tools->addWidget(Btn);
    tools->addWidget(BtnPost);
    tools->addStretch();
    layout->addLayout(tools);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    Referentie = new QLineEdit(this);
    Referentie->setObjectName(QStringLiteral("Referentie"));
    form->addRow(QStringLiteral("Referentie klant"), Referentie);
    Datum = new platform::DateBox(this);
    Datum->setObjectName(QStringLiteral("Datum"));
    form->addRow(QStringLiteral("Datum"), Datum);
    Aantal = new platform::DecimalEdit(this);
    Aantal->setObjectName(QStringLiteral("Aantal"));
    form->addRow(QStringLiteral("Aantal"), Aantal);
    DBLookupComboBox1 = new platform::ValueCombo(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DetailZoeken = new QPushButton(QStringLiteral("?"), this);
    DetailZoeken->setObjectName(QStringLiteral("DetailZoeken"));
    auto *articleRow = new QHBoxLayout;
    articleRow->addWidget(DBLookupComboBox1, 1);
    articleRow->addWidget(DetailZoeken);
    form->addRow(QStringLiteral("Artikel / dienst"), articleRow);
    Omschrijving = new QPlainTextEdit(this);
    Omschrijving->setObjectName(QStringLiteral("Omschrijving"));
    form->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    Prijs = new platform::DecimalEdit(this);
    Prijs->setObjectName(QStringLiteral("Prijs"));
    Prijs->setDecimals(4);
    m_funeralHidden << new QLabel(QStringLiteral("Prijs"), this) << Prijs;
    form->addRow(m_funeralHidden[0], Prijs);
    DBLookupComboBox2 = new platform::ValueCombo(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_funeralHidden << new QLabel(QStringLiteral("BTW tarief"), this) << DBLookupComboBox2;
    form->addRow(m_funeralHidden[2], DBLookupComboBox2);
    auto *discount = new QWidget(this);
    auto *discountRow = new QHBoxLayout(discount);
    discountRow->setContentsMargins(0, 0, 0, 0);
    Korting = new QButtonGroup(this);
    const QStringList choices{QStringLiteral("Niet toegestaan"), QStringLiteral("Toegestaan")};
    for (int i = 0; i < choices.size(); ++i) {
        auto *radio = new QRadioButton(choices[i], discount);
        Korting->addButton(radio, i);
        discountRow->addWidget(radio);
    }
    m_funeralHidden << new QLabel(QStringLiteral("Factuurkorting indien van toepassing"), this) << discount;
    form->addRow(m_funeralHidden[4], discount);
    Volgorde = new QSpinBox(this);
    Volgorde->setObjectName(QStringLiteral("Volgorde"));
    Volgorde->setRange(-999999, 999999);
    form->addRow(QStringLiteral("Volgorde"), Volgorde);
    VoorraadLabel = new QLabel(QStringLiteral("Actuele voorraad"), this);
    ActueleVoorraad = new QLabel(this);
    ActueleVoorraad->setObjectName(QStringLiteral("ActueleVoorraad"));
    form->addRow(VoorraadLabel, ActueleVoorraad);
    MagazijnLabel = new QLabel(QStringLiteral("Magazijn"), this);
    dbLookupMagazijn = new platform::ValueCombo(this);
    dbLookupMagazijn->setObjectName(QStringLiteral("dbLookupMagazijn"));
    MagazijnZoeken = new QPushButton(QStringLiteral("?"), this);   // carries no action
    auto *warehouseRow = new QHBoxLayout;
    warehouseRow->addWidget(dbLookupMagazijn, 1);
    warehouseRow->addWidget(MagazijnZoeken);
    form->addRow(MagazijnLabel, warehouseRow);
    HandelingLabel = new QLabel(QStringLiteral("Handelingsdatum"), this);
    HandelingCombo = new platform::ValueCombo(this);
    HandelingCombo->setObjectName(QStringLiteral("HandelingCombo"));
    HandelingVerwijderen = new QPushButton(QStringLiteral("x"), this);
    HandelingVerwijderen->setObjectName(QStringLiteral("HandelingVerwijderen"));
    auto *taskRow = new QHBoxLayout;
    taskRow->addWidget(HandelingCombo, 1);
    taskRow->addWidget(HandelingVerwijderen);
    form->addRow(HandelingLabel, taskRow);
    AfwijkendTarief = new QPushButton(QStringLiteral("AFWIJKEND TARIEF"), this);
    AfwijkendTarief->setObjectName(QStringLiteral("AfwijkendTarief"));
    AfwijkendTarief->setToolTip(QStringLiteral("Afwijkend tarief overnemen voor deze klant"));
    layout->addWidget(AfwijkendTarief);
    if (!m_kind.isOrder()) {
        for (QWidget *w : std::initializer_list<QWidget *>{MagazijnLabel, dbLookupMagazijn, MagazijnZoeken, HandelingLabel,
                                                          HandelingCombo, HandelingVerwijderen})
            w->hide();
    }

    connect(Btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnPost, &QPushButton::clicked, this, [this] { BtnPostClick(); });
    connect(DetailZoeken, &QPushButton::clicked, this, &TFOnderhoudOrderRegels::DetailZoekenClick);
    connect(AfwijkendTarief, &QPushButton::clicked, this, &TFOnderhoudOrderRegels::AfwijkendTariefClick);
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this] { chooseArticle(DBLookupComboBox1->value().toInt()); });
    connect(DBLookupComboBox2, &QComboBox::activated, this,
            [this] { chooseVat(DBLookupComboBox2->value().toString()); });
    // Choosing a task runs the VAT percentage's copy too, as leaving the VAT look-up does.
    connect(HandelingCombo, &QComboBox::activated, this, [this] {
        m_line.rou_sub = HandelingCombo->value().toInt();
        chooseVat(DBLookupComboBox2->value().toString());
    });
    connect(HandelingVerwijderen, &QPushButton::clicked, this, [this] {
        m_line.rou_sub = 0;
        HandelingCombo->setValue(0);
    });
    // Typed values go into the line exactly as typed (an emptied field is 0); a price the rule
    // wrote keeps its four decimals.
    connect(Aantal, &QLineEdit::textChanged, this, [this] {
        if (!m_filling)
            m_line.aantal = Aantal->decimal().value_or(Decimal());
    });
    connect(Prijs, &QLineEdit::textChanged, this, [this] {
        if (!m_filling)
            m_line.price.eenheidsprijs = Prijs->decimal().value_or(Decimal());
    });
    resize(560, 560);
}

void TFOnderhoudOrderRegels::fillArticles(bool withPackages)
{
    DBLookupComboBox1->clear();
    DBLookupComboBox1->addChoice(0, QString());
    for (const platform::LookupItem &a : editorArticles(m_db, m_company, withPackages))
        DBLookupComboBox1->addChoice(a.key, a.text);
    DBLookupComboBox2->clear();
    DBLookupComboBox2->addChoice(QString(), QString());
    m_vatPercentages.clear();
    for (const VatChoice &v : vatChoices(m_db, !allVatCodes)) {
        DBLookupComboBox2->addChoice(v.btw_id, v.btw_omschrijving);
        m_vatPercentages.insert(v.btw_id, v.btw_perc);
    }
}

void TFOnderhoudOrderRegels::newLine(int header, const QDate &today)
{
    m_line = orders::newLine(m_kind, header, Debiteurnummer, m_company, today);
    m_prepared = false;
    fillArticles(false);
}

bool TFOnderhoudOrderRegels::editLine(int lineId)
{
    const std::optional<OrderLine> stored = readLine(m_db, m_kind, m_company, lineId);
    if (!stored)
        return false;
    m_line = *stored;
    m_prepared = false;
    fillArticles(true);
    return true;
}

void TFOnderhoudOrderRegels::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_prepared)
        prepare();
}

bool TFOnderhoudOrderRegels::autoTariff() const
{
    return shell::session().settings().isOn(QStringLiteral("AutoAfwijkendTarief"));
}

int TFOnderhoudOrderRegels::currentArticle() const
{
    if (m_line.price.code > 0)
        return m_line.price.code;
    // A new line stands on the first article of the list until one is chosen.
    return DBLookupComboBox1->count() > 1 ? DBLookupComboBox1->itemData(1).toInt() : 0;
}

void TFOnderhoudOrderRegels::showLine()
{
    m_filling = true;
    Referentie->setText(m_line.ref_klant);
    Datum->setDate(m_line.datum.date());
    Aantal->setDecimal(m_line.aantal);
    DBLookupComboBox1->setValue(m_line.price.code);
    Omschrijving->setPlainText(m_line.price.tekst);
    Prijs->setDecimal(m_line.price.eenheidsprijs);
    DBLookupComboBox2->setValue(m_line.price.btw_id);
    if (QAbstractButton *b = Korting->button(m_line.price.korting == 1 ? 1 : 0))
        b->setChecked(true);
    Volgorde->setValue(m_line.price.volgorde);
    dbLookupMagazijn->setValue(m_line.mag_id);
    HandelingCombo->setValue(m_line.rou_sub);
    m_filling = false;
}

void TFOnderhoudOrderRegels::setPrice(Decimal price)
{
    m_line.price.eenheidsprijs = price;
    m_filling = true;
    Prijs->setDecimal(price);
    m_filling = false;
}

void TFOnderhoudOrderRegels::showStock()
{
    // The quote editor always shows the stock; the order editor only for stock-kept articles.
    const ArticleStock stock = articleStock(m_db, currentArticle());
    ActueleVoorraad->setText(amountText(stock.current));
    if (!m_kind.isOrder())
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{VoorraadLabel, ActueleVoorraad, MagazijnLabel, dbLookupMagazijn,
                                                      MagazijnZoeken})
        w->setVisible(stock.kept);
}

void TFOnderhoudOrderRegels::prepare()
{
    m_prepared = true;
    try {
        if (m_kind.isOrder()) {
            dbLookupMagazijn->clear();
            dbLookupMagazijn->addChoice(0, QString());
            for (const platform::LookupItem &w : warehouses(m_db))
                dbLookupMagazijn->addChoice(w.key, w.text);
        }
        AfwijkendTarief->hide();
        m_customerPrice.reset();
        const int article = currentArticle();
        if (!rouworder && article > 0) {
            m_customerPrice = customerPrice(m_db, Debiteurnummer, article, m_line.datum.date());
            if (m_customerPrice) {
                AfwijkendTarief->setText(tariffButtonCaption(false, *m_customerPrice));
                // With the setting on the line takes the customer's price at once; the button
                // then offers the way back to the standard price.
                if (autoTariff()) {
                    m_line.price.eenheidsprijs = *m_customerPrice;
                    m_line.price.afwijkend = 1;
                    const std::optional<ArticlePriceValues> a = articleForPricing(m_db, m_company, article);
                    AfwijkendTarief->setText(tariffButtonCaption(true, a ? a->art_prijs : Decimal()));
                }
                AfwijkendTarief->show();
            }
        }
        showLine();
        // In funeral mode price, VAT and discount are not shown.
        for (QWidget *w : m_funeralHidden)
            w->setVisible(!rouworder);
        for (QWidget *w : std::initializer_list<QWidget *>{HandelingLabel, HandelingCombo, HandelingVerwijderen})
            w->hide();
        if (m_kind.isOrder() && !rouworder) {
            const QList<platform::LookupItem> tasks = orderTasks(m_db, m_line.header);
            if (!tasks.isEmpty()) {
                HandelingCombo->clear();
                HandelingCombo->addChoice(0, QString());
                for (const platform::LookupItem &t : tasks)
                    HandelingCombo->addChoice(t.key, t.text);
                HandelingCombo->setValue(m_line.rou_sub);
                for (QWidget *w : std::initializer_list<QWidget *>{HandelingLabel, HandelingCombo, HandelingVerwijderen})
                    w->show();
            }
        }
        showStock();
    } catch (...) {
        platform::handleException(this);
    }
    Referentie->setFocus();
}

void TFOnderhoudOrderRegels::readControls()
{
    m_line.ref_klant = Referentie->text();
    // The box shows the day; a line dated at a moment (a funeral task's start) keeps its time.
    const QDate day = Datum->date();
    m_line.datum = day.isValid() ? QDateTime(day, m_line.datum.isValid() ? m_line.datum.time() : QTime(0, 0)) : QDateTime();
    m_line.price.tekst = Omschrijving->toPlainText();
    m_line.price.btw_id = DBLookupComboBox2->value().toString();
    m_line.price.korting = Korting->checkedId() == 1 ? 1 : 0;
    m_line.price.volgorde = Volgorde->value();
    if (m_kind.isOrder())
        m_line.mag_id = dbLookupMagazijn->value().toInt();
}

void TFOnderhoudOrderRegels::chooseArticle(int articleId)
{
    if (articleId <= 0)
        return;
    readControls();
    PricingOptions options;
    options.wijzigen = Wijzigen;
    options.autoTariff = autoTariff();
    try {
        const std::optional<PricingResult> priced = priceChosenArticle(m_db, m_company, Debiteurnummer, m_line.datum.date(),
                                                                       articleId, m_line.price, options);
        if (!priced)
            return;
        m_line.price = priced->line;
        m_customerPrice = priced->customerPrice;
        AfwijkendTarief->hide();
        if (m_customerPrice) {
            AfwijkendTarief->setText(tariffButtonCaption(false, *m_customerPrice));
            AfwijkendTarief->setVisible(!rouworder);
        }
        showLine();
        showStock();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOnderhoudOrderRegels::DetailZoekenClick()
{
    const std::optional<FoundArticle> found = searchArticle(this, m_db, m_company, rouworder);
    if (found) {
        chooseArticle(found->art_id);
        return;
    }
    // Nothing chosen: only the prices of the article the line stands on are looked up.
    const int article = currentArticle();
    if (article <= 0)
        return;
    readControls();
    PricingOptions options;
    options.wijzigen = Wijzigen;
    options.autoTariff = autoTariff();
    options.chosen = false;
    try {
        const std::optional<ArticlePriceValues> a = articleForPricing(m_db, m_company, article);
        if (!a)
            return;
        const PricingResult r = priceLine(m_line.price, *a, findPrices(m_db, Debiteurnummer, article, m_line.datum.date()),
                                          options);
        m_line.price = r.line;
        m_customerPrice = r.customerPrice;
        AfwijkendTarief->hide();
        if (m_customerPrice) {
            AfwijkendTarief->setText(tariffButtonCaption(false, *m_customerPrice));
            AfwijkendTarief->setVisible(!rouworder);
        }
        showLine();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOnderhoudOrderRegels::AfwijkendTariefClick()
{
    readControls();
    if (AfwijkendTarief->text().contains(QLatin1String("STAND"))) {
        const std::optional<ArticlePriceValues> a = articleForPricing(m_db, m_company, currentArticle());
        setPrice(a ? a->art_prijs : Decimal());
        m_line.price.afwijkend = 0;
    } else if (m_customerPrice) {
        setPrice(*m_customerPrice);
        m_line.price.afwijkend = 1;
    }
}

void TFOnderhoudOrderRegels::chooseVat(const QString &code)
{
    if (m_vatPercentages.contains(code))
        m_line.price.btw_perc = m_vatPercentages.value(code);
}

bool TFOnderhoudOrderRegels::BtnPostClick()
{
    readControls();
    m_line.price.code = DBLookupComboBox1->value().toInt();
    if (m_line.price.btw_id.isEmpty()) {
        platform::information(this, QStringLiteral("Voer eerst een geldig BTW tarief in"));
        return false;
    }
    if (m_line.price.code <= 0) {
        platform::information(this, QStringLiteral("Voer eerst een geldig artikelnummer in"));
        return false;
    }
    try {
        // A line that charges for a ride asks first when its price is not the ride's. The ride's
        // amount includes its VAT and a line's price does not: the price is held against the
        // ride's amount without VAT, so a line made from the ride asks nothing.
        if (m_line.rit > 0) {
            if (const std::optional<shell::InvoiceRide> ride = intake::invoiceRide(m_db, m_company, m_line.rit);
                ride && ride->pla_netto != m_line.price.eenheidsprijs) {
                const platform::Button answer = platform::showMessage(
                    this, {platform::MessageKind::Warning, QStringLiteral("Controle ritbedragen"),
                           QStringLiteral("Let op - regelbedrag wijkt af van het ritbedrag op rit %1, doorgaan?").arg(m_line.rit),
                           platform::Button::Yes | platform::Button::No, platform::Button::No});
                if (answer != platform::Button::Yes)
                    return false;
            }
        }
        const LineWrite w = storeLine(m_db, m_kind, m_company, m_line);
        if (w.id == 0) {
            platform::warning(this, w.refusal);
            return false;
        }
        m_stored = w.id;
        m_line.id = w.id;
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    accept();
    return true;
}

int openLineEditor(QWidget *parent, platform::Db &db, const DocumentKind &kind, int company, const LineEditorRequest &r)
{
    const QVariantMap header = readHeader(db, kind, company, r.header);
    if (header.isEmpty())
        return 0;
    QPointer<TFOnderhoudOrderRegels> editor;
    if (kind.isOrder()) {
        delete FOnderhoudOrderRegels.data();
        FOnderhoudOrderRegels = new TFOnderhoudOrderRegels(db, company, parent);
        editor = FOnderhoudOrderRegels;
    } else {
        delete FOnderhoudOfferteRegels.data();
        FOnderhoudOfferteRegels = new TFOnderhoudOfferteRegels(db, company, parent);
        editor = FOnderhoudOfferteRegels.data();
    }
    editor->Debiteurnummer = r.debtor.value_or(header.value(kind.debtor).toInt());
    editor->Wijzigen = r.wijzigen;
    editor->rouworder = r.rouworder;
    editor->allVatCodes = r.allVatCodes;
    if (r.line > 0) {
        if (!editor->editLine(r.line)) {
            delete editor.data();
            return 0;
        }
    } else {
        editor->newLine(r.header, QDate::currentDate());
        if (!r.refKlant.isEmpty())
            editor->line().ref_klant = r.refKlant;
        if (!r.tekst.isEmpty())
            editor->line().price.tekst = r.tekst;
        editor->line().rit = r.rit;
        editor->line().rou_sub = r.rouSub;
        if (r.datum.isValid())
            editor->line().datum = r.datum;
    }
    editor->exec();
    const int stored = editor ? editor->storedLine() : 0;
    delete editor.data();
    return stored;
}

} // namespace orders
