#include "frmBedrijf.h"

#include "companylists.h"
#include "companyrules.h"
#include "shareddatasets.h"

#include <shell/diagnostics/errorhandler.h>
#include <shell/host/host.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>
#include <shell/users/frmGebruikers.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/textlimits.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/utils/textfilters.h>

#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

using platform::FieldSpec;
using platform::yesNo;

QPointer<TFBedrijf> FBedrijf;

namespace {

using F = FieldSpec;

// The terms are PDF files chosen through the form's own dialog; the layouts are report
// layouts, chosen as the main window's report dialog chooses them.
const QString kTermsCaption = QStringLiteral("PDF bestand opzoeken");
const QString kLayoutCaption = QStringLiteral("Rapport openen");

FieldSpec choice(const QString &column, const QString &caption, QList<QPair<QVariant, QString>> choices)
{
    return platform::choice(column, caption, std::move(choices));
}

QPushButton *button(const QString &text, QBoxLayout *into)
{
    auto *b = new QPushButton(text);
    into->addWidget(b);
    return b;
}

QString rapporten() { return QDir(session().programFolder()).filePath(QStringLiteral("Rapporten")); }

} // namespace

TFBedrijf::TFBedrijf(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Bedrijfsinstellingen"));
    setAttribute(Qt::WA_DeleteOnClose);
    helpPageWhileActive(this, 180);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    layout->addWidget(m_tabs);
    auto *bar = new QHBoxLayout;
    auto *save = button(QStringLiteral("Opslaan"), bar);
    auto *cancel = button(QStringLiteral("Annuleren"), bar);
    bar->addStretch();
    m_docking = new platform::DockButtons(this, [](QWidget *form) { host().dockForm(form); });
    bar->addWidget(m_docking->BtnDock);
    bar->addWidget(m_docking->BtnUnDock);
    auto *close = button(QStringLiteral("Sluiten"), bar);
    layout->addLayout(bar);
    connect(save, &QPushButton::clicked, this, &TFBedrijf::saveCompany);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_company->revertAll();
        m_companyMapper->revert();
        m_ibanWarned.clear();
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    Openen();
}

TFBedrijf::~TFBedrijf()
{
    if (FBedrijf == this)
        FBedrijf = nullptr;
}

void TFBedrijf::Openen()
{
    if (m_company)
        return;
    try {
        platform::Db &db = session().db();
        // The form edits the active company (not a fixed one).
        m_company = new QSqlTableModel(this, db.handle());
        m_company->setTable(QStringLiteral("bedrijven"));
        m_company->setEditStrategy(QSqlTableModel::OnManualSubmit);
        m_company->setFilter(QStringLiteral("bdr_actief = 1 and bdr_id = %1").arg(session().company()));
        if (!m_company->select())
            db.fail(m_company->lastError(), QStringLiteral("bedrijven"));
        m_companyMapper = new QDataWidgetMapper(this);
        m_companyMapper->setModel(m_company);
        m_companyMapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
        m_reports = new TransparencyReports([this] {
            m_companyMapper->submit();
            return value(QStringLiteral("bdr_email")).toString();
        });
        m_sources = new OrderingParties;
        m_clients = new BookingClients;
        m_blocks = new BlockList;
    } catch (...) {
        handleException(this);
        return;
    }
    m_tabs->addTab(companyPages(), QStringLiteral("Bedrijf"));
    m_tabs->addTab(m_reports, QStringLiteral("Transparantie"));
    m_tabs->addTab(m_sources, QStringLiteral("Opdrachtgevers"));
    m_tabs->addTab(m_clients, QStringLiteral("Kavrinet"));
    m_tabs->addTab(m_blocks, QStringLiteral("Bloklijst"));
    for (platform::MaintenanceForm *list : std::initializer_list<platform::MaintenanceForm *>{m_reports, m_sources, m_clients, m_blocks})
        list->Openen();
    m_companyMapper->toFirst();
    m_loaded = m_company->record(0);
}

void TFBedrijf::Sluiten()
{
    if (m_company)
        m_company->revertAll();
    for (platform::MaintenanceForm *list : std::initializer_list<platform::MaintenanceForm *>{m_reports, m_sources, m_clients, m_blocks})
        if (list)
            list->Sluiten();
}

