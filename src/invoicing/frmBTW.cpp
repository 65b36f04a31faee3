#include "frmBTW.h"

#include "accounts.h"

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/textlimits.h>
#include <platform/ui/formkit.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

QPointer<invoicing::TFBTW> FBTW;

namespace invoicing {

TFBTW::TFBTW(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("btw"), QStringLiteral("btw_id"), QString(),
                       QStringLiteral("btw_omschrijving, btw_id"), false},
                      0, QStringLiteral("BTW"), {}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FBTW"));
    PageControl = new QTabWidget(this);
    auto *settings = new QWidget(PageControl);
    auto *form = new QFormLayout(settings);
    PageControl->addTab(settings, QStringLiteral("Instellingen"));
    addField({QStringLiteral("btw_perc"), QStringLiteral("Percentage"), platform::FieldSpec::Decimal}, form);
    addField(platform::textField(QStringLiteral("btw_omschrijving"), QStringLiteral("Omschrijving"), 50), form);
    addField(platform::textField(QStringLiteral("btw_id"), QStringLiteral("Interne code"), 10), form);
    Sleutel = new QLabel(settings);
    Sleutel->setObjectName(QStringLiteral("Sleutel"));
    form->addRow(QStringLiteral("Sleutel"), Sleutel);
    addField(platform::choice(QStringLiteral("btw_actief"), QStringLiteral("Status BTW code"),
                              {{0, QStringLiteral("Niet beschikbaar")}, {1, QStringLiteral("Vrij te gebruiken")}}),
             form);

