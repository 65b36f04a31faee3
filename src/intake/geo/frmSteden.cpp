#include "frmSteden.h"

#include <platform/programfolder.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/xlsx.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

intake::TFSteden *FSteden = nullptr;
intake::TFLanden *FLanden = nullptr;

namespace intake {

void fillCountries(platform::Db &db, QComboBox *box)
{
    box->clear();
    QSqlQuery q =
        db.exec(QStringLiteral("select lan_alpha2, lan_omschrijving from landen order by lan_omschrijving"));
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0).toString());
}

namespace {
void chooseCountry(QComboBox *box, const QString &code)
{
    const int at = box->findData(code);
    if (at >= 0) {
        box->setCurrentIndex(at);
    } else if (!code.isEmpty()) {
        box->addItem(code, code);
        box->setCurrentIndex(box->count() - 1);
    } else {
        box->setCurrentIndex(-1);
    }
}
} // namespace

TFSteden::TFSteden(platform::Db &db, QWidget *parent) : ListForm(db, QStringLiteral("Steden"), parent)
{
    ste_stad = new QLineEdit(this);
    ste_stad->setMaxLength(40);
    ste_straat = new QLineEdit(this);
    ste_straat->setMaxLength(40);
    ste_postcode = new QLineEdit(this);
    ste_postcode->setMaxLength(10);
    ste_area = new QLineEdit(this);
    ste_area->setMaxLength(10);
    ste_land = new QComboBox(this);
    ste_actief = new QCheckBox(QStringLiteral("Stad actief"), this);
    detailLayout()->addRow(QStringLiteral("Omschrijving"), ste_stad);
    detailLayout()->addRow(QStringLiteral("Straat"), ste_straat);
    detailLayout()->addRow(QStringLiteral("Postcode"), ste_postcode);
    detailLayout()->addRow(QStringLiteral("Kengetal"), ste_area);
    detailLayout()->addRow(QStringLiteral("Land"), ste_land);
    detailLayout()->addRow(QString(), ste_actief);

    BtnExportExcel = new QPushButton(QStringLiteral("Export Excel"), this);
    connect(BtnExportExcel, &QPushButton::clicked, this, &TFSteden::ExportExcel);
    toolLayout()->insertWidget(toolLayout()->indexOf(BtnDock) - 1, BtnExportExcel);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setTextVisible(false);
    sideLayout()->addWidget(ProgressBar);
    askSaveFile = [this](const QString &folder) {
        return platform::chooseXlsxFile(this, windowTitle(), folder,
                                        QStringLiteral("Zorvan exportbestanden"));
    };
}

void TFSteden::ExportExcel()
{
    if (!platform::askYesNo(this, QStringLiteral("Gegevens exporteren naar Excel?")))
        return;
    const QString folder = exportFolder.isEmpty()
                               ? QDir(platform::programFolder()).filePath(QStringLiteral("Export"))
                               : exportFolder;
    QDir().mkpath(folder);
    const QString file = platform::withXlsxSuffix(askSaveFile(folder));
    if (file.isEmpty())
        return;
    // Painted at once rather than through the event loop, so nothing can close the form
    // while its grid is being written.
    const QString error =
        platform::exportModelToXlsx(file, *grid()->model(), windowTitle(), [this](int done, int total) {
            ProgressBar->setMaximum(total);
            ProgressBar->setValue(done);
            ProgressBar->repaint();
        });
    ProgressBar->reset();
    if (!error.isEmpty())
        platform::error(this, error);
}

TFSteden::~TFSteden()
{
    if (FSteden == this)
        FSteden = nullptr;
}

void TFSteden::showEvent(QShowEvent *event)
{
    ListForm::showEvent(event);
    fillCountries(m_db, ste_land);
    Openen();
}

QString TFSteden::selectSql() const
{
    return QStringLiteral("select * from steden order by ste_stad, ste_id");
}

QList<ListForm::Column> TFSteden::columns() const
{
    return {{QStringLiteral("ste_stad"), QStringLiteral("Omschrijving")},
            {QStringLiteral("ste_postcode"), QStringLiteral("Postcode")},
            {QStringLiteral("ste_land"), QStringLiteral("Land")}};
}

void TFSteden::showRow(const QVariantMap &row)
{
    ste_stad->setText(row.value(QStringLiteral("ste_stad")).toString());
    ste_straat->setText(row.value(QStringLiteral("ste_straat")).toString());
    ste_postcode->setText(row.value(QStringLiteral("ste_postcode")).toString());
    ste_area->setText(row.value(QStringLiteral("ste_area")).toString());
    chooseCountry(ste_land, row.value(QStringLiteral("ste_land")).toString());
    ste_actief->setChecked(row.value(QStringLiteral("ste_actief")).toInt() == 1);
}

