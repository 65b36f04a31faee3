#include "frmPartners.h"

#include "partners.h"

#include <messaging/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/utils/colorutils.h>

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<vehiclecomm::TFSubcentrales> FSubcentrales;
QPointer<vehiclecomm::TFKavrinet> FKavrinet;
QPointer<vehiclecomm::TFTaxibedrijven> FTaxibedrijven;

namespace vehiclecomm {

namespace {

using platform::FieldSpec;
using platform::field;

QFormLayout *page(QTabWidget *pages, const QString &title)
{
    auto *w = new QWidget(pages);
    auto *form = new QFormLayout(w);
    pages->addTab(w, title);
    return form;
}

void hint(QWidget *w, const char *text)
{
    if (w)
        w->setToolTip(QString::fromUtf8(text));
}

} // namespace

// ---- sub-centrals ---------------------------------------------------------------------------------

TFSubcentrales::TFSubcentrales(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("subcentrales"), QStringLiteral("sub_id"), QStringLiteral("sub_bdr_id"),
                           QStringLiteral("sub_omschrijving, sub_id")},
                      company, QStringLiteral("Subcentrales"),
                      {.askBeforeDelete = false}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FSubcentrales"));
    auto *pages = new QTabWidget(this);
    sideLayout()->insertWidget(0, pages);

