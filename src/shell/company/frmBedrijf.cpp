#include "frmBedrijf.h"
#include "companyrules.h"
#include <shell/diagnostics/errorhandler.h>
#include <platform/ui/formkit.h>
#include <platform/utils/textfilters.h>

#include <shell/host/ownerservices.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

using platform::addFields;
using platform::DateTimeField;
using platform::DecimalField;
using platform::FieldSpec;
using platform::IntField;
using platform::pickFromList;
using platform::ValueCombo;
using platform::yesNo;

QPointer<TFBedrijf> FBedrijf;

namespace {

using F = FieldSpec;

const QString kTariffs = QStringLiteral(
    "select bta_id, bta_omschrijving from bedrijfstarieven where bta_bdr_id = :bedrijf order by bta_omschrijving");
const QString kDebtors = QStringLiteral(
    "select rei_id, rei_zoeknaam from reizigers where rei_bdr_id = :bedrijf order by rei_zoeknaam");

FieldSpec choice(const QString &column, const QString &caption, QList<QPair<QVariant, QString>> choices)
{
    return {column, caption, F::Choice, std::move(choices), {}};
}

QPushButton *button(const QString &text, QBoxLayout *into)
{
    auto *b = new QPushButton(text);
    into->addWidget(b);
    return b;
}

QVariant field(const QSqlTableModel *model, int row, const char *column)
{
    return model->data(model->index(row, model->fieldIndex(QString::fromLatin1(column))));
}

} // namespace

