#include "frmDebtorVouchersPage.h"

#include "../debtorrules.h"

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/documentstore.h>
#include <platform/exceptions.h>
#include <platform/money.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/wraprow.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace invoicing {

namespace {

using literals::s;

const QString kControle = s("Controle gegevens");

QString voucherDate(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(s("dd-MM-yyyy")) : QString();
}

} // namespace

VouchersPage::VouchersPage(platform::Db &db, int company, QWidget *parent) : DebtorPage(db, company, parent)
{
    setObjectName(s("Taxibonnen"));
    auto *layout = new QVBoxLayout(this);
    grid = makeGrid({s("Uitgifte"), s("Vervaldatum"), s("Waarde"), s("Soort "), s("Ritnummer"), s("Referentie"),
                     s("Verbruiksdatum"), s("Actief")});
    grid->setObjectName(s("ADOCoupons"));
    layout->addWidget(grid, 1);
    auto *buttons = new platform::WrapRow;
    const auto add = [this, buttons](const char *caption, void (VouchersPage::*slot)()) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(caption));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    BtnToevoegen = add("TOEVOEGEN", &VouchersPage::Toevoegen);
    BtnDymo = add("DYMO TAXIBON", &VouchersPage::Dymo);
    BtnVerwijderen = add("VERWIJDEREN", &VouchersPage::Verwijderen);
    BtnEmail = add("EMAIL TAXIBON", &VouchersPage::Email);
    BtnAfdrukken = add("AFDRUKKEN", &VouchersPage::Afdrukken);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { enableActions(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        const int ride = currentVoucher().value(s("cou_rit")).toInt();
        if (ride > 0)
            shell::openWindow(shell::WindowIds::ToonRitopdracht, s("details van de ritopdracht"), this, ride);
    });
    enableActions();
}

void VouchersPage::fill()
{
    m_rows = m_debtor.rei_id > 0 ? debtorVouchers(m_db, m_company, m_debtor.rei_id) : QList<QVariantMap>();
    const QSignalBlocker quiet(grid);
    grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &v = m_rows[r];
        const QStringList cells{voucherDate(v.value(s("cou_datum"))), voucherDate(v.value(s("cou_vervaldatum"))),
                                platform::shownAmount(platform::Decimal::fromVariant(v.value(s("cou_waarde")))),
                                v.value(s("cou_soort")).toInt() != 0 ? s("Vaste waarde") : s("Percentage"),
                                v.value(s("cou_rit")).toString(), v.value(s("cou_referentie")).toString(),
                                voucherDate(v.value(s("cou_gebruik"))),
                                v.value(s("cou_actief")).toInt() == 1 ? s("Ja") : s("Nee")};
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grid->setCurrentCell(m_rows.isEmpty() ? -1 : 0, 0);
    enableActions();
}

QVariantMap VouchersPage::currentVoucher() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < m_rows.size() ? m_rows[r] : QVariantMap();
}

void VouchersPage::enableActions()
{
    const QVariantMap v = currentVoucher();
    const bool unused = !v.isEmpty() && v.value(s("cou_actief")).toInt() == 1 && v.value(s("cou_rit")).toInt() == 0;
    BtnVerwijderen->setEnabled(unused);
    BtnEmail->setEnabled(unused && !m_debtor.rei_email.trimmed().isEmpty());
    BtnAfdrukken->setEnabled(unused && !m_debtor.rei_email.trimmed().isEmpty());
    BtnDymo->setEnabled(!v.isEmpty());
}

void VouchersPage::Toevoegen()
{
    if (m_debtor.rei_id <= 0)
        return;
    try {
        const QList<QVariantMap> pool = voucherPool(m_db, m_company, QDate::currentDate());
        if (pool.isEmpty()) {
            platform::information(this, s("Geen beschikbare Taxibonnen aangetroffen in deze administratie"), s("Zoeken Taxibon"));
            return;
        }
        QList<QPair<QString, QVariantMap>> rows;
        for (const QVariantMap &v : pool)
            rows.append({v.value(s("cou_referentie")).toString(), v});
        const QVariantMap chosen = platform::pickFromList(this, s("Zoeken"), rows);
        if (chosen.isEmpty())
            return;
        if (!handVoucher(m_db, m_company, m_debtor.rei_id, chosen.value(s("cou_id")).toInt()))
            platform::warning(this, s("De Taxibon werd intussen aan een andere debiteur gegeven; kies een andere."),
                              s("Zoeken Taxibon"));
    } catch (...) {
        platform::handleException(this);
    }
    reload();
}