    QFormLayout *settings = page(pages, QStringLiteral("Instellingen"));
    hint(addField(platform::textField(QStringLiteral("sub_omschrijving"), QStringLiteral("Omschrijving"), 50), settings),
         "Voer de omschrijving in");
    addField(platform::choice(QStringLiteral("sub_actief"), QStringLiteral("Subcentrale actief"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
             settings);
    auto *colours = new QHBoxLayout;
    BtnKleur = new QPushButton(QStringLiteral("Achtergrondkleur"), this);
    BtnKleurWissen = new QPushButton(QStringLiteral("x"), this);
    auto *colourForm = new QFormLayout;
    Voorbeeld = qobject_cast<QLineEdit *>(addField(platform::textField(QStringLiteral("sub_kleur"), QString(), 10), colourForm));
    if (Voorbeeld)
        Voorbeeld->setReadOnly(true);
    colours->addWidget(BtnKleur);
    colours->addLayout(colourForm, 1);
    colours->addWidget(BtnKleurWissen);
    settings->addRow(colours);
    BtnVerzenden = new QPushButton(QStringLiteral("Verzenden"), this);
    hint(BtnVerzenden, "Verzend de inloggegevens aan de chauffeur per email");
    settings->addRow(BtnVerzenden);

    QFormLayout *identity = page(pages, QStringLiteral("Identificatie"));
    addField({QStringLiteral("sub_id"), QStringLiteral("Referentiesleutel"), FieldSpec::ReadOnly}, identity);
    addField({QStringLiteral("sub_identificatie"), QStringLiteral("Identificatie"), FieldSpec::ReadOnly}, identity);
    addField(field(FieldSpec::Secret, "sub_paswoord", "Wachtwoord"), identity);
    hint(addField(platform::textField(QStringLiteral("sub_telefoon"), QStringLiteral("Telefoon")), identity),
         "Voer het telefoonnummer in");
    addField({QStringLiteral("sub_creator"), QStringLiteral("Broncode"), FieldSpec::ReadOnly}, identity);
    addField({QStringLiteral("sub_yosid"), QStringLiteral("YOSID"), FieldSpec::ReadOnly}, identity);
    addField(platform::textField(QStringLiteral("sub_email"), QStringLiteral("E-mailadres"), 254), identity);

    QFormLayout *rides = page(pages, QStringLiteral("Filter scherm"));
    hint(addField(field(FieldSpec::Memo, "sub_filter_ritten", "Filter"), rides), "Voer de filter in");
    QFormLayout *gps = page(pages, QStringLiteral("Filter GPS"));
    QWidget *gpsFilter = addField(field(FieldSpec::Memo, "sub_filter_gps", "Filter"), gps);
    hint(gpsFilter, "Voer de filter in");
    gpsFilter->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gpsFilter, &QWidget::customContextMenuRequested, this, [this, gpsFilter](const QPoint &at) {
        QMenu menu;
        menu.addAction(QStringLiteral("Invoegen van een standaard SQL regel"), this, &TFSubcentrales::InvoegenStandaardSQL);
        menu.exec(gpsFilter->mapToGlobal(at));
    });

    QFormLayout *money = page(pages, QStringLiteral("Financieel"));
    hint(addField(field(FieldSpec::Integer, "sub_ordernummer", "Ordernummer"), money), "Voer het laatste ordernummer");
    hint(addField(field(FieldSpec::Integer, "sub_faktuurnummer", "Factuurnummer"), money), "Voer het laatste factuurnummer in");
    const struct { const char *column, *caption; } layouts[] = {{"sub_order_layout", "Order layout"},
                                                               {"sub_verreken_layout", "Verrekenblad"},
                                                               {"sub_faktuur_layout", "Factuur layout (facturen)"},
                                                               {"sub_faktuur_weekstaat", "Factuur layout (weekstaten)"}};
    for (const auto &l : layouts) {
        auto *row = new QHBoxLayout;
        auto *inner = new QFormLayout;
        addField(platform::textField(QLatin1String(l.column), QString::fromUtf8(l.caption), 254), inner);
        row->addLayout(inner, 1);
        auto *b = new QPushButton(QStringLiteral("..."), this);
        b->setToolTip(QStringLiteral("Zoek layout"));
        const QString column = QLatin1String(l.column);
        connect(b, &QPushButton::clicked, this, [this, column] { LayoutClick(column); });
        row->addWidget(b);
        money->addRow(row);
    }
    addField(field(FieldSpec::Decimal, "sub_bedrag_1", "Bedrag pakket:"), money);
    addField(field(FieldSpec::Decimal, "sub_bedrag_2", "Bedrag huurauto"), money);
    auto *debtor = new QHBoxLayout;
    auto *debtorForm = new QFormLayout;
    // Set only by the two buttons beside it, always as a number (0 = none).
    if (QWidget *e = addField(field(FieldSpec::Integer, "sub_rei_id", "Debiteur identificatie sleutel"), debtorForm))
        e->setEnabled(false);
    debtor->addLayout(debtorForm, 1);
    BtnDebiteurWissen = new QPushButton(QStringLiteral("X"), this);
    hint(BtnDebiteurWissen, "Verwijderen debiteursleutel");
    BtnKoppelen = new QPushButton(QStringLiteral("Koppelen aan een debiteur"), this);
    hint(BtnKoppelen, "Gebruiker koppelen aan een debiteur");
    debtor->addWidget(BtnDebiteurWissen);
    debtor->addWidget(BtnKoppelen);
    money->addRow(debtor);

    setColumns({{QStringLiteral("sub_omschrijving"), QString(), {}}});
    setSearch(QStringLiteral("sub_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar informatie"));

    connect(BtnKleur, &QPushButton::clicked, this, &TFSubcentrales::AchtergrondkleurClick);
    connect(BtnKleurWissen, &QPushButton::clicked, this, &TFSubcentrales::KleurWissen);
    connect(BtnKoppelen, &QPushButton::clicked, this, &TFSubcentrales::KoppelenDebiteurClick);
    connect(BtnDebiteurWissen, &QPushButton::clicked, this, &TFSubcentrales::DebiteurWissen);
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFSubcentrales::VerzendenClick);
    Openen();
}

QVariantMap TFSubcentrales::newRow() const { return newSubcentralRow(m_company); }

void TFSubcentrales::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    showColour(row.value(QStringLiteral("sub_kleur")).toString());
}

void TFSubcentrales::showColour(const QString &colour)
{
    if (Voorbeeld)
        Voorbeeld->setStyleSheet(colour.isEmpty() ? QString()
                                                  : QStringLiteral("background: %1").arg(platform::ZorvanHexToTColor(colour).name()));
}

QVariant TFSubcentrales::editorValue(const QString &column) const
{
    const QWidget *e = editor(column);
    return e ? platform::editorValue(e) : QVariant();
}

void TFSubcentrales::set(const QString &column, const QVariant &value)
{
    if (QWidget *e = editor(column)) {
        platform::setEditorValue(e, value);
        markEdited();
    }
    if (column == QLatin1String("sub_kleur"))
        showColour(value.toString());
}

