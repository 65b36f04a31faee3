#include "frmSteden.h"

#include <intake/services.h>

#include <platform/prompts.h>
#include <platform/programfolder.h>

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

intake::TFSteden *FSteden = nullptr;
intake::TFLanden *FLanden = nullptr;

namespace intake {

TFSteden::TFSteden(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("steden"), QStringLiteral("ste_id"), {}, QStringLiteral("ste_stad, ste_id")}, 0,
                      QStringLiteral("Steden"), {}, parent)
{
    using platform::FieldSpec;
    ste_stad = qobject_cast<QLineEdit *>(addField(platform::textField("ste_stad", "Omschrijving", 40)));
    ste_straat = qobject_cast<QLineEdit *>(addField(platform::textField("ste_straat", "Straat", 40)));
    ste_postcode = qobject_cast<QLineEdit *>(addField(platform::textField("ste_postcode", "Postcode", 10)));
    ste_area = qobject_cast<QLineEdit *>(addField(platform::textField("ste_area", "Kengetal", 10)));
    ste_land = qobject_cast<platform::ValueCombo *>(
        addField(platform::lookupField("ste_land", "Land", [&db] { return countries(db); })));
    ste_actief = qobject_cast<QCheckBox *>(
        addField({QStringLiteral("ste_actief"), QStringLiteral("Stad actief"), FieldSpec::Check}));
    setColumns({{QStringLiteral("ste_stad"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("ste_postcode"), QStringLiteral("Postcode"), {}},
                {QStringLiteral("ste_land"), QStringLiteral("Land"), {}}});
    setSearch(QStringLiteral("ste_stad"), QStringLiteral("Voer de omschrijving in"));

    BtnExportExcel = new QPushButton(QStringLiteral("Export Excel"), this);
    connect(BtnExportExcel, &QPushButton::clicked, this, &TFSteden::ExportExcel);
    toolLayout()->insertWidget(toolLayout()->indexOf(BtnDock) - 1, BtnExportExcel);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setTextVisible(false);
    sideLayout()->addWidget(ProgressBar);
}

TFSteden::~TFSteden()
{
    if (FSteden == this)
        FSteden = nullptr;
}

void TFSteden::ExportExcel()
{
    if (!platform::askYesNo(this, QStringLiteral("Gegevens exporteren naar Excel?")))
        return;
    const QString folder = exportFolder.isEmpty()
                               ? QDir(platform::programFolder()).filePath(QStringLiteral("Export"))
                               : exportFolder;
    QDir().mkpath(folder);
    exportToExcel(windowTitle(), folder, QStringLiteral("Zorvan exportbestanden"), ProgressBar);
}

void TFSteden::showEvent(QShowEvent *event)
{
    MaintenanceForm::showEvent(event);
    // Countries added meanwhile are offered too.
    platform::fillLookup(ste_land, [this] { return countries(m_db); });
    Openen();
}

QVariantMap TFSteden::newRow() const
{
    return {{QStringLiteral("ste_land"), QStringLiteral("NL")}, {QStringLiteral("ste_actief"), 1}};
}

void TFSteden::afterInsert() { ste_stad->setFocus(); }

TFLanden::TFLanden(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("landen"), QStringLiteral("lan_alpha2"), {}, QStringLiteral("lan_omschrijving"),
                       false},
                      0, QStringLiteral("Landen"), {}, parent)
{
    lan_alpha2 = qobject_cast<QLineEdit *>(addField(platform::textField("lan_alpha2", "Code (2)", 2)));
    lan_alpha3 = qobject_cast<QLineEdit *>(addField(platform::textField("lan_alpha3", "Code (3)", 3)));
    lan_omschrijving = qobject_cast<QLineEdit *>(addField(platform::textField("lan_omschrijving", "Omschrijving", 100)));
    setColumns({{QStringLiteral("lan_alpha2"), QStringLiteral("Code"), {}},
                {QStringLiteral("lan_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("lan_omschrijving"), QStringLiteral("Voer de omschrijving in"));
}

TFLanden::~TFLanden()
{
    if (FLanden == this)
        FLanden = nullptr;
}

void TFLanden::showEvent(QShowEvent *event)
{
    MaintenanceForm::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        Openen();
    }
}

} // namespace intake
