#include "frmesvgebruikers.h"

#include "linkapp.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QDateTime>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vehiclecomm {

QPointer<TFZuzGebruikers> FZuzGebruikers;

using platform::FieldSpec;

namespace {
QString typeText(int type)
{
    return type == 0 ? QStringLiteral("Soap ZUZ") : type == 1 ? QStringLiteral("Kavri Zorvan") : QStringLiteral("Onbekend");
}
} // namespace

LinkAccounts::LinkAccounts(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("esvgebruikers"), QStringLiteral("ege_id"), QString(), QStringLiteral("ege_inlognaam")},
                      0, QStringLiteral("Kavri Zorvan Link gebruikers"),
                      platform::MaintenanceOptions{.window = false, .askBeforeDelete = false, .search = false}, parent)
{
    setObjectName(QStringLiteral("Gebruikers"));
    // The customers the accounts belong to, for the list (accounts are not kept per company).
    QSqlQuery q = db.exec(QStringLiteral("select rei_id, rei_zoeknaam from reizigers where rei_id in"
                                         " (select ege_deb_id from esvgebruikers)"));
    while (q.next())
        m_customers.insert(q.value(0).toInt(), q.value(1).toString());
    addField(platform::field(FieldSpec::ReadOnly, "ege_inlognaam", "Inlognaam"));
    addField(platform::field(FieldSpec::Secret, "ege_wachtwoord", "Wachtwoord", 50));
    addField(platform::field(FieldSpec::ReadOnly, "ege_pushcode", "Token"));
    addField(platform::choice(QStringLiteral("ege_actief"), QStringLiteral("Status account"),
                              {{0, QStringLiteral("Niet actief")}, {1, QStringLiteral("Actief")}}));
    addField(platform::choice(QStringLiteral("ege_type"), QStringLiteral("Type account"),
                              {{0, QStringLiteral("Standaard vervoersaccount (ZUZ)")},
                               {1, QStringLiteral("Kavri Zorvan Business Suite")},
                               {2, QStringLiteral("Extern account")}}));
    readAlso({QStringLiteral("ege_deb_id")});
    setColumns({{QStringLiteral("ege_deb_id"), QStringLiteral("Klant"),
                 [this](const platform::RecordView &r) -> QVariant {
                     return m_customers.value(r.value(QStringLiteral("ege_deb_id")).toInt(), QStringLiteral("Onbekend"));
                 }},
                {QStringLiteral("ege_inlognaam"), QStringLiteral("Inlognaam"), {}},
                {QStringLiteral("ege_actief"), QStringLiteral("Status"),
                 [](const platform::RecordView &r) -> QVariant {
                     return r.value(QStringLiteral("ege_actief")).toInt() != 0 ? QStringLiteral("Actief")
                                                                               : QStringLiteral("Niet actief");
                 }},
                {QStringLiteral("ege_type"), QStringLiteral("Type"),
                 [](const platform::RecordView &r) -> QVariant { return typeText(r.value(QStringLiteral("ege_type")).toInt()); }}});
    Openen();
}

QVariantMap LinkAccounts::newRow() const
{
    return {{QStringLiteral("ege_actief"), 1},
            {QStringLiteral("ege_type"), 1},
            {QStringLiteral("ege_inlognaam"), newLinkLogin(m_db)},
            {QStringLiteral("ege_wachtwoord"), newLinkPassword()},
            {QStringLiteral("ege_pushcode"), QString()},
            {QStringLiteral("ege_deb_id"), 0}};
}

QVariant LinkAccounts::storeRow(const QVariantMap &row, const QVariant &key)
{
    if (key.isValid() && !key.isNull())
        return MaintenanceForm::storeRow(row, key);
    QVariantMap fresh = row;
    return insertLinkAccount(m_db, fresh);
}

