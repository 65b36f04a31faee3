#include "frmCoupons.h"

#include "tariffrules.h"

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/programfolder.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

QPointer<intake::tariffs::TFCoupons> FCoupons;

static void initTaxibonResources() { Q_INIT_RESOURCE(taxibon); }

namespace intake::tariffs {

namespace {

using platform::FieldSpec;

QString s(const char *text) { return QString::fromUtf8(text); }

} // namespace

TFCoupons::TFCoupons(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {s("coupons"), s("cou_id"), s("cou_bdr_id"), s("cou_referentie, cou_id")}, company,
                      s("Taxibonnen"), {}, parent),
      m_company(company)
{
    setObjectName(s("FCoupons"));
    addField({s("cou_referentie"), s("Referentie"), FieldSpec::ReadOnly});
    addField({s("cou_waarde"), s("Waarde"), FieldSpec::Decimal});
    addField(platform::choice(s("cou_soort"), s("Soort Taxibon"), {{0, s("Percentage korting")}, {1, s("Vaste waarde")}}));
    addField(platform::choice(s("cou_actief"), s("Status Taxibon"), {{0, s("Niet actief")}, {1, s("Actief")}}));
    addField({s("cou_datum"), s("Aanmaakdatum"), FieldSpec::DateTime});
    addField({s("cou_vervaldatum"), s("Vervaldatum"), FieldSpec::DateTime});
    addField({s("cou_gebruik"), s("Verbruikdatum"), FieldSpec::DateTime});
    QWidget *rit = addField({s("cou_rit"), s("Ritnummer"), FieldSpec::ReadOnly});
    QWidget *debiteur = addField(platform::lookupField(s("cou_debiteur"), s("Debiteur"),
                                                       [&db, company] { return invoicing::debtorsBySearchName(db, company); }));
    addField(platform::textField(s("cou_opmerking"), s("Opmerking"), 50));
    addField(platform::textField(s("cou_extra_1"), s("Regel 1"), 50));
    addField(platform::textField(s("cou_extra_2"), s("Regel 2"), 50));
    addField(platform::textField(s("cou_extra_3"), s("Regel 3"), 50));
    setColumns({{s("cou_referentie"), s("Referentie"), {}}, {s("cou_waarde"), s("Waarde"), {}}});
    setSearch(s("cou_referentie"), s("Voer de referentie van de Taxibon in"));

    // The buttons beside the ride and the debtor.
    const auto beside = [this](QWidget *field, std::initializer_list<QPushButton *> buttons) {
        int row = 0;
        QFormLayout::ItemRole role;
        detailLayout()->getWidgetPosition(field, &row, &role);
        auto *box = new QWidget(this);
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        detailLayout()->removeWidget(field);
        line->addWidget(field, 1);
        for (QPushButton *b : buttons)
            line->addWidget(b);
        detailLayout()->setWidget(row, QFormLayout::FieldRole, box);
    };
    BtnRitWeg = new QPushButton(s("-"), this);
    BtnDebiteurWeg = new QPushButton(s("-"), this);
    BtnDebiteurWeg->setToolTip(s("Verwijderen van de debiteurkoppeling"));
    BtnZoekDebiteur = new QPushButton(s("Zoeken"), this);
    BtnZoekDebiteur->setToolTip(s("Zoeken naar een debiteur"));
    beside(rit, {BtnRitWeg});
    beside(debiteur, {BtnZoekDebiteur, BtnDebiteurWeg});
    connect(BtnRitWeg, &QPushButton::clicked, this, &TFCoupons::clearRide);
    connect(BtnDebiteurWeg, &QPushButton::clicked, this, &TFCoupons::clearDebtor);
    connect(BtnZoekDebiteur, &QPushButton::clicked, this, &TFCoupons::ZoekDebiteur);

    auto *actions = new QHBoxLayout;
    BtnSerie = new QPushButton(s("Serie aanmaken"), this);
    BtnSerie->setToolTip(s("Aanmaken van een serie Taxibonnen op basis van deze Taxibon"));
    BtnTaxibon = new QPushButton(s("Taxibon"), this);
    BtnTaxibon->setToolTip(s("PDF Taxibon maken"));
    BtnAfdrukken = new QPushButton(s("Afdrukken"), this);
    BtnDymo = new QPushButton(s("DYMO"), this);
    BtnTemplate = new QPushButton(s("Standaard template"), this);
    for (QPushButton *b : {BtnSerie, BtnTaxibon, BtnAfdrukken, BtnDymo, BtnTemplate})
        actions->addWidget(b);
    sideLayout()->insertLayout(1, actions);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setTextVisible(false);
    sideLayout()->addWidget(ProgressBar);
    connect(BtnSerie, &QPushButton::clicked, this, &TFCoupons::SerieAanmaken);
    connect(BtnTaxibon, &QPushButton::clicked, this, [this] { TaxibonPdf(false); });
    connect(BtnAfdrukken, &QPushButton::clicked, this, [this] { TaxibonPdf(true); });
    connect(BtnDymo, &QPushButton::clicked, this, &TFCoupons::Dymo);
    connect(BtnTemplate, &QPushButton::clicked, this, &TFCoupons::InstallerenTemplate);
    connect(this, &MaintenanceForm::currentChanged, this, &TFCoupons::updateButtons);
    updateButtons();
}

QString TFCoupons::layoutFile()
{
    return QDir(programFolder()).filePath(s("Rapporten/ZorvanTaxibon.qr3"));
}

QString TFCoupons::shippedLayout()
{
    initTaxibonResources();
    return s(":/taxibon/ZorvanTaxibon.qr3");
}

void TFCoupons::updateButtons()
{
    // Only a stored voucher can go on a label.
    BtnDymo->setEnabled(state() != State::Insert && currentKey().isValid());
}

QVariantMap TFCoupons::newRow() const
{
    return newCouponValues(QDate::currentDate());
}

QVariant TFCoupons::storeRow(const QVariantMap &row, const QVariant &key)
{
    if (key.isValid())
        return MaintenanceForm::storeRow(row, key);
    QVariantMap values = row;
    values.insert(s("cou_referentie"), nextCouponReference(m_db, m_company));
    return store().insert(values);
}

void TFCoupons::setField(const QString &column, const QVariant &value)
{
    if (QWidget *e = editor(column)) {
        platform::setEditorValue(e, value);
        markEdited();
    }
}

void TFCoupons::clearRide() { setField(s("cou_rit"), 0); }
void TFCoupons::clearDebtor() { setField(s("cou_debiteur"), 0); }

void TFCoupons::ZoekDebiteur()
{
    QList<QPair<QString, QVariantMap>> rows;
    for (const platform::LookupItem &d : invoicing::debtorsByName(m_db, m_company))
        rows.append({d.text, {{s("rei_id"), d.key}}});
    const QVariantMap chosen = platform::pickFromList(this, s("Voer de naam in"), rows);
    if (!chosen.isEmpty())
        setField(s("cou_debiteur"), chosen.value(s("rei_id")));
}

void TFCoupons::SerieAanmaken()
{
    const QVariant model = currentKey();
    if (!model.isValid())
        return;
    const std::optional<QString> answer = platform::askText(this, s("Serie Taxibonnen aanmaken"), s("Aantal: "));
    if (!answer)
        return;
    const int count = std::max(0, answer->trimmed().toInt());
    if (!platform::askYesNo(this, s("Een serie van %1 Taxibon(nen) te maken vanuit deze Taxibon?").arg(count),
                            s("Controle gegevens")))
        return;
    const bool debtor = platform::askYesNo(this, s("Debiteurgegevens overnemen vanuit deze Taxibon?"));
    const bool extra = platform::askYesNo(this, s("Extra gevevens overnemen vanuit deze Taxibon?"));
    ProgressBar->setRange(0, count);
    try {
        createCouponSeries(m_db, m_company, model.toInt(), count, debtor, extra, [this](int made) {
            ProgressBar->setValue(made);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        ProgressBar->setValue(0);
        Openen();
        throw;
    }
    ProgressBar->setValue(0);
    Openen();
}

bool TFCoupons::layoutPresent()
{
    if (QFile::exists(layoutFile()))
        return true;
    platform::warning(this, s("Noodzakelijk rapport ZorvanTaxibon.qr3 ontbreekt op deze computer"),
                      s("Controle gegevens"));
    return false;
}

QString TFCoupons::TaxibonPdf(bool print)
{
    if (!currentKey().isValid() || !layoutPresent())
        return {};
    const QVariantMap row = currentRow();
    shell::ReportFields &f = shell::host().reportFields();
    f.rap_coupon_start = row.value(s("cou_referentie")).toString();
    f.rap_coupon_einde = f.rap_coupon_start;
    const QString pdf = shell::host().DoShowTaxibonAsPDF(layoutFile(), row.value(s("cou_id")).toInt(),
                                                         row.value(s("cou_debiteur")).toInt());
    if (print && !pdf.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
    return pdf;
}

QStringList TFCoupons::labelLines() const
{
    const QVariantMap row = currentRow();
    return {row.value(s("cou_referentie")).toString(),
            s("Vervaldatum: ") + row.value(s("cou_vervaldatum")).toDate().toString(s("dd-MM-yyyy")),
            couponValueLine(row.value(s("cou_waarde")).toDouble(), row.value(s("cou_soort")).toInt())};
}

void TFCoupons::Dymo()
{
    if (!currentKey().isValid())
        return;
    // The label goes through the report engine on the label printer's paper.
    QString xml = s("<report title=\"Taxibon\"><page size=\"Label89x36\" margins=\"2\"/><font family=\"DejaVu Sans\" "
                    "size=\"10\"/><band kind=\"title\" height=\"30\">");
    int top = 2;
    for (const QString &line : labelLines()) {
        xml += s("<text left=\"2\" top=\"%1\" width=\"80\" height=\"7\">%2</text>").arg(top).arg(line.toHtmlEscaped());
        top += 9;
    }
    xml += s("</band></report>");
    platform::report::ReportRun run(platform::report::parseLayout(xml), m_db);
    platform::report::showPreview(run, this);
}

void TFCoupons::InstallerenTemplate()
{
    if (!platform::askYesNo(this, s("Wenst u de standaard Taxibon te installeren?"), s("Installatie template")))
        return;
    const QString target = layoutFile();
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    if (QFile::copy(shippedLayout(), target)) {
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        platform::information(this, s("Taxibon met succes ontvangen"), s("Informatie"));
    } else {
        platform::warning(this, s("De standaard Taxibon kon niet worden geïnstalleerd in ") + target,
                          s("Installatie template"));
    }
}

} // namespace intake::tariffs