TFBedrijf::TFBedrijf(BedrijfContext context, QWidget *parent) : QWidget(parent), m_ctx(std::move(context))
{
    setWindowTitle(QStringLiteral("Bedrijfsinstellingen"));
    setAttribute(Qt::WA_DeleteOnClose);
    askText = [this](const QString &caption, const QString &prompt, const QString &start) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, start, &ok);
        return ok ? std::optional(text) : std::nullopt;
    };
    askOpenFile = [this](const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("PDF bestand opzoeken"), folder, filter);
    };
    askSaveFile = [this](const QString &folder, const QString &filter) {
        return QFileDialog::getSaveFileName(this, {}, folder, filter);
    };
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    layout->addWidget(m_tabs);
    auto *bar = new QHBoxLayout;
    auto *save = button(QStringLiteral("Opslaan"), bar);
    auto *cancel = button(QStringLiteral("Annuleren"), bar);
    bar->addStretch();
    m_btnDock = button(QStringLiteral("Koppelen"), bar);
    m_btnUnDock = button(QStringLiteral("Ontkoppelen"), bar);
    m_btnUnDock->setEnabled(false);
    auto *close = button(QStringLiteral("Sluiten"), bar);
    layout->addLayout(bar);
    connect(save, &QPushButton::clicked, this, &TFBedrijf::saveCompany);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_company->revertAll();
        m_companyMapper->revert();
    });
    connect(m_btnDock, &QPushButton::clicked, this, [this] {
        if (m_ctx.dock)
            m_ctx.dock(this);
        m_btnDock->setEnabled(false);
        m_btnUnDock->setEnabled(true);
    });
    connect(m_btnUnDock, &QPushButton::clicked, this, [this] {
        setParent(nullptr, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        showMaximized();
        m_btnDock->setEnabled(true);
        m_btnUnDock->setEnabled(false);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    Openen();
}

TFBedrijf::~TFBedrijf()
{
    if (FBedrijf == this)
        FBedrijf = nullptr;
}

QSqlTableModel *TFBedrijf::openTable(const QString &table, const QString &filter, const QString &order)
{
    auto *model = new QSqlTableModel(this, m_ctx.db->handle());
    model->setTable(table);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    model->setFilter(filter);
    if (!order.isEmpty())
        model->setSort(model->fieldIndex(order), order.endsWith(QLatin1String("datum")) ? Qt::DescendingOrder
                                                                                         : Qt::AscendingOrder);
    if (!model->select())
        m_ctx.db->fail(model->lastError(), table);
    return model;
}

void TFBedrijf::Openen()
{
    if (m_company)
        return;
    try {
        // The form edits the active company (not a fixed one).
        m_company = openTable(QStringLiteral("bedrijven"),
                              QStringLiteral("bdr_actief = 1 and bdr_id = %1").arg(m_ctx.StandaardBedrijf),
                              QStringLiteral("bdr_bedrijfsnaam"));
        m_companyMapper = new QDataWidgetMapper(this);
        m_companyMapper->setModel(m_company);
        m_companyMapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
        m_reports = openTable(QStringLiteral("transparantie"),
                              QStringLiteral("tra_bdr_id = %1").arg(m_ctx.StandaardBedrijf),
                              QStringLiteral("tra_omschrijving"));
        m_params = openTable(QStringLiteral("transparantieparams"), QStringLiteral("trp_tra_id = 0"), {});
        m_sources = openTable(QStringLiteral("externebronnen"), {}, QStringLiteral("ebr_code"));
        m_clients = openTable(QStringLiteral("kavrinetclient"), {}, {});
        m_blocks = openTable(QStringLiteral("zwartelijst"), {}, QStringLiteral("zwa_datum"));
        m_users = openTable(QStringLiteral("portaal"), {}, QStringLiteral("por_naam"));
    } catch (...) {
        handleException(this);
        return;
    }
    m_tabs->addTab(companyPages(), QStringLiteral("Bedrijf"));
    m_tabs->addTab(transparencyPage(), QStringLiteral("Transparantie"));
    m_tabs->addTab(sourcesPage(), QStringLiteral("Opdrachtgevers"));
    m_tabs->addTab(clientsPage(), QStringLiteral("Kavrinet"));
    m_tabs->addTab(blocksPage(), QStringLiteral("Bloklijst"));
    m_companyMapper->toFirst();
}

void TFBedrijf::Sluiten()
{
    for (QSqlTableModel *model : {m_company, m_reports, m_params, m_sources, m_clients, m_blocks, m_users})
        if (model)
            model->revertAll();
}

QWidget *TFBedrijf::fieldPage(const QList<FieldSpec> &fields, QDataWidgetMapper *mapper, QSqlTableModel *model)
{
    auto *inner = new QWidget;
    auto *form = new QFormLayout(inner);
    const QMap<QString, QWidget *> editors = addFields(form, mapper, model, *m_ctx.db, m_ctx.StandaardBedrijf, fields);
    for (auto it = editors.begin(); it != editors.end(); ++it)
        m_editors.insert(it.key(), it.value());
    auto *scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget *TFBedrijf::companyPages()
{
    auto *pages = new QTabWidget;
    {
        QWidget *page = fieldPage({
            {"bdr_id", "Referentiesleutel", F::ReadOnly, {}, {}},
            {"bdr_bedrijfsnaam", "Bedrijfsnaam 1", F::Text, {}, {}},
            {"bdr_bedrijfsnaam1", "Bedrijfsnaam 2", F::Text, {}, {}},
            {"bdr_straat", "Straat", F::Text, {}, {}},
            {"bdr_huisnummer", "Huisnr.", F::Text, {}, {}},
            {"bdr_postcode", "Postcode", F::Text, {}, {}},
            {"bdr_stad", "Stad", F::Text, {}, {}},
            {"bdr_telefoon", "Telefoon", F::Text, {}, {}},
            {"bdr_email", "Email adres ", F::Text, {}, {}},
        }, m_companyMapper, m_company);
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->addWidget(page);
        auto *search = button(QStringLiteral("?"), v);
        connect(search, &QPushButton::clicked, this, &TFBedrijf::BtnAdresZoekenClick);
        pages->addTab(box, QStringLiteral("Adres"));
    }
    {
        QWidget *page = fieldPage({
            {"bdr_btwnummer", "BTW nummer", F::Text, {}, {}},
            {"bdr_kvk", "KVK nummer", F::Text, {}, {}},
            {"bdr_bankrelatie", "IBAN nummer", F::Text, {}, {}},
            {"bdr_bic", "BIC code", F::Text, {}, {}},
            {"bdr_vervaldagen", "Dagen vervaldatum", F::Integer, {}, {}},
            {"bdr_aanmaning_voet", "Voettekst aanmaningen", F::Text, {}, {}},
            yesNo("bdr_multi_factuur", "Gebruik maken van multi facturen via subcentrales"),
            yesNo("bdr_dis_mat_deb_toevoegen", "Vervoersformulier distributie automatisch toevoegen"),
            {"bdr_dis_mat_tarief", "Tarief distributie", F::Lookup, {}, kTariffs},
        }, m_companyMapper, m_company);
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->addWidget(page);
        auto *compute = button(QStringLiteral("IBAN BEREKENEN"), v);
        connect(compute, &QPushButton::clicked, this, &TFBedrijf::BtnIbanBerekenenClick);
        pages->addTab(box, QStringLiteral("Financieel"));
        auto *tel = qobject_cast<QLineEdit *>(m_editors.value(QStringLiteral("bdr_telefoon")));
        connect(tel, &QLineEdit::editingFinished, this, &TFBedrijf::telefoonExit);
        connect(qobject_cast<QLineEdit *>(m_editors.value(QStringLiteral("bdr_btwnummer"))), &QLineEdit::editingFinished,
                this, &TFBedrijf::btwExit);
        for (const char *column : {"bdr_bankrelatie", "bdr_bic"})
            connect(qobject_cast<QLineEdit *>(m_editors.value(QString::fromLatin1(column))),
                    &QLineEdit::editingFinished, this, &TFBedrijf::ibanExit);
        connect(qobject_cast<QAbstractSpinBox *>(m_editors.value(QStringLiteral("bdr_vervaldagen"))),
                &QAbstractSpinBox::editingFinished, this, &TFBedrijf::ibanExit);
    }
    {
        const QList<QPair<QVariant, QString>> send{{0, "Niet meezenden als bijlage"},
                                                  {1, "Als extra bijlage bij de email meesturen"}};
        QWidget *page = fieldPage({
            {"bdr_order_layout", "Order layout", F::ReadOnly, {}, {}},
            {"bdr_factuur_layout", "Factuur layout", F::ReadOnly, {}, {}},
            {"bdr_offerte_layout", "Offerte layout", F::ReadOnly, {}, {}},
            {"bdr_weekstaat_layout", "Weekstaat", F::ReadOnly, {}, {}},
            {"bdr_verhuur_layout", "Verhuur layout", F::ReadOnly, {}, {}},
            {"bdr_voorwaarden", "Voorwaarden", F::ReadOnly, {}, {}},
            choice("bdr_voorwaarden_sturen", "Voorwaarden bij digitale facturen", send),
            {"bdr_verhuur_voorwaarden", "Verhuur contract", F::ReadOnly, {}, {}},
            choice("bdr_verhuur_voorwaarden_sturen", "Contract bij digitale verhuurbonnen", send),
        }, m_companyMapper, m_company);
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->addWidget(page);
        auto *row = new QHBoxLayout;
        for (const char *column : {"bdr_order_layout", "bdr_factuur_layout", "bdr_offerte_layout",
                                   "bdr_weekstaat_layout", "bdr_verhuur_layout"}) {
            const QString c = QString::fromLatin1(column);
            connect(button(QStringLiteral("..."), row), &QPushButton::clicked, this, [this, c] { pickLayout(c); });
        }
        for (const char *column : {"bdr_voorwaarden", "bdr_verhuur_voorwaarden"}) {
            const QString c = QString::fromLatin1(column);
            connect(button(QStringLiteral("PDF..."), row), &QPushButton::clicked, this, [this, c] { pickTerms(c); });
        }
        v->addLayout(row);
        pages->addTab(box, QStringLiteral("Layouts"));
    }
    for (const QString &suffix : {QString(), QStringLiteral("1")}) {
        pages->addTab(fieldPage({
            {"bdr_postmaster" + suffix, "Postmaster", F::Text, {}, {}},
            {"bdr_smtp_server" + suffix, "SMTP server", F::Text, {}, {}},
            {"bdr_smtp_web_poort" + suffix, "Poort", F::Integer, {}, {}},
            {"bdr_smtp_web_inlognaam" + suffix, "Inlognaam", F::Text, {}, {}},
            {"bdr_smtp_web_paswoord" + suffix, "Wachtwoord", F::Secret, {}, {}},
            yesNo("bdr_smtp_inloggen" + suffix, "Inloggen verplicht"),
            yesNo("bdr_tls" + suffix, "TLS"),
        }, m_companyMapper, m_company), suffix.isEmpty() ? QStringLiteral("Communicatie A") : QStringLiteral("Communicatie B"));
    }
    pages->addTab(fieldPage({
        {"bdr_email_verhuur", "Email verhuur", F::Text, {}, {}},
        yesNo("bdr_mailserver", "Mailserver service gebruiken"),
        {"bdr_yosid", "YOS ID", F::ReadOnly, {}, {}},
        {"bdr_pincode", "PIN", F::ReadOnly, {}, {}},
    }, m_companyMapper, m_company), QStringLiteral("Parameters"));
    {
        auto *view = new QTableView;
        view->setModel(m_users);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Users are maintained in their own window; their passwords are never listed.
        for (int c = 0; c < m_users->columnCount(); ++c) {
            const QString name = m_users->record().fieldName(c);
            if (name != QLatin1String("por_naam") && name != QLatin1String("por_groep")
                && name != QLatin1String("por_actief"))
                view->hideColumn(c);
        }
        pages->addTab(view, QStringLiteral("Gebruikers"));
    }
    return pages;
}

QVariant TFBedrijf::value(const QString &column) const
{
    if (!m_company || m_company->rowCount() == 0)
        return {};
    return m_company->data(m_company->index(0, m_company->fieldIndex(column)));
}

void TFBedrijf::setValue(const QString &column, const QVariant &v)
{
    if (!m_company || m_company->rowCount() == 0)
        return;
    m_companyMapper->submit();
    m_company->setData(m_company->index(0, m_company->fieldIndex(column)), v);
    m_companyMapper->revert();
}

bool TFBedrijf::saveCompany()
{
    m_companyMapper->submit();
    const QString refusal = checkCompanyName(value(QStringLiteral("bdr_bedrijfsnaam")).toString());
    if (!refusal.isEmpty()) {
        platform::information(this, refusal);
        return false;
    }
    if (!m_company->submitAll()) {
        platform::error(this, m_company->lastError().text());
        return false;
    }
    m_companyMapper->toFirst();
    return true;
}

void TFBedrijf::telefoonExit()
{
    m_companyMapper->submit();
    const QString phone = value(QStringLiteral("bdr_telefoon")).toString();
    if (!phone.isEmpty())
        setValue(QStringLiteral("bdr_telefoon"), platform::ZorvanTelefoonNummercheck(phone, m_ctx.ISOland));
}

void TFBedrijf::btwExit()
{
    m_companyMapper->submit();
    const QString warning = checkCompanyVat(value(QStringLiteral("bdr_btwnummer")).toString());
    if (!warning.isEmpty())
        platform::information(this, warning);
}

void TFBedrijf::ibanExit()
{
    m_companyMapper->submit();
    const QString iban = value(QStringLiteral("bdr_bankrelatie")).toString();
    if (iban != iban.toUpper())
        setValue(QStringLiteral("bdr_bankrelatie"), iban.toUpper());
    const QString reason = checkCompanyIban(iban);
    if (!reason.isEmpty())
        platform::warning(this, reason);
}

void TFBedrijf::BtnIbanBerekenenClick()
{
    m_companyMapper->submit();
    const std::optional<QString> bic = askText(QStringLiteral("Voer BIC code in"), QStringLiteral("BIC CODE:"),
                                               value(QStringLiteral("bdr_bic")).toString());
    if (!bic)
        return;
    const QString bicReason = checkCompanyBic(*bic);
    if (!bicReason.isEmpty()) {
        platform::warning(this, bicReason);
        return;
    }
    const std::optional<QString> account = askText(QStringLiteral("Voer rekeningnummer in"),
                                                   QStringLiteral("Rekeningnummer:"), {});
    if (!account)
        return;
    const IbanResult result = computeCompanyIban(*account, *bic);
    if (result.iban.isEmpty())
        platform::warning(this, result.message);
    else
        setValue(QStringLiteral("bdr_bankrelatie"), result.iban);
}

void TFBedrijf::BtnAdresZoekenClick()
{
    if (!owners().searchCompanyAddress) {
        platform::serviceNotAvailable(this, QStringLiteral("adres zoeken"));
        return;
    }
    const std::optional<CompanyAddress> found = owners().searchCompanyAddress(this, m_ctx.Online, m_ctx.mapAddress);
    if (!found)
        return;
    setValue(QStringLiteral("bdr_bedrijfsnaam"), found->naam);
    setValue(QStringLiteral("bdr_straat"), found->straat);
    setValue(QStringLiteral("bdr_huisnummer"), found->huisnummer);
    setValue(QStringLiteral("bdr_postcode"), found->postcode);
    setValue(QStringLiteral("bdr_stad"), found->stad);
}

void TFBedrijf::pickLayout(const QString &column)
{
    const QString file = askOpenFile(QDir(m_ctx.programFolder).filePath(QStringLiteral("Rapporten")),
                                     QStringLiteral("Kavri Zorvan rapporten (*.qr3)"));
    if (!file.isEmpty())
        setValue(column, QFileInfo(file).absoluteFilePath());
}

void TFBedrijf::pickTerms(const QString &column)
{
    const QString file = askOpenFile(QDir(m_ctx.programFolder).filePath(QStringLiteral("Rapporten")),
                                     QStringLiteral("PDF bestanden (*.pdf);;Kavri Zorvan rapporten (*.qr3)"));
    if (!file.isEmpty())
        setValue(column, QFileInfo(file).absoluteFilePath());
}

// ---- Transparency reports ------------------------------------------------------------

QWidget *TFBedrijf::transparencyPage()
{
    auto *tabs = new QTabWidget;
    auto *listPage = new QWidget;
    auto *v = new QVBoxLayout(listPage);
    m_reportList = new QTableWidget(0, 6);
    m_reportList->setHorizontalHeaderLabels({QStringLiteral("Actief"), QStringLiteral("Soort"), QStringLiteral("Rapport"),
                                             QStringLiteral("Type"), QStringLiteral("Omschrijving"), QStringLiteral("Taal")});
    m_reportList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_reportList->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(m_reportList);
    auto *bar = new QHBoxLayout;
    connect(button(QStringLiteral("Nieuw"), bar), &QPushButton::clicked, this, &TFBedrijf::newReport);
    connect(button(QStringLiteral("Opslaan"), bar), &QPushButton::clicked, this, &TFBedrijf::saveReport);
    connect(button(QStringLiteral("Verwijderen"), bar), &QPushButton::clicked, this, &TFBedrijf::deleteReport);
    connect(button(QStringLiteral("Vernieuwen"), bar), &QPushButton::clicked, this, [this] {
        m_reports->select();
        fillReportList();
    });
    v->addLayout(bar);
    tabs->addTab(listPage, QStringLiteral("Rapporten"));

    m_reportMapper = new QDataWidgetMapper(this);
    m_reportMapper->setModel(m_reports);
    m_reportMapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    const QList<QPair<QVariant, QString>> status{{0, "Niet actief"}, {1, "Actief"}};
    QWidget *settings = fieldPage({
        {"tra_omschrijving", "Omschrijving", F::Text, {}, {}},
        choice("tra_actief", "Status rapporteren", status),
        {"tra_email_1", "Email 1", F::Text, {}, {}},
        {"tra_naam_1", "Naam 1", F::Text, {}, {}},
        {"tra_email_2", "Email 2", F::Text, {}, {}},
        {"tra_naam_2", "Naam 2", F::Text, {}, {}},
        {"tra_laatste_rapport", "Laatste rapport", F::DateTime, {}, {}},
        {"tra_volgende_rapport", "Volgende rapport", F::DateTime, {}, {}},
        {"tra_dagen", "Dagen", F::Integer, {}, {}},
        choice("tra_eenmalig", "Actie eenmalig uitvoeren", status),
        choice("tra_verwijderen", "Na verzenden record verwijderen", status),
        {"tra_locatie", "Rapport", F::ReadOnly, {}, {}},
        {"tra_locatie_pdf", "PDF", F::ReadOnly, {}, {}},
        {"tra_locatie_xls", "XLS", F::ReadOnly, {}, {}},
        choice("tra_taal", "Taal", {{"nl", "Nederlands"}, {"fr", "Frans"}, {"uk", "Engels"}, {"ge", "Duits"}}),
        {"tra_startdatum", "Startdatum", F::DateTime, {}, {}},
        {"tra_einddatum", "Einddatum", F::DateTime, {}, {}},
        yesNo("tra_wagens", "Wagens"), yesNo("tra_personeel", "Personeel"), yesNo("tra_opleidingen", "Opleidingen"),
        yesNo("tra_werkplaats", "Werkplaats"), yesNo("tra_werkboekjes", "Werkboekjes"),
        yesNo("tra_omzetrapport", "Omzetrapport"), yesNo("tra_rendement_wagens", "Rendement wagens"),
        yesNo("tra_rendement_chauffeurs", "Rendement chauffeurs"), yesNo("tra_klachten", "Klachten"),
        choice("tra_startwaarde_6", "Soort transparantie verwerking", {{1, "Verzenden als email"}, {2, "Verwerken als PDF bestand"}}),
    }, m_reportMapper, m_reports);
    {
        auto *box = new QWidget;
        auto *bv = new QVBoxLayout(box);
        bv->addWidget(settings);
        auto *row = new QHBoxLayout;
        connect(button(QStringLiteral("Rapport..."), row), &QPushButton::clicked, this, [this] {
            const QString f = askOpenFile(QDir(m_ctx.programFolder).filePath(QStringLiteral("Rapporten")),
                                          QStringLiteral("Kavri Zorvan rapporten (*.qr3)"));
            if (!f.isEmpty() && currentReportRow() >= 0)
                m_reports->setData(m_reports->index(currentReportRow(), m_reports->fieldIndex("tra_locatie")), f);
            m_reportMapper->revert();
        });
        for (const auto &[column, filter] : {std::pair{"tra_locatie_pdf", "Adobe PDF bestanden (*.pdf)"},
                                             std::pair{"tra_locatie_xls", "Excel XLS bestanden (*.xls)"}}) {
            const QString c = QString::fromLatin1(column), flt = QString::fromLatin1(filter);
            connect(button(c.endsWith(QLatin1String("pdf")) ? QStringLiteral("PDF...") : QStringLiteral("XLS..."), row),
                    &QPushButton::clicked, this, [this, c, flt] {
                        const QString f = askSaveFile(QDir(m_ctx.programFolder).filePath(QStringLiteral("Export")), flt);
                        if (!f.isEmpty() && currentReportRow() >= 0)
                            m_reports->setData(m_reports->index(currentReportRow(), m_reports->fieldIndex(c)), f);
                        m_reportMapper->revert();
                    });
        }
        bv->addLayout(row);
        tabs->addTab(box, QStringLiteral("Instellingen"));
    }
    {
        QWidget *tpl = fieldPage({
            {"tra_startwaarde_1", "Standaard email template", F::Lookup, {},
             QStringLiteral("select ema_id, ema_omschrijving from email where ema_bdr_id = 1 and ema_soort = 21")},
            choice("tra_startwaarde_2", "Template", {{0, "Standaard record"}, {1, "Gebruik als template"}}),
            choice("tra_startwaarde_3", "Soort template",
                   {{0, "Niet van toepassing"}, {50, "Versturen account gegevens"}, {100, "Registratie van een nieuwe order"},
                    {101, "Bevestiging van een nieuwe order"}, {102, "Verwerking van een order"}}),
            choice("tra_startwaarde_4", "Rubriek online rapporten - parameter",
                   {{0, "Standaard rapport"}, {1, "Enkele ritopdracht algemeen (pla_id)"},
                    {2, "Rouwvervoer opdracht klant (opd_id)"}, {3, "Rouwvervoer opdracht medewerker (opd_id)"},
                    {4, "Order / opdrachtbon (opd_id)"}, {5, "Factuur (opd_id)"}, {6, "Wagen informatie (wag_id)"},
                    {7, "Ritopdrachten agenda van een subcentrale (pla_subcentrale)"},
                    {8, "Ritopdrachten historie van een subcentrale (pla_subcentrale)"},
                    {9, "Ritopdrachten agenda van een klant (pla_reiziger)"},
                    {10, "Ritopdrachten historie van een klant (pla_reiziger)"},
                    {11, "Ritstaten van een chauffeur (chf_id)"}, {12, "Ritstaten van een wagen (wag_id)"},
                    {13, "Account gegevens verzenden (por_id)"}}),
            {"tra_stringwaarde_1", "Waarde 1", F::Text, {}, {}},
            {"tra_stringwaarde_2", "Waarde 2", F::Text, {}, {}},
        }, m_reportMapper, m_reports);
        auto *box = new QWidget;
        auto *bv = new QVBoxLayout(box);
        bv->addWidget(tpl);
        connect(button(QStringLiteral("x"), bv), &QPushButton::clicked, this, [this] {
            if (currentReportRow() >= 0)
                m_reports->setData(m_reports->index(currentReportRow(), m_reports->fieldIndex("tra_startwaarde_1")), 0);
            m_reportMapper->revert();
        });
        m_paramView = new QTableView;
        m_paramView->setModel(m_params);
        bv->addWidget(m_paramView);
        auto *pbar = new QHBoxLayout;
        connect(button(QStringLiteral("Nieuwe parameter"), pbar), &QPushButton::clicked, this, &TFBedrijf::newParameter);
        connect(button(QStringLiteral("Parameter verwijderen"), pbar), &QPushButton::clicked, this,
                &TFBedrijf::deleteParameter);
        connect(button(QStringLiteral("Parameters opslaan"), pbar), &QPushButton::clicked, this, [this] {
            if (!m_params->submitAll())
                platform::error(this, m_params->lastError().text());
        });
        bv->addLayout(pbar);
        tabs->addTab(box, QStringLiteral("Template"));
    }
    connect(m_reportList, &QTableWidget::currentCellChanged, this, [this](int row) { selectReport(row); });
    connect(m_reportList, &QTableWidget::cellDoubleClicked, this, [tabs] { tabs->setCurrentIndex(1); });
    fillReportList();
    return tabs;
}

void TFBedrijf::fillReportList()
{
    m_reportList->setRowCount(m_reports->rowCount());
    for (int row = 0; row < m_reports->rowCount(); ++row) {
        const TransparencyListTexts t = transparencyListTexts(
            field(m_reports, row, "tra_actief").toInt(), field(m_reports, row, "tra_eenmalig").toInt(),
            field(m_reports, row, "tra_startwaarde_2").toInt(),
            QFileInfo::exists(field(m_reports, row, "tra_locatie").toString()),
            field(m_reports, row, "tra_startwaarde_6").toInt());
        const QStringList cells{t.actief, t.soort, t.rapport, t.type, field(m_reports, row, "tra_omschrijving").toString(),
                                field(m_reports, row, "tra_taal").toString()};
        for (int c = 0; c < cells.size(); ++c)
            m_reportList->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
}

int TFBedrijf::currentReportRow() const { return m_reportMapper ? m_reportMapper->currentIndex() : -1; }

void TFBedrijf::selectReport(int row)
{
    if (row < 0 || row >= m_reports->rowCount())
        return;
    m_reportMapper->setCurrentIndex(row);
    const qint64 id = field(m_reports, row, "tra_id").toLongLong();
    m_params->setFilter(QStringLiteral("trp_tra_id = %1").arg(id));
    m_params->select();
}

void TFBedrijf::newReport()
{
    m_companyMapper->submit();
    const TransparencyReport r = newTransparencyReport(m_ctx.StandaardBedrijf, value(QStringLiteral("bdr_email")).toString(),
                                                       QDateTime::currentDateTime());
    const int row = m_reports->rowCount();
    m_reports->insertRow(row);
    const QVariantMap values{
        {"tra_bdr_id", r.tra_bdr_id}, {"tra_email_1", r.tra_email_1}, {"tra_laatste_rapport", r.tra_laatste_rapport},
        {"tra_volgende_rapport", r.tra_volgende_rapport}, {"tra_dagen", r.tra_dagen}, {"tra_actief", r.tra_actief},
        {"tra_omschrijving", r.tra_omschrijving}, {"tra_taal", r.tra_taal}, {"tra_startdatum", r.tra_startdatum},
        {"tra_einddatum", r.tra_einddatum}, {"tra_startwaarde_6", r.tra_startwaarde_6}};
    for (auto it = values.begin(); it != values.end(); ++it)
        m_reports->setData(m_reports->index(row, m_reports->fieldIndex(it.key())), it.value());
    m_reportMapper->setCurrentIndex(row);
    m_params->setFilter(QStringLiteral("trp_tra_id = 0"));
    m_params->select();
}

bool TFBedrijf::saveReport()
{
    const int row = currentReportRow();
    if (row < 0)
        return false;
    m_reportMapper->submit();
    TransparencyReport r;
    r.tra_omschrijving = field(m_reports, row, "tra_omschrijving").toString();
    r.tra_email_1 = field(m_reports, row, "tra_email_1").toString();
    const QString refusal = checkTransparencyReport(r);
    if (!refusal.isEmpty()) {
        platform::checkFailed(this, refusal);
        return false;
    }
    if (!m_reports->submitAll()) {
        platform::error(this, m_reports->lastError().text());
        return false;
    }
    fillReportList();
    return true;
}

void TFBedrijf::deleteReport()
{
    const int row = currentReportRow();
    if (row < 0)
        return;
    const qint64 id = field(m_reports, row, "tra_id").toLongLong();
    if (!platform::askYesNo(this, kDeleteReportQuestion, QStringLiteral("Verwijderen gegevens")))
        return;
    try {
        if (id > 0)
            deleteTransparencyReport(*m_ctx.db, id);
    } catch (...) {
        handleException(this);
    }
    m_reports->revertAll();
    m_reports->select();
    fillReportList();
}

bool TFBedrijf::newParameter()
{
    const int row = currentReportRow();
    // A report that is new or has unsaved changes gets no parameter until it is saved.
    if (row < 0 || m_reports->isDirty())
        return false;
    const qint64 id = field(m_reports, row, "tra_id").toLongLong();
    if (id <= 0)
        return false;
    const int prow = m_params->rowCount();
    m_params->insertRow(prow);
    m_params->setData(m_params->index(prow, m_params->fieldIndex("trp_tra_id")), id);
    m_params->setData(m_params->index(prow, m_params->fieldIndex("trp_param")), QStringLiteral(""));
    m_params->setData(m_params->index(prow, m_params->fieldIndex("trp_waarde")), QStringLiteral(""));
    return true;
}

void TFBedrijf::deleteParameter()
{
    const int row = m_paramView->currentIndex().row();
    if (row < 0)
        return;
    try {
        deleteTransparencyParameter(*m_ctx.db, field(m_params, row, "trp_id").toLongLong());
    } catch (...) {
        handleException(this);
    }
    m_params->select();
}

// ---- Ordering parties, booking clients, block list -------------------------------------

QWidget *TFBedrijf::sourcesPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *view = new QTableView;
    view->setModel(m_sources);
    view->hideColumn(m_sources->fieldIndex(QStringLiteral("ebr_id")));
    view->hideColumn(m_sources->fieldIndex(QStringLiteral("ebr_eta")));
    view->hideColumn(m_sources->fieldIndex(QStringLiteral("ebr_etd")));
    m_sources->setHeaderData(m_sources->fieldIndex(QStringLiteral("ebr_code")), Qt::Horizontal, QStringLiteral("Code"));
    m_sources->setHeaderData(m_sources->fieldIndex(QStringLiteral("ebr_omschrijving")), Qt::Horizontal,
                             QStringLiteral("Omschrijving"));
    v->addWidget(view);
    m_sourceMapper = new QDataWidgetMapper(this);
    m_sourceMapper->setModel(m_sources);
    const QList<QPair<QVariant, QString>> noYes{{0, "Nee"}, {1, "Ja"}};
    v->addWidget(fieldPage({choice("ebr_eta", "ETA communicatie via koppeling", noYes),
                            choice("ebr_etd", "ETD communicatie via koppeling", noYes)},
                           m_sourceMapper, m_sources));
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, m_sourceMapper,
            [this](const QModelIndex &index) { m_sourceMapper->setCurrentIndex(index.row()); });
    connect(button(QStringLiteral("Opslaan"), v), &QPushButton::clicked, this, [this] {
        m_sourceMapper->submit();
        if (!m_sources->submitAll())
            platform::error(this, m_sources->lastError().text());
    });
    m_sourceMapper->toFirst();
    return page;
}

QWidget *TFBedrijf::clientsPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    m_clientView = new QTableView;
    m_clientView->setModel(m_clients);
    v->addWidget(m_clientView);
    auto *bar = new QHBoxLayout;
    connect(button(QStringLiteral("Nieuw"), bar), &QPushButton::clicked, this, &TFBedrijf::newClient);
    connect(button(QStringLiteral("Opslaan"), bar), &QPushButton::clicked, this, &TFBedrijf::saveClients);
    connect(button(QStringLiteral("Verwijderen"), bar), &QPushButton::clicked, this, [this] {
        const int row = m_clientView->currentIndex().row();
        if (row >= 0 && !(m_clients->removeRow(row) && m_clients->submitAll()))
            platform::error(this, m_clients->lastError().text());
        m_clients->select();
    });
    v->addLayout(bar);
    return page;
}

void TFBedrijf::newClient()
{
    const BookingClient c = newBookingClient();
    const int row = m_clients->rowCount();
    m_clients->insertRow(row);
    const QVariantMap values{{"tcl_tekst_type", c.tcl_tekst_type}, {"tcl_filter", QStringLiteral("")},   // no filter letter yet
                             {"tcl_actief", c.tcl_actief}, {"tcl_tekst", c.tcl_tekst}};
    for (auto it = values.begin(); it != values.end(); ++it)
        m_clients->setData(m_clients->index(row, m_clients->fieldIndex(it.key())), it.value());
}

bool TFBedrijf::saveClients()
{
    for (int row = 0; row < m_clients->rowCount(); ++row) {
        if (!m_clients->isDirty(m_clients->index(row, 0)))
            continue;
        BookingClient c;
        c.tcl_sleutel = field(m_clients, row, "tcl_sleutel").toString();
        c.tcl_tariefcode = field(m_clients, row, "tcl_tariefcode").toInt();
        c.tcl_debiteur = field(m_clients, row, "tcl_debiteur").toInt();
        const QString refusal = checkBookingClient(c);
        if (!refusal.isEmpty()) {
            platform::checkFailed(this, refusal);
            return false;
        }
    }
    if (!m_clients->submitAll()) {
        platform::error(this, m_clients->lastError().text());
        return false;
    }
    return true;
}

QWidget *TFBedrijf::blocksPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    m_blockView = new QTableView;
    m_blockView->setModel(m_blocks);
    m_blockView->hideColumn(m_blocks->fieldIndex(QStringLiteral("zwa_id")));
    m_blocks->setHeaderData(m_blocks->fieldIndex(QStringLiteral("zwa_datum")), Qt::Horizontal, QStringLiteral("Datum"));
    m_blocks->setHeaderData(m_blocks->fieldIndex(QStringLiteral("zwa_sleutel")), Qt::Horizontal, QStringLiteral("Sleutel"));
    m_blocks->setHeaderData(m_blocks->fieldIndex(QStringLiteral("zwa_reden")), Qt::Horizontal, QStringLiteral("Reden"));
    v->addWidget(m_blockView);
    auto *bar = new QHBoxLayout;
    connect(button(QStringLiteral("Nieuw"), bar), &QPushButton::clicked, this, &TFBedrijf::newBlock);
    connect(button(QStringLiteral("Opslaan"), bar), &QPushButton::clicked, this, &TFBedrijf::saveBlocks);
    connect(button(QStringLiteral("Verwijderen"), bar), &QPushButton::clicked, this, &TFBedrijf::deleteBlock);
    v->addLayout(bar);
    return page;
}