TransparencyParameters *TFBedrijf::parameters() const { return m_reports ? m_reports->parameters() : nullptr; }

bool TFBedrijf::newParameter() { return m_reports && m_reports->parameters()->insertRow(); }

QWidget *TFBedrijf::fieldPage(const QList<FieldSpec> &fields)
{
    auto *inner = new QWidget;
    auto *form = new QFormLayout(inner);
    const QMap<QString, QWidget *> editors = platform::addFields(form, m_companyMapper, m_company, fields);
    for (const FieldSpec &f : fields)
        m_captions.insert(f.column.toLower(), f.caption.trimmed());
    for (auto it = editors.begin(); it != editors.end(); ++it)
        m_editors.insert(it.key(), it.value());
    auto *scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget *TFBedrijf::usersPage()
{
    m_usersTab = new TFGebruikers(session().db());
    m_usersTab->Openen(session().company(), session().userId());
    return m_usersTab;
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
        });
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
            platform::lookupField("bdr_dis_mat_tarief", "Tarief distributie", sessionLookup(&OwnerServices::companyTariffs, "bedrijfstarieven")),
        });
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
        });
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
        }), suffix.isEmpty() ? QStringLiteral("Communicatie A") : QStringLiteral("Communicatie B"));
    }
    pages->addTab(fieldPage({
        {"bdr_email_verhuur", "Email verhuur", F::Text, {}, {}},
        yesNo("bdr_mailserver", "Mailserver service gebruiken"),
        {"bdr_yosid", "YOS ID", F::ReadOnly, {}, {}},
        {"bdr_pincode", "PIN", F::ReadOnly, {}, {}},
    }), QStringLiteral("Parameters"));
    pages->addTab(usersPage(), QStringLiteral("Gebruikers"));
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
    // Every text is checked against its column before the row is sent: a refused statement
    // reaches the server's log with its values, the mail passwords among them.
    QVariantMap values;
    const QSqlRecord row = m_company->record(0);
    for (int i = 0; i < row.count(); ++i)
        values.insert(row.fieldName(i), row.value(i));
    const QString tooLong = platform::checkTextValues(values, platform::textColumnLimits(m_company->database(), m_company->tableName()),
                                                      m_captions);
    if (!tooLong.isEmpty()) {
        platform::warning(this, tooLong, QStringLiteral("Controle gegevens"));
        return false;
    }
    if (!m_company->submitAll()) {
        try {
            session().db().fail(m_company->lastError(), QStringLiteral("update bedrijven"));
        } catch (...) {
            handleException(this);
        }
        return false;
    }
    m_companyMapper->toFirst();
    m_loaded = m_company->record(0);
    // The session holds the company's mail accounts and payment term from the row it read at
    // the log-in: what was saved here counts from now on, not from the next log-in.
    if (const std::optional<CompanyRow> saved = companyById(session().db(), session().company())) {
        Session &s = session();
        s.setCompany(*saved);
        s.licCompany = saved->bdr_bedrijfsnaam;
        s.AantalVervaldagen = s.facVervaldagen = saved->bdr_vervaldagen;
    }
    return true;
}

void TFBedrijf::telefoonExit()
{
    m_companyMapper->submit();
    const QString phone = value(QStringLiteral("bdr_telefoon")).toString();
    if (!phone.isEmpty())
        setValue(QStringLiteral("bdr_telefoon"), platform::ZorvanTelefoonNummercheck(phone, session().ISOland));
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
    // The same IBAN is warned about once: leaving the next field, or the focus coming back
    // from the box itself, does not repeat it.
    if (reason.isEmpty() || iban.toUpper() == m_ibanWarned) {
        if (reason.isEmpty())
            m_ibanWarned.clear();
        return;
    }
    m_ibanWarned = iban.toUpper();
    platform::warning(this, reason);
}