LinkMessages::LinkMessages(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("esvberichten"), QStringLiteral("zuz_id"), QString(), QStringLiteral("zuz_datum desc")},
                      0, QStringLiteral("Berichten"),
                      platform::MaintenanceOptions{.window = false, .askBeforeDelete = false, .search = false}, parent)
{
    setObjectName(QStringLiteral("Berichten"));
    addField(platform::field(FieldSpec::DateTime, "zuz_datum", "Tijdstip"));
    addField(platform::field(FieldSpec::Text, "zuz_opmerking", "Titel", 50));
    addField(platform::field(FieldSpec::Memo, "zuz_inhoud", "Bericht", 254));
    addField(platform::field(FieldSpec::Decimal, "zuz_latitude", "Latitude", 5));
    addField(platform::field(FieldSpec::Decimal, "zuz_longitude", "Longitude", 5));
    readAlso({QStringLiteral("zuz_type"), QStringLiteral("zuz_push"), QStringLiteral("zuz_ege_id")});
    setColumns({{QStringLiteral("zuz_datum"), QStringLiteral("Tijdstip"),
                 [](const platform::RecordView &r) -> QVariant {
                     return r.value(QStringLiteral("zuz_datum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"));
                 }},
                {QStringLiteral("zuz_type"), QStringLiteral("Type"),
                 [](const platform::RecordView &r) -> QVariant {
                     return r.value(QStringLiteral("zuz_type")).toInt() == 1 ? QStringLiteral("Locatie bericht")
                                                                             : QStringLiteral("Tekstbericht");
                 }},
                {QStringLiteral("zuz_opmerking"), QStringLiteral("Bericht"), {}},
                {QStringLiteral("zuz_push"), QStringLiteral("Verzonden"),
                 [](const platform::RecordView &r) -> QVariant {
                     return r.value(QStringLiteral("zuz_push")).toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
                 }}});
    setAccount(0);
}

void LinkMessages::setAccount(const QVariant &ege_id)
{
    m_account = ege_id.isValid() && !ege_id.isNull() ? ege_id : QVariant(0);
    store().setFilter(QStringLiteral("zuz_ege_id = :ege_id"), {{QStringLiteral(":ege_id"), m_account}});
    Openen();
}

QVariantMap LinkMessages::newRow() const
{
    return {{QStringLiteral("zuz_opmerking"), QString()}, {QStringLiteral("zuz_inhoud"), QString()},
            {QStringLiteral("zuz_datum"), QDateTime::currentDateTime()}, {QStringLiteral("zuz_type"), 0},
            {QStringLiteral("zuz_ege_id"), m_account}, {QStringLiteral("zuz_latitude"), 0.0},
            {QStringLiteral("zuz_longitude"), 0.0}, {QStringLiteral("zuz_push"), 0}};
}

std::optional<platform::StoreRefusal> LinkMessages::checkRow(QVariantMap &row)
{
    row.insert(QStringLiteral("zuz_ege_id"), m_account);
    completeLinkMessage(row);
    return std::nullopt;
}

TFZuzGebruikers::TFZuzGebruikers(platform::Db &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FZuzGebruikers"));
    setWindowTitle(QStringLiteral("Kavri Zorvan Link gebruikers"));
    auto *layout = new QVBoxLayout(this);
    Tabs = new QTabWidget(this);
    layout->addWidget(Tabs);
    m_accounts = new LinkAccounts(db, Tabs);
    Tabs->addTab(m_accounts, QStringLiteral("Overzicht"));
    m_messages = new LinkMessages(db, Tabs);
    Tabs->addTab(m_messages, QStringLiteral("Berichten"));

    auto *group = new QWidget(Tabs);
    auto *form = new QFormLayout(group);
    Titel = new QLineEdit(group);
    Titel->setObjectName(QStringLiteral("Titel"));
    Titel->setMaxLength(50);
    Bericht = new QPlainTextEdit(group);
    Bericht->setObjectName(QStringLiteral("Bericht"));
    BtnVerzenden = new QPushButton(QStringLiteral("VERZENDEN NAAR ALLE ACTIEVE GEBRUIKERS"), group);
    BtnVerzenden->setObjectName(QStringLiteral("BtnVerzenden"));
    form->addRow(QStringLiteral("Titel"), Titel);
    form->addRow(QStringLiteral("Bericht"), Bericht);
    form->addRow(BtnVerzenden);
    Tabs->addTab(group, QStringLiteral("Groepsbericht"));

    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFZuzGebruikers::VerzendenGroepsbericht);
    connect(m_accounts, &platform::MaintenanceForm::currentChanged, this,
            [this] { m_messages->setAccount(m_accounts->currentKey()); });
    m_messages->setAccount(m_accounts->currentKey());
}

void TFZuzGebruikers::VerzendenGroepsbericht()
{
    if (Titel->text().isEmpty()) {
        platform::checkFailed(this, QStringLiteral("Voer een tekst in voor dit bericht"));
        return;
    }
    if (!platform::askYesNo(this, QStringLiteral("Bericht te verzenden aan alle actieve gebruikers"),
                            QStringLiteral("Bericht verzenden")))
        return;
    try {
        queueGroupMessage(m_db, Titel->text(), Bericht->toPlainText());
    } catch (...) {
        platform::handleException(this);
        m_accounts->refresh();
        m_messages->refresh();
        return;
    }
    m_accounts->refresh();
    m_messages->refresh();
    platform::information(this, QStringLiteral("Uw bericht werd verzonden aan het netwerk"), QStringLiteral("Controle gegevens"));
    Tabs->setCurrentIndex(0);
}

} // namespace vehiclecomm
