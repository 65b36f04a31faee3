#include "frmWebservicesInternationaal.h"

#include "internationaal.h"
#include "services.h"

#include <platform/prompts.h>
#include <platform/ui/screenfit.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

QPointer<webservices::TFWebservicesInternationaal> FWebservicesInternationaal;

namespace webservices {

TFWebservicesInternationaal::TFWebservicesInternationaal(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FWebservicesInternationaal"));
    setWindowTitle(QStringLiteral("Adres opzoeken in internationaal register"));
    platform::keepTitleWhole(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const auto edit = [&](QLineEdit *&field, const char *name, const char *caption) {
        field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(caption), field);
    };
    edit(Organisatie, "Organisatie", "Organisatie");
    edit(Gebouw, "Gebouw", "Gebouw");
    edit(Straatnaam, "Straatnaam", "Straatnaam");
    edit(Huisnummer, "Huisnummer", "Huisnummer");
    edit(Postbus, "Postbus", "Postbus");
    edit(Stad, "Stad", "District of stad");
    edit(Postcode, "Postcode", "Postcode");
    edit(Provincie, "Provincie", "Provincie");
    Country = new QComboBox(this);
    Country->setObjectName(QStringLiteral("Country"));
    form->addRow(QStringLiteral("Country"), Country);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    form->addRow(QStringLiteral("Communicatie"), Status);
    auto *tools = new QHBoxLayout;
    Zoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    Zoeken->setObjectName(QStringLiteral("Zoeken"));
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setObjectName(QStringLiteral("BtnSluit"));
    tools->addWidget(Zoeken);
    tools->addStretch();
    tools->addWidget(BtnSluit);
    layout->addLayout(tools);
    connect(Zoeken, &QPushButton::clicked, this, &TFWebservicesInternationaal::ZoekenClick);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);

    QSqlQuery countries = m_db.exec(QStringLiteral("select lan_alpha2, lan_omschrijving from landen order by lan_omschrijving"));
    while (countries.next())
        Country->addItem(countries.value(1).toString(), countries.value(0));
    const QVariant own = m_db.scalar(QStringLiteral("select con_land from constanten where con_bdr_id = :b"),
                                     {{QStringLiteral(":b"), m_company}});
    Country->setCurrentIndex(Country->findData(own.toString()));
}

void TFWebservicesInternationaal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Straatnaam->setFocus();
}

void TFWebservicesInternationaal::ZoekenClick()
{
    const std::optional<WebserviceAccount> account = webserviceAccount(m_db, m_company, QStringLiteral("I"));
    // Without a chosen country the list's first country is sent.
    const QString country = Country->currentIndex() >= 0 ? Country->currentData().toString()
                                                          : (Country->count() > 0 ? Country->itemData(0).toString() : QString());
    InternationalAddress a{Organisatie->text(), Gebouw->text(), Straatnaam->text(), Huisnummer->text(),
                           Postbus->text(),     Stad->text(),   Postcode->text(),   Provincie->text()};
    QString status;
    Status->clear();
    const QString result = ZoekWebservicesInternationaal(account ? account->web_inlognaam : QString(),
                                                         account ? account->web_paswoord : QString(), country, a, status);
    Organisatie->setText(a.organisatie);
    Gebouw->setText(a.gebouw);
    Straatnaam->setText(a.straatnaam);
    Huisnummer->setText(a.huisnummer);
    Postbus->setText(a.postbus);
    Stad->setText(a.stad);
    Postcode->setText(a.postcode);
    Provincie->setText(a.provincie);
    Status->setText(status);
    if (result != QLatin1String("OK"))
        platform::information(this, QStringLiteral("Fout waargenomen: ") + result, QStringLiteral("Controle opzoeken gegevens"));
}

} // namespace webservices