void TFBedrijf::newBlock()
{
    const int row = m_blocks->rowCount();
    m_blocks->insertRow(row);
    m_blocks->setData(m_blocks->index(row, m_blocks->fieldIndex("zwa_datum")), QDateTime::currentDateTime());
    m_blocks->setData(m_blocks->index(row, m_blocks->fieldIndex("zwa_sleutel")), QStringLiteral(""));
    m_blocks->setData(m_blocks->index(row, m_blocks->fieldIndex("zwa_reden")), QStringLiteral(""));
    m_blockView->setCurrentIndex(m_blocks->index(row, m_blocks->fieldIndex("zwa_sleutel")));
}

bool TFBedrijf::saveBlocks()
{
    if (!m_blocks->submitAll()) {
        platform::error(this, m_blocks->lastError().text());
        return false;
    }
    return true;
}

void TFBedrijf::deleteBlock()
{
    const int row = m_blockView->currentIndex().row();
    if (row < 0)
        return;
    if (!platform::askYesNo(this, kDeleteBlockQuestion, QStringLiteral("Blokkeerlijst controle")))
        return;
    try {
        shell::deleteBlock(*m_ctx.db, field(m_blocks, row, "zwa_id").toLongLong());
    } catch (...) {
        handleException(this);
    }
    m_blocks->revertAll();
    m_blocks->select();
}

// ---- Window ----------------------------------------------------------------------------

bool TFBedrijf::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && m_ctx.setWikinummer)
        m_ctx.setWikinummer(180);
    else if (e->type() == QEvent::WindowDeactivate && m_ctx.setWikinummer)
        m_ctx.setWikinummer(0);
    return QWidget::event(e);
}

void TFBedrijf::showEvent(QShowEvent *e)
{
    Openen();
    QWidget::showEvent(e);
}

void TFBedrijf::closeEvent(QCloseEvent *e)
{
    Sluiten();
    if (FBedrijf == this)
        FBedrijf = nullptr;
    e->accept();
}

TFBedrijf *showBedrijf(const BedrijfContext &context, QWidget *parent)
{
    if (FBedrijf)
        FBedrijf->close();
    FBedrijf = new TFBedrijf(context, parent);
    FBedrijf->show();
    if (context.dock)
        context.dock(FBedrijf);
    return FBedrijf;
}

} // namespace shell
