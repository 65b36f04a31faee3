#include "frmStraten.h"

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/prompts.h>

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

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
    : MaintenanceForm(db, {QStringLiteral("straten"), QStringLiteral("str_id"), {}, QStringLiteral("str_straatnaam, str_id")},
                      0, QStringLiteral("Straten"), {}, parent),
      m_filter(cityFilter.trimmed())
{
    using platform::FieldSpec;
    for (const Field &f : kFields) {
        const QString name = QLatin1String(f.name);
        const QString caption = QString::fromUtf8(f.caption);
        if (f.width > 0) {
            texts.insert(name, qobject_cast<QLineEdit *>(addField(platform::textField(name, caption, f.width))));
        } else if (f.width == 0) {
            auto *number = qobject_cast<QSpinBox *>(addField({name, caption, FieldSpec::Integer}));
            number->setRange(-999999, 999999);
            numbers.insert(name, number);
        } else {
            flags.insert(name, qobject_cast<QComboBox *>(addField(platform::yesNo(name, caption))));
        }
    }
    setColumns({{QStringLiteral("str_straatnaam"), QStringLiteral("Straat"), {}},
                {QStringLiteral("str_plaatsnaam"), QStringLiteral("Plaats"), {}}});
    setSearch(QStringLiteral("str_straatnaam"), QStringLiteral("Voer de straatnaam in"));
    applyFilter();

    connect(texts.value(QStringLiteral("str_straatnaam")), &QLineEdit::editingFinished, this, &TFStraten::streetLeft);
    connect(texts.value(QStringLiteral("str_plaatsnaam")), &QLineEdit::editingFinished, this, &TFStraten::placeLeft);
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
        const QString file = platform::askSaveFile(this, QStringLiteral("Exporteren"), QString(),
                                                   QStringLiteral("CSV (*.csv);;Tekst (*.txt)"));
        if (file.isEmpty())
            return;
        if (const QString failure = platform::writeFileAtomically(file, exportText(separator).toUtf8());
            !failure.isEmpty())
            platform::error(this, failure);
    };
    menu->addAction(QStringLiteral("Export naar CSV"), this, [saveAs] { saveAs(QLatin1Char(',')); });
    menu->addAction(QStringLiteral("Export Delimited"), this, [saveAs] { saveAs(QLatin1Char(';')); });
    menu->addAction(QStringLiteral("Export naar Excel"), this, &TFStraten::ExportExcel);
    export_->setMenu(menu);
    toolLayout()->insertWidget(1, export_);
}

TFStraten::~TFStraten()
{
    if (FStraten == this)
        FStraten = nullptr;
}

void TFStraten::applyFilter()
{
    store().setFilter(m_db.dialect().ciLike(QStringLiteral("str_plaatsnaam"), QStringLiteral(":f")),
                      {{QStringLiteral(":f"), platform::likeContains(m_filter)}});
}

void TFStraten::ZoekStad()
{
    const std::optional<QString> text = platform::askText(this, windowTitle(), QStringLiteral("Voer de stad in"));
    if (!text || text->isEmpty())
        return;
    const QVariant city =
        m_db.scalar(QStringLiteral("select ste_stad from steden where ste_actief = 1 and ")
                        + m_db.dialect().ciLike(QStringLiteral("ste_stad"), QStringLiteral(":s"))
                        + QStringLiteral(" order by ste_stad"),
                    {{QStringLiteral(":s"), platform::likeStartsWith(*text)}});
    if (!city.isValid())
        return;
    m_filter = city.toString().trimmed();
    applyFilter();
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
    const platform::RecordModel *m = model();
    QStringList header;
    for (int c = 0; c < m->columnCount(); ++c)
        header << quote(m->headerData(c, Qt::Horizontal).toString());
    out += header.join(separator) + QLatin1Char('\n');
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < m->columnCount(); ++c)
            line << quote(m->index(r, c).data().toString());
        out += line.join(separator) + QLatin1Char('\n');
    }
    return out;
}

void TFStraten::ExportExcel() { exportToExcel(QStringLiteral("Exporteren"), QString(), QStringLiteral("Excel")); }

QVariantMap TFStraten::newRow() const
{
    QVariantMap row;
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        row.insert(it.key(), 0);
    for (auto it = flags.begin(); it != flags.end(); ++it)
        row.insert(it.key(), 0);
    row.insert(QStringLiteral("str_toelichting"),
               QStringLiteral("Handmatig aangemaakt op ") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    return row;
}

void TFStraten::afterInsert() { texts.value(QStringLiteral("str_straatnaam"))->setFocus(); }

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

std::optional<platform::StoreRefusal> TFStraten::checkRow(QVariantMap &row)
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
    row.insert(QStringLiteral("str_lettercombinatie"), row.value(QStringLiteral("str_lettercombinatie")).toString().toUpper());
    return std::nullopt;
}

} // namespace intake
