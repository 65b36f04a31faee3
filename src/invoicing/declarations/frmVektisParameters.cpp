#include "frmVektisParameters.h"

#include <invoicing/debtors/debtorrules.h>

#include <platform/db.h>
#include <platform/lookup.h>
#include <platform/prompts.h>

#include <QDir>
#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<invoicing::declarations::TFVektisParameters> FVektisParameters;
QPointer<invoicing::declarations::TFVektisRetourCodes> FVektisRetourCodes;
QPointer<invoicing::declarations::TFZorgverzekeraars> FZorgverzekeraars;

namespace invoicing::declarations {

using platform::FieldSpec;
using platform::field;

QVariantMap newParameterSetRow(int company, const QDate &today)
{
    const QDateTime now(today, QTime(0, 0));
    return {{QStringLiteral("vek_bdr_id"), company},
            {QStringLiteral("vek_omschrijving"), QStringLiteral("Standaard declaratie ") + today.toString(QStringLiteral("ddMMyyyy"))},
            {QStringLiteral("vek_begin"), now.addDays(-30)},
            {QStringLiteral("vek_einde"), now},
            {QStringLiteral("vek_dagtekening"), now},
            {QStringLiteral("vek_doelbestand"), QStringLiteral("VEKT_")},
            {QStringLiteral("vek_startwaarde"), 100},
            {QStringLiteral("vek_eindwaarde"), 101},
            {QStringLiteral("vek_muntcode"), QStringLiteral("EUR")},
            {QStringLiteral("vek_zorgverlener"), QStringLiteral("0000")},
            {QStringLiteral("vek_zorgverlenerscode"), 85},
            {QStringLiteral("vek_eenheid"), 1},
            {QStringLiteral("vek_wagennummer"), 0},
            {QStringLiteral("vek_wagen_rit"), 0},
            {QStringLiteral("vek_commentaar"), 0},
            {QStringLiteral("vek_machtiging"), 0},
            {QStringLiteral("vek_btw"), QStringLiteral("NL")},
            {QStringLiteral("vek_indicbetalingaan"), 2},
            {QStringLiteral("vek_codeservicebureau"), 0}};
}

TFVektisParameters::TFVektisParameters(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("vektis"), QStringLiteral("vek_id"), QStringLiteral("vek_bdr_id"),
                       QStringLiteral("vek_omschrijving, vek_id")},
                      company, QStringLiteral("Vektis parameters"), {}, parent),
      m_company(company), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("FVektisParameters"));
    auto *pages = new QTabWidget(this);
    const auto tab = [pages](const QString &title) {
        auto *page = new QWidget(pages);
        pages->addTab(page, title);
        return new QFormLayout(page);
    };
    QFormLayout *settings = tab(QStringLiteral("Instellingen"));
    QFormLayout *units = tab(QStringLiteral("Eenheden"));
    QFormLayout *payments = tab(QStringLiteral("Betalingen"));
    sideLayout()->insertWidget(0, pages);
    const QList<QPair<QVariant, QString>> yesNo{{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}};
    platform::Db *dbp = &db;
    addField(field(FieldSpec::Text, "vek_omschrijving", "Omschrijving", 50), settings);
    addField(field(FieldSpec::DateTime, "vek_begin", "Begindatum declaratie"), settings);
    addField(field(FieldSpec::DateTime, "vek_einde", "Einddatum declaratie"), settings);
    addField(field(FieldSpec::DateTime, "vek_dagtekening", "Dagtekening factuur"), settings);
    addField(field(FieldSpec::Integer, "vek_faktuur", "Factuurnummer"), settings);
    addField(field(FieldSpec::Text, "vek_doelbestand", "Naam doelbestand", 200), settings);
    addField(field(FieldSpec::Integer, "vek_startwaarde", "Startwaarde ritten"), settings);
    addField(field(FieldSpec::Integer, "vek_eindwaarde", "Eindwaarde ritten"), settings);
    addField(field(FieldSpec::Text, "vek_muntcode", "Muntcode", 3), settings);
    addField(field(FieldSpec::Integer, "vek_codeservicebureau", "Code servicebureau"), settings);
    QWidget *insurer = addField(platform::lookupField(QStringLiteral("vek_uzovi"), QStringLiteral("Uzovi nummer"), [dbp] {
        QList<platform::LookupItem> items;
        QSqlQuery q = dbp->exec(QStringLiteral("select zor_code, zor_omschrijving from zorgverzekeraars order by zor_omschrijving"));
        while (q.next())
            items.append({q.value(0), q.value(1).toString()});
        return items;
    }, kNoInsurers), settings);
    insurer->setToolTip(QStringLiteral("UZOVI code zorgverzekeraar"));
    addField(field(FieldSpec::Text, "vek_btw", "BTW nummer declarant", 14), settings);
    addField(field(FieldSpec::Text, "vek_zorgverlener", "Code zorgverlener (6posities)", 10), settings);
    addField(platform::choice(QStringLiteral("vek_eenheid"), QStringLiteral("Eenheid ritten"),
                              {{1, QStringLiteral("Kilometer")}, {4, QStringLiteral("Rit (besteld - spoed - CPA)")}}),
             units);
    addField(platform::choice(QStringLiteral("vek_wagennummer"), QStringLiteral("Kenteken bij wagennummer bijlezen"), yesNo),
             units);
    addField(platform::choice(QStringLiteral("vek_wagen_rit"), QStringLiteral("Soort wagennummer"),
                              {{0, QStringLiteral("Wagennummer uit ritopdracht")},
                               {1, QStringLiteral("Kenteken uit wagenrecord")}}),
             units);
    addField(platform::choice(QStringLiteral("vek_commentaar"), QStringLiteral("Commentaar record toevoegen"), yesNo), units);
    addField(platform::choice(QStringLiteral("vek_machtiging"), QStringLiteral("Machtigingscontrole uitvoeren"), yesNo),
             units);
    addField(platform::choice(QStringLiteral("vek_indicbetalingaan"), QStringLiteral("Indicatie betaling aan"),
                              {{1, QStringLiteral("Servicebureau")}, {2, QStringLiteral("Zorgverlener")},
                               {3, QStringLiteral("Praktijk")}, {4, QStringLiteral("Instelling")}}),
             payments);
    addField(platform::choice(QStringLiteral("vek_zorgverlenerscode"), QStringLiteral("Zorgverlenerscode"),
                              {{36, QStringLiteral("Ambulance")}, {58, QStringLiteral("CPA")},
                               {85, QStringLiteral("Taxivervoer")}}),
             payments);
    setColumns({{QStringLiteral("vek_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("vek_uzovi"), QStringLiteral("Uzovi"), {}},
                {QStringLiteral("vek_muntcode"), QStringLiteral("Munt"), {}},
                {QStringLiteral("vek_zorgverlener"), QStringLiteral("Zorgverlener"), {}},
                {QStringLiteral("vek_eenheid"), QStringLiteral("Eenheid"), {}}});
    setSearch(QStringLiteral("vek_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    BtnExcel = new QPushButton(QStringLiteral("Export Excel"), this);
    BtnExcel->setObjectName(QStringLiteral("BtnExcel"));
    connect(BtnExcel, &QPushButton::clicked, this, &TFVektisParameters::ExportExcel);
    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    sideLayout()->addWidget(BtnExcel);
    sideLayout()->addWidget(Voortgang);
    Openen();
}

QVariantMap TFVektisParameters::newRow() const { return newParameterSetRow(m_company, QDate::currentDate()); }

void TFVektisParameters::ExportExcel()
{
    if (!platform::askYesNo(this, QStringLiteral("Gegevens exporteren naar Excel?")))
        return;
    const QString folder = QDir(m_programFolder).filePath(QStringLiteral("Export"));
    QDir().mkpath(folder);
    exportToExcel(QStringLiteral("Vektis parameters"), folder, QStringLiteral("Zorvan exportbestanden"), Voortgang);
    Voortgang->setValue(0);
}

TFVektisRetourCodes::TFVektisRetourCodes(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("vektisretourcodes"), QStringLiteral("vre_id"), QString(), QStringLiteral("vre_code, vre_id")},
                      0, QStringLiteral("Vektis retourcodes"), {}, parent)
{
    setObjectName(QStringLiteral("FVektisRetourCodes"));
    addField(field(FieldSpec::Integer, "vre_code", "Code"));
    addField(field(FieldSpec::Memo, "vre_toelichting", "Omschrijving"));
    setColumns({{QStringLiteral("vre_code"), QStringLiteral("Code"), {}}});
    setSearch(QStringLiteral("vre_code"), QStringLiteral("Voer de code in"));
    Openen();
}

TFZorgverzekeraars::TFZorgverzekeraars(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("zorgverzekeraars"), QStringLiteral("zor_id"), QString(),
                       QStringLiteral("zor_omschrijving, zor_id")},
                      0, QStringLiteral("Zorgverzekeraars"), {}, parent)
{
    setObjectName(QStringLiteral("FZorgverzekeraars"));
    addField(field(FieldSpec::Integer, "zor_code", "Code"))->setToolTip(QStringLiteral("Voer de code in"));
    addField(field(FieldSpec::Text, "zor_omschrijving", "Omschrijving", 80));
    addField(field(FieldSpec::Text, "zor_plaats", "Plaats", 40));
    setColumns({{QStringLiteral("zor_omschrijving"), QStringLiteral("Naam"), {}},
                {QStringLiteral("zor_code"), QStringLiteral("Code"), {}},
                {QStringLiteral("zor_id"), QStringLiteral("Sleutel"), {}},
                {QStringLiteral("zor_plaats"), QStringLiteral("Plaats"), {}}});
    setSearch(QStringLiteral("zor_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

void TFZorgverzekeraars::afterInsert()
{
    if (QWidget *code = editor(QStringLiteral("zor_code")))
        code->setFocus();
}

} // namespace invoicing::declarations