    TabKoppeling = new QWidget(PageControl);
    auto *coupling = new QVBoxLayout(TabKoppeling);
    auto *navigator = new QHBoxLayout;
    const auto tool = [&](const QString &text, const QString &hint, auto slot) {
        auto *b = new QPushButton(text, TabKoppeling);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        navigator->addWidget(b);
    };
    tool(QStringLiteral("+"), QStringLiteral("Nieuw"), [this] { couplingInsert(); });
    tool(QStringLiteral("-"), QStringLiteral("Verwijderen"), [this] { couplingDelete(); });
    tool(QStringLiteral("Opslaan"), QString(), [this] { couplingPost(); });
    tool(QStringLiteral("Annuleren"), QString(), [this] { couplingCancel(); });
    tool(QStringLiteral("Vernieuwen"), QString(), [this] { couplingRefresh(); });
    navigator->addStretch();
    coupling->addLayout(navigator);
    Koppelingen = new QListWidget(TabKoppeling);
    connect(Koppelingen, &QListWidget::currentRowChanged, this, [this] {
        if (!m_fillingCoupling) {
            m_couplingEditing = false;
            showCoupling();
        }
    });
    coupling->addWidget(Koppelingen, 1);
    Grootboek = new platform::ValueCombo(TabKoppeling);
    Grootboek->setObjectName(QStringLiteral("bgr_gro_id"));
    connect(Grootboek, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fillingCoupling && m_couplingsOpen) {
            if (!m_couplingEditing)
                m_couplingId = Koppelingen->currentItem() ? Koppelingen->currentItem()->data(Qt::UserRole).toInt() : 0;
            m_couplingEditing = true;
        }
    });
    auto *accountRow = new QFormLayout;
    accountRow->addRow(QStringLiteral("Grootboek"), Grootboek);
    coupling->addLayout(accountRow);
    PageControl->addTab(TabKoppeling, QStringLiteral("Grootboek koppeling"));
    connect(PageControl, &QTabWidget::currentChanged, this, &TFBTW::pageChanged);
    sideLayout()->insertWidget(0, PageControl);

    setColumns({{QStringLiteral("btw_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("btw_perc"), QStringLiteral("Percentage"), {}}});
    setSearch(QStringLiteral("btw_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar indicaties"));
    connect(this, &MaintenanceForm::currentChanged, this, [this] {
        if (m_couplingsOpen)
            couplingRefresh();
    });
    Openen();
}

QVariantMap TFBTW::newRow() const { return newVatRow(m_db, QTime::currentTime()); }

void TFBTW::afterInsert()
{
    if (QWidget *e = editor(QStringLiteral("btw_omschrijving")))
        e->setFocus();
}

void TFBTW::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    Sleutel->setText(row.value(QStringLiteral("btw_id")).toString());
}

std::optional<platform::StoreRefusal> TFBTW::checkRow(QVariantMap &row)
{
    if (const std::optional<QString> refusal = checkVatRow(row))
        return platform::StoreRefusal{*refusal};
    // The code is the key: a second row with it would be refused by the database.
    const QString code = row.value(QStringLiteral("btw_id")).toString();
    const QVariant current = isInserting() ? QVariant() : currentKey();
    if (code != current.toString()
        && m_db.scalar(QStringLiteral("select count(*) from btw where btw_id = :id"), {{QStringLiteral(":id"), code}})
                   .toInt() > 0)
        return platform::StoreRefusal{QStringLiteral("Deze BTW code bestaat al, voer een andere code in")};
    return std::nullopt;
}

void TFBTW::pageChanged(int index)
{
    if (PageControl->widget(index) == TabKoppeling) {
        m_couplingsOpen = true;
        platform::fillLookup(Grootboek, [this] { return couplingAccounts(m_db, m_company); });
        couplingRefresh();
    } else if (m_couplingsOpen) {
        if (m_couplingEditing)
            couplingPost();
        closeCouplings();
    }
}

void TFBTW::closeCouplings()
{
    m_couplingsOpen = false;
    m_couplingEditing = false;
    m_fillingCoupling = true;
    Koppelingen->clear();
    m_fillingCoupling = false;
}

void TFBTW::couplingRefresh()
{
    m_couplingEditing = false;
    m_fillingCoupling = true;
    const int keep = Koppelingen->currentRow();
    Koppelingen->clear();
    const QVariant code = isInserting() ? QVariant() : currentKey();
    if (code.isValid())
        for (const VatCoupling &c : vatCouplings(m_db, m_company, code.toString())) {
            auto *item = new QListWidgetItem(c.gro_zoeker, Koppelingen);
            item->setData(Qt::UserRole, c.bgr_id);
            item->setData(Qt::UserRole + 1, c.bgr_gro_id);
        }
    Koppelingen->setCurrentRow(std::clamp(keep, 0, Koppelingen->count() - 1));
    m_fillingCoupling = false;
    showCoupling();
}

void TFBTW::showCoupling()
{
    m_fillingCoupling = true;
    QListWidgetItem *item = Koppelingen->currentItem();
    Grootboek->setValue(item ? item->data(Qt::UserRole + 1) : QVariant(0));
    m_fillingCoupling = false;
}

void TFBTW::couplingInsert()
{
    if (!m_couplingsOpen || isInserting() || !currentKey().isValid())
        return;
    m_couplingId = 0;
    m_couplingEditing = true;
    m_fillingCoupling = true;
    Koppelingen->setCurrentRow(-1);
    Grootboek->setValue(0);
    m_fillingCoupling = false;
    Grootboek->setFocus();
}

bool TFBTW::couplingPost()
{
    if (!m_couplingEditing)
        return true;
    const int account = Grootboek->value().toInt();
    if (account == 0) {
        platform::checkFailed(this, QStringLiteral("Kies een grootboek voor deze BTW code"));
        return false;
    }
    const QString code = currentKey().toString();
    try {
        m_couplingId = storeVatCoupling(m_db, m_company, code, m_couplingId, account);
    } catch (const platform::InputRefused &e) {
        platform::checkFailed(this, e.message());
        return false;
    }
    const int stored = m_couplingId;
    couplingRefresh();
    for (int i = 0; i < Koppelingen->count(); ++i)
        if (Koppelingen->item(i)->data(Qt::UserRole).toInt() == stored)
            Koppelingen->setCurrentRow(i);
    return true;
}

void TFBTW::couplingCancel() { couplingRefresh(); }

void TFBTW::couplingDelete()
{
    QListWidgetItem *item = Koppelingen->currentItem();
    if (!m_couplingsOpen || !item)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Record verwijderen?")))
        return;
    removeVatCoupling(m_db, m_company, item->data(Qt::UserRole).toInt());
    couplingRefresh();
}

} // namespace invoicing