void TFSubcentrales::InvoegenStandaardSQL()
{
    // Only on a row at rest: a filter being typed is not overwritten.
    if (state() != State::Browse || rowCount() == 0)
        return;
    set(QStringLiteral("sub_filter_gps"), standardGpsFilter(m_company));
}

void TFSubcentrales::KleurWissen()
{
    if (rowCount() > 0)
        set(QStringLiteral("sub_kleur"), QString());
}

void TFSubcentrales::AchtergrondkleurClick()
{
    if (rowCount() == 0)
        return;
    const QString now = editorValue(QStringLiteral("sub_kleur")).toString();
    if (const std::optional<QColor> c = platform::askColour(this, platform::ZorvanHexToTColor(now)))
        set(QStringLiteral("sub_kleur"), platform::ZorvanTColorToHex(*c));
}

void TFSubcentrales::LayoutClick(const QString &column)
{
    const QString file = platform::askOpenFile(this, QStringLiteral("Zoek layout"),
                                               QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten")),
                                               QStringLiteral("Rapporten (*.xml *.qr3);;Alle bestanden (*)"));
    if (!file.isEmpty())
        set(column, QDir::toNativeSeparators(file));
}

void TFSubcentrales::KoppelenDebiteurClick()
{
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.read(QStringLiteral("select rei_id, rei_naam, rei_kavri, adr_zoeker from reizigers left join adressen"
                                           " on adr_id = rei_primair where rei_bdr_id = :c order by rei_naam"),
                            {{QStringLiteral(":c"), m_company}});
    while (q.next())
        rows.append({q.value(1).toString() + QStringLiteral(" - ") + q.value(3).toString(),
                     {{QStringLiteral("rei_id"), q.value(0)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken debiteur"), rows);
    if (!chosen.isEmpty())
        set(QStringLiteral("sub_rei_id"), chosen.value(QStringLiteral("rei_id")).toInt());
}

void TFSubcentrales::DebiteurWissen() { set(QStringLiteral("sub_rei_id"), 0); }

void TFSubcentrales::VerzendenClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    messaging::ComposeRequest request;
    request.Subcentrale = row.value(QStringLiteral("sub_id")).toInt();
    const messaging::ComposedMail mail = messaging::composeEmail(this, request, row.value(QStringLiteral("sub_email")).toString());
    if (!mail.Verzenden)
        return;
    if (mail.address.trimmed().isEmpty()) {
        platform::information(this, QStringLiteral("Geen emailadres bekend in deze ritaanvraag"));
        return;
    }
    if (messaging::mailService(this).StuurEmailAccountCustomer(mail.subject, mail.body, mail.address,
                                                               shell::session().Gebruiker.Gebruikersnaam))
        platform::information(this, QStringLiteral("De gegevens werden verzonden per email aan ") + mail.address.toLower(),
                              QStringLiteral("Status verzenden gegevens"));
}

// ---- network accounts -------------------------------------------------------------------------------

TFKavrinet::TFKavrinet(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("kavrinet"), QStringLiteral("kav_id"), QString(), QStringLiteral("kav_bedrijfsnaam, kav_id")},
                      0, QStringLiteral("Kavrinet"), {}, parent)
{
    setObjectName(QStringLiteral("FKavrinet"));
    auto *pages = new QTabWidget(this);
    sideLayout()->insertWidget(0, pages);
    QFormLayout *central = page(pages, QStringLiteral("Centrale"));
    for (const auto &[column, caption, width] : std::initializer_list<std::tuple<const char *, const char *, int>>{
             {"kav_bedrijfsnaam", "Bedrijfsnaam", 50}, {"kav_straat", "Straatnaam", 50}, {"kav_huisnummer", "Huisnummer", 10},
             {"kav_huisnummer_toe", "Toevoeging", 10}, {"kav_postcode", "Postcode", 10}, {"kav_stad", "Stad", 50},
             {"kav_provincie", "Provincie", 50}, {"kav_land", "Land", 2}, {"kav_tel_centrale", "Telefoon", 50},
             {"kav_email_centrale", "Email adres", 254}})
        addField(platform::textField(QLatin1String(column), QString::fromUtf8(caption), width), central);
    addField({QStringLiteral("kav_subcentrale"), QStringLiteral("Sleutel"), FieldSpec::ReadOnly}, central);
    BtnVerzenden = new QPushButton(QStringLiteral("Verzenden accountgegevens Kavrinet centrale"), this);
    hint(BtnVerzenden, "Verzend de inloggegevens aan de chauffeur per email");
    central->addRow(BtnVerzenden);
    QFormLayout *region = page(pages, QStringLiteral("GPS / Regio"));
    addField(field(FieldSpec::Decimal, "kav_latitude", "Latitude", 5), region);
    addField(field(FieldSpec::Decimal, "kav_longitude", "Longitude", 5), region);
    addField(platform::choice(QStringLiteral("kav_target"), QStringLiteral("Regio voor boekingen / zichtbaar gebied"),
                              {{0, QStringLiteral("Regionaal (stad)")}, {1, QStringLiteral("Provinciaal")},
                               {2, QStringLiteral("Landelijk")}, {3, QStringLiteral("Altijd zichtbaar")}}),
             region);
    QFormLayout *admin = page(pages, QStringLiteral("Administratie"));
    addField(platform::textField(QStringLiteral("kav_tel_administratie"), QStringLiteral("GSM nummer"), 50), admin);
    addField(platform::textField(QStringLiteral("kav_email_administratie"), QStringLiteral("Email adres"), 254), admin);
    addField(platform::textField(QStringLiteral("kav_contactpersoon"), QStringLiteral("Contactpersoon"), 50), admin);
    addField(platform::textField(QStringLiteral("kav_kvk"), QStringLiteral("KVK nummer")), admin);
    QFormLayout *account = page(pages, QStringLiteral("Account"));
    addField(field(FieldSpec::DateTime, "kav_datum", "Startdatum"), account);
    addField(field(FieldSpec::DateTime, "kav_vervaldatum", "Vervaldatum"), account);
    addField(platform::choice(QStringLiteral("kav_actief"), QStringLiteral("Status account"),
                              {{0, QStringLiteral("Wacht op activering")}, {1, QStringLiteral("Actief")},
                               {2, QStringLiteral("Uitgeschakeld")}, {3, QStringLiteral("Geblokkeerd")}}),
             account);
    addField(platform::choice(QStringLiteral("kav_type"), QStringLiteral("Soort Kavrinet account"),
                              {{0, QStringLiteral("Gratis account, geen extra diensten")},
                               {1, QStringLiteral("Abonnement boeking verzenden via SMS bericht")},
                               {2, QStringLiteral("Abonnement boeking verzenden via SOAP koppeling")}}),
             account);
    addField(platform::textField(QStringLiteral("kav_web_inlognaam"), QStringLiteral("Inlognaam"), 50), account);
    addField(field(FieldSpec::Secret, "kav_web_paswoord", "Paswoord"), account);
    QFormLayout *comm = page(pages, QStringLiteral("Communicatie"));
    addField(platform::textField(QStringLiteral("kav_soap_adres"), QStringLiteral("SOAP adres"), 254), comm);
    addField(platform::choice(QStringLiteral("kav_methode"), QStringLiteral("Methode Kavrinet boekingen"),
                              {{0, QStringLiteral("Informatie tonen en bellen toestaan")},
                               {1, QStringLiteral("Informatie tonen en boeken toestaan")},
                               {2, QStringLiteral("Informatie tonen, bellen of boeken toestaan")}}),
             comm);
    BtnWachtwoorden = new QPushButton(QStringLiteral("Wachtwoorden "), this);
    toolLayout()->addWidget(BtnWachtwoorden);
    setColumns({{QStringLiteral("kav_bedrijfsnaam"), QStringLiteral("Bedrijfsnaam"), {}},
                {QStringLiteral("kav_stad"), QStringLiteral("Stad"), {}}});
    setSearch(QStringLiteral("kav_bedrijfsnaam"), QStringLiteral("Voer de bedrijfsnaam in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar informatie"));
    connect(BtnWachtwoorden, &QPushButton::clicked, this, &TFKavrinet::WachtwoordenClick);
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFKavrinet::VerzendenClick);
    Openen();
}

QVariantMap TFKavrinet::newRow() const
{
    return newKavrinetRow(QDateTime::currentDateTime(),
                          shell::session().settings().value(QStringLiteral("SoapAdres")).toString());
}

std::optional<platform::StoreRefusal> TFKavrinet::checkRow(QVariantMap &row)
{
    if (const auto refusal = checkKavrinet(row))
        return platform::StoreRefusal{*refusal};
    return std::nullopt;
}

void TFKavrinet::WachtwoordenClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Alle gebruikersnamen en wachtwoorden te vervangen?"),
                            QStringLiteral("Controle gegevens")))
        return;
    for (int i = 0; i < rowCount(); ++i) {
        moveTo(i);
        QVariantMap row = currentRow();
        row.insert(QStringLiteral("kav_web_inlognaam"),
                   kavrinetLogin(QDateTime::currentDateTime(), row.value(QStringLiteral("kav_id")).toInt()));
        row.insert(QStringLiteral("kav_web_paswoord"), initialPassword());
        // The first account that fails a check stops the renewal; those before keep theirs.
        if (const auto refusal = checkKavrinet(row)) {
            platform::warning(this, *refusal, QStringLiteral("Controle gegevens"));
            break;
        }
        storeRow(row, currentKey());
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Openen();
}

