#include "frmWebservices.h"

#include "reportcentre.h"
#include "services.h"

#include <shell/services.h>
#include <vehiclecomm/services.h>

#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

QPointer<webservices::TFWebservices> FWebservices;

namespace webservices {

namespace {

const QList<QPair<QVariant, QString>> kNoYes = {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}};

} // namespace

TFWebservices::TFWebservices(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("webservices"), QStringLiteral("web_id"), QStringLiteral("web_bdr_id"),
                       QStringLiteral("web_omschrijving, web_id")},
                      company, QStringLiteral("Webdiensten"), {}, parent)
{
    setObjectName(QStringLiteral("FWebservices"));
    auto *pages = new QTabWidget(this);
    m_settingsPage = new QWidget(pages);
    auto *settings = new QFormLayout(m_settingsPage);
    pages->addTab(m_settingsPage, QStringLiteral("Instellingen"));
    auto *soapPage = new QWidget(pages);
    auto *soap = new QFormLayout(soapPage);
    pages->addTab(soapPage, QStringLiteral("SOAP"));
    sideLayout()->insertWidget(0, pages);

    using platform::FieldSpec;
    addField(platform::textField(QStringLiteral("web_omschrijving"), QStringLiteral("Omschrijving"), 40), settings);
    addField(platform::textField(QStringLiteral("web_inlognaam"), QStringLiteral("Inlognaam"), 40), settings);
    addField({QStringLiteral("web_paswoord"), QStringLiteral("Paswoord"), FieldSpec::Secret, {}, {}, 40}, settings);
    addField(platform::textField(QStringLiteral("web_terminalcode"), QStringLiteral("Terminalcode"), 3), settings);
    addField(platform::choice(QStringLiteral("web_actief"),
                              QStringLiteral("Automatisch gebruik maken van deze dienst waar mogelijk"), kNoYes),
             settings);
    addField(platform::choice(QStringLiteral("web_code"), QStringLiteral("Aangeboden dienst"),
                              {{QStringLiteral("P"), QStringLiteral("Postcode / adresgegevens opzoeken")},
                               {QStringLiteral("K"), QStringLiteral("Kenteken opzoeken in kentekenregister")},
                               {QStringLiteral("R"), QStringLiteral("Bedrijfsgegevens opzoeken via KVK")},
                               {QStringLiteral("S"), QStringLiteral("Koppeling met Kavri Zorvan Soapserver")},
                               {QStringLiteral("I"), QStringLiteral("Opzoeken internationaal adressenregister")},
                               {QStringLiteral("T"), QStringLiteral("Koppeling met TRS groepsvervoer Soapserver")},
                               {QStringLiteral("C"), QStringLiteral("Koppeling Kavri Zorvan Routing Soapserver")},
                               {QStringLiteral("A"), QStringLiteral("Koppeling Arduin webdiensten")},
                               {QStringLiteral("E"), QStringLiteral("ZeruRurere afstandsberekening")},
                               {QString::fromLatin1(kReportCentreCode), QStringLiteral("Online rapportcentrum (FTP)")}}),
             settings);
    addField(platform::choice(QStringLiteral("web_insert_data"),
                              QStringLiteral("Automatisch data toevoegen in bestanden waar mogelijk"), kNoYes),
             settings);
    addField(platform::choice(QStringLiteral("web_update_data"),
                              QStringLiteral("Automatisch data bijwerken in bestanden waar mogelijk"), kNoYes),
             settings);
    addField(platform::textField(QStringLiteral("web_soapadres"), QStringLiteral("Soap server adres"), 254), soap);
    addField(platform::field(FieldSpec::Integer, "web_soap_bedrijf", "Bedrijfsnummer"), soap);
    addField(platform::field(FieldSpec::Integer, "web_soap_debiteur", "Debiteurnummer"), soap);
    SpeedButton1 = new QPushButton(QStringLiteral("VERSIE CHECK"), soapPage);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("GEBRUIKER CONTROLE"), soapPage);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    soap->addRow(SpeedButton1);
    soap->addRow(SpeedButton2);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFWebservices::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFWebservices::SpeedButton2Click);

    setColumns({{QStringLiteral("web_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("web_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

QVariantMap TFWebservices::newRow() const
{
    return {{QStringLiteral("web_insert_data"), 0},      {QStringLiteral("web_update_data"), 0},
            {QStringLiteral("web_actief"), 1},           {QStringLiteral("web_soap_debiteur"), 1},
            {QStringLiteral("web_soap_bedrijf"), 1},     {QStringLiteral("web_omschrijving"), QStringLiteral("Webdienst")},
            {QStringLiteral("web_soapadres"), centralServerAddress()}};
}

void TFWebservices::afterInsert()
{
    if (auto *pages = qobject_cast<QTabWidget *>(m_settingsPage->parentWidget()->parentWidget()))
        pages->setCurrentWidget(m_settingsPage);
    if (QWidget *description = editor(QStringLiteral("web_omschrijving")))
        description->setFocus();
}

std::optional<platform::StoreRefusal> TFWebservices::checkRow(QVariantMap &row)
{
    if (const std::optional<QString> refusal = checkAccountRow(row))
        return platform::StoreRefusal{*refusal};
    return std::nullopt;
}

void TFWebservices::SpeedButton1Click() { testAccount(0); }

void TFWebservices::SpeedButton2Click() { testAccount(1); }

void TFWebservices::testAccount(int action)
{
    const QVariantMap row = editedRow();
    const QString caption = QStringLiteral("SOAP bericht:");
    try {
        const QString address = row.value(QStringLiteral("web_soapadres")).toString();
        // The address of the central SOAP server the plug-in libraries read from the program folder.
        if (const QString failure = vehiclecomm::writeSoapServerFile(address); !failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        vehiclecomm::SoapBridgeCall call;
        call.server = address;
        call.action = action;
        call.silent = true;
        call.company = row.value(QStringLiteral("web_soap_bedrijf")).toInt();
        call.debtor = row.value(QStringLiteral("web_soap_debiteur")).toInt();
        if (action == 1) {
            call.terminal = row.value(QStringLiteral("web_terminalcode")).toString();
            call.login = row.value(QStringLiteral("web_inlognaam")).toString();
            call.password = row.value(QStringLiteral("web_paswoord")).toString();
        }
        const vehiclecomm::SoapBridgeAnswer answer = vehiclecomm::checkZorvanSoap(call);
        if (action == 0)
            shell::host().ZorvanPOPUP(caption, QStringLiteral("Versie SOAP server: ") +
                                                   (answer.unavailable.isEmpty() ? answer.answer : answer.unavailable));
        else if (!answer.unavailable.isEmpty())
            // The account was never checked: the user must not read that it is wrong.
            shell::host().ZorvanPOPUP(caption, answer.unavailable);
        else
            shell::host().ZorvanPOPUP(caption, answer.answer == QLatin1String("SUCCESS")
                                                   ? QStringLiteral("Gebruikergegevens zijn correct")
                                                   : QStringLiteral("Gebruikergegevens zijn niet correct"));
    } catch (const std::exception &e) {
        shell::host().ZorvanPOPUP(caption, QString::fromUtf8(e.what()));
    }
}

} // namespace webservices
