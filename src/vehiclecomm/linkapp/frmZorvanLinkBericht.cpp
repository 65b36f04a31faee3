#include "frmZorvanLinkBericht.h"

#include "linkapp.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace vehiclecomm {

QPointer<TFZorvanLinkBericht> FZorvanLinkBericht;

TFZorvanLinkBericht::TFZorvanLinkBericht(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FZorvanLinkBericht"));
    setWindowTitle(QStringLiteral("Kavri Zorvan Link"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *form = new QFormLayout;
    Bestemming = new QLineEdit(this);
    Bestemming->setObjectName(QStringLiteral("Bestemming"));
    BtnZoeken = new QPushButton(QStringLiteral("ZOEKEN"), this);
    BtnZoeken->setObjectName(QStringLiteral("BtnZoeken"));
    BtnZoeken->setToolTip(QStringLiteral("Zoeken naar een ontvanger"));
    auto *recipient = new QHBoxLayout;
    recipient->addWidget(Bestemming, 1);
    recipient->addWidget(BtnZoeken);
    form->addRow(QStringLiteral("Ontvanger"), recipient);
    Subject = new QLineEdit(this);
    Subject->setObjectName(QStringLiteral("Subject"));
    Subject->setMaxLength(100);
    form->addRow(QStringLiteral("Titel"), Subject);
    Body = new QLineEdit(this);
    Body->setObjectName(QStringLiteral("Body"));
    Body->setMaxLength(200);
    form->addRow(QStringLiteral("Bericht"), Body);
    left->addLayout(form);
    auto *buttons = new QHBoxLayout;
    BtnVerzenden = new QPushButton(QStringLiteral("Verzenden"), this);
    BtnVerzenden->setObjectName(QStringLiteral("BtnVerzenden"));
    BtnVerzenden->setToolTip(QStringLiteral("Opslaan van de gegevens"));
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setObjectName(QStringLiteral("BtnSluiten"));
    buttons->addStretch();
    buttons->addWidget(BtnVerzenden);
    buttons->addWidget(BtnSluiten);
    left->addLayout(buttons);
    layout->addLayout(left, 1);
    layout->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    connect(BtnZoeken, &QPushButton::clicked, this, &TFZorvanLinkBericht::Zoeken);
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFZorvanLinkBericht::Verzenden);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::accept);
}

void TFZorvanLinkBericht::Zoeken()
{
    platform::ItemRequest request{QStringLiteral("Zoeken betalende instantie"), QStringLiteral("Voer de naam in"), {}, 0, false};
    QStringList recipients;
    QSqlQuery q = m_db.exec(
        QStringLiteral("select trim(coalesce(rei_zoeknaam, '')) || ' ' || trim(coalesce(rei_bedrijfsnaam, '')) || ' '"
                       " || coalesce(adr_stad, ''), rei_zorvanlink from reizigers"
                       " inner join adressen on adr_id = rei_secundair"
                       " where rei_bdr_id = :company and rei_zorvanlink is not null and rei_zorvanlink <> ''"
                       " order by rei_zoeknaam"),
        {{QStringLiteral(":company"), m_company}});
    while (q.next()) {
        request.items << q.value(0).toString();
        recipients << q.value(1).toString();
    }
    if (const std::optional<qsizetype> at = platform::askItemRow(this, request))
        Bestemming->setText(recipients.at(*at));
}

bool TFZorvanLinkBericht::Verzenden()
{
    LinkMessage m;
    m.Ontvanger = Bestemming->text();
    m.Subject = Subject->text();
    m.Body = Body->text();
    m.Latitude = Latitude;
    m.Longitude = Longitude;
    m.Actie = Actie;
    m.MessageKind = MessageKind;
    m.Silent = Silent;
    if (const std::optional<QString> why = checkLinkMessage(m)) {
        platform::checkFailed(this, *why);
        return false;
    }
    const QString answer = sendLinkMessage(m);
    if (linkMessageSent(answer)) {
        shell::host().ZorvanPOPUP(QStringLiteral("Kavri Zorvan Link:"), QStringLiteral("Bericht met succes verzonden naar het netwerk"));
        return true;
    }
    shell::host().ZorvanPOPUP(QStringLiteral("SOAP bericht:"), answer);
    return false;
}

} // namespace vehiclecomm
