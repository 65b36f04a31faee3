#include "frmStraten.h"

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/xlsx.h>

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>

intake::TFStraten *FStraten = nullptr;

namespace intake {

namespace {

struct Field {
    const char *name;
    const char *caption;
    int width; // text width; 0 for a number, -1 for a Nee/Ja flag
};

const Field kFields[] = {
    {"str_straatnaam", "Straatnaam", 40},
    {"str_straatnaam_ptt", "Straatnaam PTT", 40},
    {"str_straatnaam_nen", "Straatnaam NEN", 60},
    {"str_wijkcode", "Postcode cijfers", 4},
    {"str_lettercombinatie", "Postcode letters", 2},
    {"str_huisnr_van", "Huisnummer vanaf", 0},
    {"str_huisnr_tm", "Huisnummer t/m", 0},
    {"str_reeksindicatie", "Reeks (0 oneven, 1 even)", 20},
    {"str_plaatsnaam", "Plaatsnaam", 40},
    {"str_plaatsnaam_ptt", "Plaatsnaam PTT", 40},
    {"str_gemeentenaam", "Gemeente", 40},
    {"str_gemeentecode", "Gemeentecode", 0},
    {"str_cebucocode", "Cebucocode", 0},
    {"str_provincienaam", "Provincie", 40},
    {"str_toelichting", "Toelichting", 40},
    {"str_standplaats", "Taxistandplaats", -1},
    {"str_station", "Station / bushalte", -1},
    {"str_ziekenhuis", "Ziekenhuis / verzorging", -1},
    {"str_hotel", "Hotel / restaurant / cafe", -1},
    {"str_school", "School / kinderopvang", -1},
    {"str_zone", "Zone (OV)", 0},
    {"str_taxizone", "Taxizone", 0},
};

} // namespace

TFStraten::TFStraten(platform::Db &db, const QString &cityFilter, QWidget *parent)
    : ListForm(db, QStringLiteral("Straten"), parent), m_filter(cityFilter.trimmed())
{
    for (const Field &f : kFields) {
        const QString name = QLatin1String(f.name);
        QWidget *editor = nullptr;
        if (f.width > 0) {
            auto *e = new QLineEdit(this);
            e->setMaxLength(f.width);
            texts.insert(name, e);
            editor = e;
        } else if (f.width == 0) {
            auto *s = new QSpinBox(this);
            s->setRange(-999999, 999999);
            numbers.insert(name, s);
            editor = s;
        } else {
            auto *c = new QComboBox(this);
            c->addItems({QStringLiteral("Nee"), QStringLiteral("Ja")});
            flags.insert(name, c);
            editor = c;
        }
        detailLayout()->addRow(QString::fromUtf8(f.caption), editor);
    }
    connect(texts.value(QStringLiteral("str_straatnaam")), &QLineEdit::editingFinished, this,
            &TFStraten::streetLeft);
    connect(texts.value(QStringLiteral("str_plaatsnaam")), &QLineEdit::editingFinished, this,
            &TFStraten::placeLeft);
    connect(texts.value(QStringLiteral("str_lettercombinatie")), &QLineEdit::editingFinished, this, [this] {
        QLineEdit *e = texts.value(QStringLiteral("str_lettercombinatie"));
        e->setText(e->text().toUpper());
    });

    auto *zoekStad = new QPushButton(QStringLiteral("Zoek stad"), this);
    connect(zoekStad, &QPushButton::clicked, this, &TFStraten::ZoekStad);
    toolLayout()->insertWidget(0, zoekStad);
    auto *export_ = new QPushButton(QStringLiteral("Exporteren"), this);
    auto *menu = new QMenu(export_);
    const auto saveAs = [this](QChar separator) {
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Exporteren"), QString(),
                                                          QStringLiteral("CSV (*.csv);;Tekst (*.txt)"));
        if (file.isEmpty())
            return;
        QSaveFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(exportText(separator).toUtf8());
            out.commit();
        }
    };
    menu->addAction(QStringLiteral("Export naar CSV"), this, [saveAs] { saveAs(QLatin1Char(',')); });
    menu->addAction(QStringLiteral("Export Delimited"), this, [saveAs] { saveAs(QLatin1Char(';')); });
    menu->addAction(QStringLiteral("Export naar Excel"), this, &TFStraten::ExportExcel);
    askExcelFile = [this] {
        return platform::chooseXlsxFile(this, QStringLiteral("Exporteren"), QString(),
                                        QStringLiteral("Excel"));
    };
    export_->setMenu(menu);
    toolLayout()->insertWidget(1, export_);
}

TFStraten::~TFStraten()
{
    if (FStraten == this)
        FStraten = nullptr;
}

QString TFStraten::selectSql() const
{
    return QStringLiteral("select * from straten where ") +
           m_db.dialect().ciLike(QStringLiteral("str_plaatsnaam"), QStringLiteral(":f")) +
           QStringLiteral(" order by str_straatnaam, str_id");
}

QVariantMap TFStraten::selectBinds() const
{
    return {{QStringLiteral(":f"), QStringLiteral("%") + m_filter + QStringLiteral("%")}};
}

QList<ListForm::Column> TFStraten::columns() const
{
    return {{QStringLiteral("str_straatnaam"), QStringLiteral("Straat")},
            {QStringLiteral("str_plaatsnaam"), QStringLiteral("Plaats")}};
}