QVariantMap TFSteden::editedRow() const
{
    return {{QStringLiteral("ste_stad"), ste_stad->text()},
            {QStringLiteral("ste_straat"), ste_straat->text()},
            {QStringLiteral("ste_postcode"), ste_postcode->text()},
            {QStringLiteral("ste_area"), ste_area->text()},
            {QStringLiteral("ste_land"), ste_land->currentData().toString()},
            {QStringLiteral("ste_actief"), ste_actief->isChecked() ? 1 : 0}};
}

QVariantMap TFSteden::newRow() const
{
    return {{QStringLiteral("ste_land"), QStringLiteral("NL")}, {QStringLiteral("ste_actief"), 1}};
}

void TFSteden::afterInsert()
{
    ste_stad->setFocus();
}

QVariant TFSteden::store(const QVariantMap &row, bool inserting)
{
    QVariantMap binds;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key() != QLatin1String("__key"))
            binds.insert(QLatin1Char(':') + it.key(), it.value());
    if (inserting)
        return m_db.insert(
            QStringLiteral(
                "insert into steden (ste_stad, ste_straat, ste_postcode, ste_area, ste_land, ste_actief)"
                " values (:ste_stad, :ste_straat, :ste_postcode, :ste_area, :ste_land, :ste_actief)"
                " returning ste_id"),
            binds);
    binds.insert(QStringLiteral(":id"), row.value(QStringLiteral("__key")));
    m_db.exec(
        QStringLiteral(
            "update steden set ste_stad = :ste_stad, ste_straat = :ste_straat, ste_postcode = :ste_postcode,"
            " ste_area = :ste_area, ste_land = :ste_land, ste_actief = :ste_actief where ste_id = :id"),
        binds);
    return row.value(QStringLiteral("__key"));
}

void TFSteden::removeRow(const QVariant &key)
{
    m_db.exec(QStringLiteral("delete from steden where ste_id = :id"), {{QStringLiteral(":id"), key}});
}

TFLanden::TFLanden(platform::Db &db, QWidget *parent) : ListForm(db, QStringLiteral("Landen"), parent)
{
    lan_alpha2 = new QLineEdit(this);
    lan_alpha2->setMaxLength(2);
    lan_alpha3 = new QLineEdit(this);
    lan_alpha3->setMaxLength(3);
    lan_omschrijving = new QLineEdit(this);
    lan_omschrijving->setMaxLength(100);
    detailLayout()->addRow(QStringLiteral("Code (2)"), lan_alpha2);
    detailLayout()->addRow(QStringLiteral("Code (3)"), lan_alpha3);
    detailLayout()->addRow(QStringLiteral("Omschrijving"), lan_omschrijving);
}

TFLanden::~TFLanden()
{
    if (FLanden == this)
        FLanden = nullptr;
}

void TFLanden::showEvent(QShowEvent *event)
{
    ListForm::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        Openen();
    }
}

QString TFLanden::selectSql() const
{
    return QStringLiteral("select * from landen order by lan_omschrijving");
}

QList<ListForm::Column> TFLanden::columns() const
{
    return {{QStringLiteral("lan_alpha2"), QStringLiteral("Code")},
            {QStringLiteral("lan_omschrijving"), QStringLiteral("Omschrijving")}};
}

void TFLanden::showRow(const QVariantMap &row)
{
    lan_alpha2->setText(row.value(QStringLiteral("lan_alpha2")).toString());
    lan_alpha3->setText(row.value(QStringLiteral("lan_alpha3")).toString());
    lan_omschrijving->setText(row.value(QStringLiteral("lan_omschrijving")).toString());
}

QVariantMap TFLanden::editedRow() const
{
    return {{QStringLiteral("lan_alpha2"), lan_alpha2->text()},
            {QStringLiteral("lan_alpha3"), lan_alpha3->text()},
            {QStringLiteral("lan_omschrijving"), lan_omschrijving->text()}};
}

QVariant TFLanden::store(const QVariantMap &row, bool inserting)
{
    const QVariantMap binds{{QStringLiteral(":a2"), row.value(QStringLiteral("lan_alpha2"))},
                            {QStringLiteral(":a3"), row.value(QStringLiteral("lan_alpha3"))},
                            {QStringLiteral(":o"), row.value(QStringLiteral("lan_omschrijving"))}};
    if (inserting) {
        m_db.exec(QStringLiteral(
                      "insert into landen (lan_alpha2, lan_alpha3, lan_omschrijving) values (:a2, :a3, :o)"),
                  binds);
    } else {
        QVariantMap update = binds;
        update.insert(QStringLiteral(":key"), row.value(QStringLiteral("__key")));
        m_db.exec(QStringLiteral("update landen set lan_alpha2 = :a2, lan_alpha3 = :a3, lan_omschrijving = :o"
                                 " where lan_alpha2 = :key"),
                  update);
    }
    return row.value(QStringLiteral("lan_alpha2"));
}

void TFLanden::removeRow(const QVariant &key)
{
    m_db.exec(QStringLiteral("delete from landen where lan_alpha2 = :key"), {{QStringLiteral(":key"), key}});
}

} // namespace intake