void TFKavrinet::VerzendenClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty()
        || !platform::askYesNo(this, QStringLiteral("Wenst u deze accountgegevens nu te verzenden aan de centrale?"),
                               QStringLiteral("Accountgegevens verzenden per email")))
        return;
    const QString address = row.value(QStringLiteral("kav_email_centrale")).toString();
    if (messaging::mailService(this).StuurEmailAccountCustomer(QStringLiteral("Gebruikersgegevens Kavrinet"),
                                                               kavrinetAccountMail(row), address,
                                                               row.value(QStringLiteral("kav_bedrijfsnaam")).toString()))
        platform::information(this, QStringLiteral("De gegevens werden verzonden per email aan ") + address.toLower(),
                              QStringLiteral("Status verzenden gegevens"));
}

// ---- taxi companies over SOAP ------------------------------------------------------------------------

namespace {
class SoapCentralList final : public platform::MaintenanceForm {
public:
    SoapCentralList(platform::Db &db, QWidget *parent)
        : MaintenanceForm(db, {QStringLiteral("soapcentrales"), QStringLiteral("soc_id"), QString(),
                               QStringLiteral("soc_omschrijving, soc_id")},
                          0, QStringLiteral("Onderhoud taxibedrijven / onderaannemers"),
                          {.window = false, .insert = false, .remove = false, .search = false}, parent)
    {
        auto *form = new QFormLayout;
        sideLayout()->insertLayout(0, form);
        hint(addField(platform::textField(QStringLiteral("soc_inlognaam"), QStringLiteral("Inlognaam"), 50), form),
             "Voer uw inlognaam in");
        hint(addField(field(FieldSpec::Secret, "soc_wachtwoord", "Wachtwoord"), form), "Voer uw wachtwoord in");
        hint(addField(field(FieldSpec::Integer, "soc_sleutel", "Sleutel"), form), "Voer uw persoonlijke sleutel in");
        hint(addField(platform::textField(QStringLiteral("soc_terminal"), QStringLiteral("Terminal"), 3), form),
             "Voer uw persoonlijke sleutel in");
        setColumns({{QStringLiteral("soc_omschrijving"), QStringLiteral("Omschrijving"), {}},
                    {QStringLiteral("soc_locatie"), QStringLiteral("Locatie"), {}}});
        Openen();
    }
};
} // namespace

TFTaxibedrijven::TFTaxibedrijven(platform::Db &db, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FTaxibedrijven"));
    setWindowTitle(QStringLiteral("Onderhoud taxibedrijven / onderaannemers"));
    auto *outer = new QVBoxLayout(this);
    Lijst = new SoapCentralList(db, this);
    outer->addWidget(Lijst, 1);
    outer->addWidget(new QLabel(QStringLiteral("Neem contact op met het betreffende bedrijf voor uw account gegevens"), this));
    outer->addWidget(new QLabel(QStringLiteral("Wanneer u zelf ritten wenst te ontvangen van andere bedrijven moet u beschikken"
                                               " over de Kavri Zorvan Soap server"),
                                this));
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setToolTip(QStringLiteral("Sluit venster"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    outer->addWidget(close, 0, Qt::AlignRight);
    resize(800, 500);
}

} // namespace vehiclecomm