void VouchersPage::Verwijderen()
{
    const QVariantMap v = currentVoucher();
    if (!BtnVerwijderen->isEnabled() || v.isEmpty())
        return;
    if (!platform::askYesNo(this, s("Wenst u de Taxibon ") + v.value(s("cou_referentie")).toString() + s(" te verwijderen?"),
                            kControle))
        return;
    try {
        if (!returnVoucher(m_db, m_company, m_debtor.rei_id, v.value(s("cou_id")).toInt()))
            platform::warning(this, s("De Taxibon werd intussen gebruikt of gewijzigd; vernieuw de lijst."), kControle);
    } catch (...) {
        platform::handleException(this);
    }
    reload();
}

void VouchersPage::Dymo()
{
    const QVariantMap v = currentVoucher();
    if (v.isEmpty())
        return;
    shell::openWindow(shell::WindowIds::DymoMain, s("DYMO etiketten"), this,
                      voucherLabelLines(v, QLocale().decimalPoint().at(0)));
}

QString VouchersPage::layout()
{
    const QString file = QDir(shell::session().programFolder()).filePath(s("Rapporten/ZorvanTaxibon.qr3"));
    if (QFileInfo(file).isFile())
        return file;
    platform::showMessage(this, {platform::MessageKind::Warning, kControle,
                                 s("Noodzakelijk rapport ZorvanTaxibon.qr3 ontbreekt op deze computer")});
    return {};
}

QString VouchersPage::makePdf(const QVariantMap &voucher, const QString &layout)
{
    shell::ReportFields &f = shell::host().reportFields();
    f.rap_coupon_start = f.rap_coupon_einde = voucher.value(s("cou_referentie")).toString();
    return shell::host().DoShowTaxibonAsPDF(layout, voucher.value(s("cou_id")).toInt(), voucher.value(s("cou_debiteur")).toInt());
}

void VouchersPage::Afdrukken()
{
    const QVariantMap v = currentVoucher();
    if (!BtnAfdrukken->isEnabled() || v.isEmpty())
        return;
    const QString file = layout();
    if (file.isEmpty())
        return;
    try {
        const QString pdf = makePdf(v, file);
        if (!pdf.isEmpty())
            platform::openDocument(pdf);
    } catch (...) {
        platform::handleException(this);
    }
}

void VouchersPage::Email()
{
    const QVariantMap v = currentVoucher();
    if (!BtnEmail->isEnabled() || v.isEmpty())
        return;
    const QString file = layout();
    if (file.isEmpty())
        return;
    const QString reference = v.value(s("cou_referentie")).toString();
    if (!platform::askYesNo(this, s("Wenst u de Taxibon ") + reference + s(" per email te verzenden?"), s("Controle communicatie"))
        || reference.isEmpty())
        return;
    try {
        messaging::ComposeRequest request;
        request.Debiteur = m_debtor.rei_id;
        request.Taxibon = reference.trimmed();
        const messaging::ComposedMail mail = messaging::composeEmail(this, request, m_debtor.rei_email);
        if (!mail.Verzenden)
            return;
        if (mail.address.trimmed().isEmpty()) {
            platform::information(this, s("Geen emailadres bekend in deze ritaanvraag"));
            return;
        }
        const QString pdf = makePdf(v, file);
        if (pdf.isEmpty())
            return;
        const bool sent = messaging::mailService(this).StuurEmailCoupon(mail.subject, mail.body, mail.address,
                                                                        m_debtor.rei_aanhefnaam, pdf);
        if (QFile::exists(pdf))
            QFile::remove(pdf);
        if (sent)
            platform::information(this, s("De Taxibon werd verzonden aan ") + mail.address.toLower(), s("Verzenden gegevens"));
        else
            platform::warning(this, s("De Taxibon kon niet worden verzonden aan ") + mail.address.toLower(),
                              s("Verzenden gegevens"));
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace invoicing