void TFBedrijf::BtnIbanBerekenenClick()
{
    m_companyMapper->submit();
    const std::optional<QString> bic = platform::askText(this, QStringLiteral("Voer BIC code in"), QStringLiteral("BIC CODE:"),
                                                         value(QStringLiteral("bdr_bic")).toString());
    if (!bic)
        return;
    const QString bicReason = checkCompanyBic(*bic);
    if (!bicReason.isEmpty()) {
        platform::warning(this, bicReason);
        return;
    }
    const std::optional<QString> account =
        platform::askText(this, QStringLiteral("Voer rekeningnummer in"), QStringLiteral("Rekeningnummer:"));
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
    const Session &s = session();
    const std::optional<CompanyAddress> found = owners().searchCompanyAddress(
        this, s.Zorvan.Online, session().settings().text(QStringLiteral("googleMapsAdres")));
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
    const QString file = platform::askOpenFile(this, kLayoutCaption, rapporten(), QStringLiteral("Kavri Zorvan® rapporten (*.qr3)"));
    if (!file.isEmpty())
        setValue(column, QFileInfo(file).absoluteFilePath());
}

void TFBedrijf::pickTerms(const QString &column)
{
    const QString file = platform::askOpenFile(this, kTermsCaption, rapporten(),
                                               QStringLiteral("PDF bestanden (*.pdf);;Kavri Zorvan rapporten (*.qr3)"));
    if (!file.isEmpty())
        setValue(column, QFileInfo(file).absoluteFilePath());
}

// ---- Window ----------------------------------------------------------------------------

void TFBedrijf::BtnDockClick() { m_docking->dock(); }

void TFBedrijf::BtnUnDockClick() { m_docking->undock(); }

void TFBedrijf::showEvent(QShowEvent *e)
{
    Openen();
    QWidget::showEvent(e);
}

bool TFBedrijf::hasChanges()
{
    if (!m_company || m_company->rowCount() == 0)
        return false;
    m_companyMapper->submit();
    const QSqlRecord now = m_company->record(0);
    for (int i = 0; i < now.count(); ++i) {
        const QVariant before = m_loaded.value(now.fieldName(i));
        const QVariant after = now.value(i);
        // An editor gives an empty text for an empty column: that is no change.
        if (before.toString() != after.toString())
            return true;
    }
    for (platform::MaintenanceForm *list : lists())
        if (list && list->state() != platform::MaintenanceForm::State::Browse)
            return true;
    return false;
}

QList<platform::MaintenanceForm *> TFBedrijf::lists() const
{
    return {m_reports, m_reports ? m_reports->parameters() : nullptr, m_sources, m_clients, m_blocks, m_usersTab};
}

bool TFBedrijf::FormCloseQuery()
{
    if (!hasChanges())
        return true;
    platform::MessageRequest question{platform::MessageKind::Question, QStringLiteral("Bedrijfsinstellingen"),
                                      kUnsavedQuestion,
                                      platform::Button::Save | platform::Button::Discard | platform::Button::Cancel,
                                      platform::Button::Save};
    question.buttonTexts = {{platform::Button::Save, QStringLiteral("Opslaan")},
                            {platform::Button::Discard, QStringLiteral("Niet opslaan")},
                            {platform::Button::Cancel, QStringLiteral("Annuleren")}};
    switch (platform::showMessage(this, question)) {
    case platform::Button::Save:
        for (platform::MaintenanceForm *list : lists())
            if (list && list->state() != platform::MaintenanceForm::State::Browse && !list->post())
                return false;   // the refusal was shown; the row stays in edit
        return saveCompany();
    case platform::Button::Discard:
        for (platform::MaintenanceForm *list : lists())
            if (list && list->state() != platform::MaintenanceForm::State::Browse)
                list->cancel();
        return true;
    default:
        return false;
    }
}

void TFBedrijf::closeEvent(QCloseEvent *e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    Sluiten();
    if (FBedrijf == this)
        FBedrijf = nullptr;
    e->accept();
}

TFBedrijf *showBedrijf(QWidget *parent)
{
    if (FBedrijf)
        FBedrijf->close();
    FBedrijf = new TFBedrijf(parent);
    FBedrijf->show();
    FBedrijf->BtnDockClick();
    return FBedrijf;
}

} // namespace shell