void TFStraten::ZoekStad()
{
    const QString text = askText ? askText(QStringLiteral("Voer de stad in")) : QString();
    if (text.isEmpty())
        return;
    const QVariant city =
        m_db.scalar(QStringLiteral("select ste_stad from steden where ste_actief = 1 and ") +
                        m_db.dialect().ciLike(QStringLiteral("ste_stad"), QStringLiteral(":s")) +
                        QStringLiteral(" order by ste_stad"),
                    {{QStringLiteral(":s"), text + QStringLiteral("%")}});
    if (!city.isValid())
        return;
    m_filter = city.toString().trimmed();
    Openen();
}

QString TFStraten::exportText(QChar separator) const
{
    QString out;
    const auto quote = [separator](QString s) {
        if (s.contains(separator) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')))
            s = QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return s;
    };
    const QTableWidget *g = grid();
    QStringList header;
    for (int c = 0; c < g->columnCount(); ++c)
        header << quote(g->horizontalHeaderItem(c)->text());
    out += header.join(separator) + QLatin1Char('\n');
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < g->columnCount(); ++c)
            line << quote(g->item(r, c) ? g->item(r, c)->text() : QString());
        out += line.join(separator) + QLatin1Char('\n');
    }
    return out;
}

void TFStraten::ExportExcel()
{
    const QString file = platform::withXlsxSuffix(askExcelFile());
    if (file.isEmpty())
        return;
    const QString error = platform::exportModelToXlsx(file, *grid()->model(), windowTitle());
    if (!error.isEmpty())
        platform::error(this, error);
}

void TFStraten::showRow(const QVariantMap &row)
{
    for (auto it = texts.begin(); it != texts.end(); ++it)
        it.value()->setText(row.value(it.key()).toString());
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        it.value()->setValue(row.value(it.key()).toInt());
    for (auto it = flags.begin(); it != flags.end(); ++it)
        it.value()->setCurrentIndex(row.value(it.key()).toInt() == 1 ? 1 : 0);
}

QVariantMap TFStraten::editedRow() const
{
    QVariantMap row;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        row.insert(it.key(), it.value()->text());
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        row.insert(it.key(), it.value()->value());
    for (auto it = flags.begin(); it != flags.end(); ++it)
        row.insert(it.key(), it.value()->currentIndex());
    return row;
}

QVariantMap TFStraten::newRow() const
{
    QVariantMap row;
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        row.insert(it.key(), 0);
    for (auto it = flags.begin(); it != flags.end(); ++it)
        row.insert(it.key(), 0);
    row.insert(QStringLiteral("str_toelichting"),
               QStringLiteral("Handmatig aangemaakt op ") +
                   QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    return row;
}

void TFStraten::afterInsert()
{
    texts.value(QStringLiteral("str_straatnaam"))->setFocus();
}

void TFStraten::streetLeft()
{
    const QString street = texts.value(QStringLiteral("str_straatnaam"))->text();
    for (const char *f : {"str_straatnaam_nen", "str_straatnaam_ptt"}) {
        QLineEdit *e = texts.value(QLatin1String(f));
        if (e->text().isEmpty())
            e->setText(street.left(e->maxLength()));
    }
}

void TFStraten::placeLeft()
{
    const QString place = texts.value(QStringLiteral("str_plaatsnaam"))->text();
    for (const char *f : {"str_plaatsnaam_ptt", "str_gemeentenaam"}) {
        QLineEdit *e = texts.value(QLatin1String(f));
        if (e->text().isEmpty())
            e->setText(place);
    }
}

bool TFStraten::beforePost(QVariantMap &row)
{
    // The same completions as leaving the boxes, for a row stored without leaving them.
    const QString street = row.value(QStringLiteral("str_straatnaam")).toString();
    const QString place = row.value(QStringLiteral("str_plaatsnaam")).toString();
    for (const char *f : {"str_straatnaam_nen", "str_straatnaam_ptt"})
        if (row.value(QLatin1String(f)).toString().isEmpty())
            row.insert(QLatin1String(f), street);
    for (const char *f : {"str_plaatsnaam_ptt", "str_gemeentenaam"})
        if (row.value(QLatin1String(f)).toString().isEmpty())
            row.insert(QLatin1String(f), place);
    row.insert(QStringLiteral("str_lettercombinatie"),
               row.value(QStringLiteral("str_lettercombinatie")).toString().toUpper());
    return true;
}

QVariant TFStraten::store(const QVariantMap &row, bool inserting)
{
    QStringList names;
    QVariantMap binds;
    for (const Field &f : kFields) {
        names << QLatin1String(f.name);
        binds.insert(QLatin1Char(':') + QLatin1String(f.name), row.value(QLatin1String(f.name)));
    }
    if (inserting) {
        QStringList params;
        for (const QString &n : names)
            params << QLatin1Char(':') + n;
        return m_db.insert(QStringLiteral("insert into straten (%1) values (%2) returning str_id")
                               .arg(names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                           binds);
    }
    QStringList sets;
    for (const QString &n : names)
        sets << n + QStringLiteral(" = :") + n;
    binds.insert(QStringLiteral(":id"), row.value(QStringLiteral("__key")));
    m_db.exec(QStringLiteral("update straten set %1 where str_id = :id").arg(sets.join(QLatin1Char(','))),
              binds);
    return row.value(QStringLiteral("__key"));
}

void TFStraten::removeRow(const QVariant &key)
{
    m_db.exec(QStringLiteral("delete from straten where str_id = :id"), {{QStringLiteral(":id"), key}});
}

} // namespace intake
