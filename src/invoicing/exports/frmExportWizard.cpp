#include "frmExportWizard.h"

#include <platform/exportfile.h>
#include <platform/prompts.h>

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace invoicing {

namespace {

QString t(const char *text) { return QString::fromUtf8(text); }

const QString kCaption = QStringLiteral("Kavri Zorvan Exporteren");
const QChar kSeparators[] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t'), QLatin1Char('|')};

// The rows printed as a table on A4 pages, as PDF bytes.
QByteArray pdfBytes(const QString &html)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setCreator(kCaption);
        QTextDocument document;
        document.setHtml(html);
        document.print(&writer);
    }
    return buffer.data();
}

} // namespace

TFExportWizard::TFExportWizard(const QStringList &columns, const QList<QVariantList> &rows, const QString &file,
                               QWidget *parent)
    : QDialog(parent), m_columns(columns), m_rows(rows), m_chosen(file)
{
    setObjectName(t("FExportWizard"));
    setWindowTitle(kCaption);
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;

    auto *formats = new QGroupBox(t("Formaat"), this);
    auto *formatsLayout = new QVBoxLayout(formats);
    Formaten = new QTreeWidget(formats);
    Formaten->setHeaderHidden(true);
    QTreeWidgetItem *group = nullptr;
    for (const exports::TemplateFormatInfo &info : exports::templateFormats()) {
        if (!group || group->text(0) != info.group) {
            group = new QTreeWidgetItem(Formaten, {info.group});
            group->setFlags(Qt::ItemIsEnabled);
            group->setExpanded(true);
        }
        auto *item = new QTreeWidgetItem(group, {info.name});
        item->setData(0, Qt::UserRole, int(info.format));
    }
    formatsLayout->addWidget(Formaten);
    lists->addWidget(formats);

    auto *chosen = new QGroupBox(t("Kolommen"), this);
    auto *chosenLayout = new QVBoxLayout(chosen);
    Kolommen = new QListWidget(chosen);
    for (const QString &c : columns) {
        auto *item = new QListWidgetItem(c, Kolommen);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    chosenLayout->addWidget(Kolommen);
    lists->addWidget(chosen);
    layout->addLayout(lists, 1);

    auto *text = new QGroupBox(t("Opties"), this);
    auto *form = new QFormLayout(text);
    Scheidingsteken = new QComboBox(text);
    Scheidingsteken->addItems({t("Puntkomma (;)"), t("Komma (,)"), t("Tab"), t("Verticale streep (|)")});
    form->addRow(t("Scheidingsteken"), Scheidingsteken);
    VasteBreedte = new QCheckBox(t("Vaste kolombreedte (geen scheidingsteken)"), text);
    form->addRow(QString(), VasteBreedte);
    Aanhalingstekens = new QCheckBox(t("Alle waarden tussen aanhalingstekens"), text);
    form->addRow(QString(), Aanhalingstekens);
    Kolomnamen = new QCheckBox(t("Kolomnamen als eerste regel"), text);
    form->addRow(QString(), Kolomnamen);
    Bestand = new QLineEdit(QDir::toNativeSeparators(file), text);
    form->addRow(t("Bestand"), Bestand);
    layout->addWidget(text);

    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(t("Exporteren"), this);
    auto *cancel = new QPushButton(t("Annuleren"), this);
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(Formaten, &QTreeWidget::currentItemChanged, this, [this] { formatChanged(); });
    connect(VasteBreedte, &QCheckBox::toggled, this, [this] { formatChanged(); });
    connect(run, &QPushButton::clicked, this, [this] {
        if (Uitvoeren())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    selectFormat(exports::TemplateFormat::Text);
}

exports::TemplateFormat TFExportWizard::format() const
{
    const QTreeWidgetItem *item = Formaten->currentItem();
    if (!item || !item->data(0, Qt::UserRole).isValid())
        return exports::TemplateFormat::Text;
    return exports::TemplateFormat(item->data(0, Qt::UserRole).toInt());
}

void TFExportWizard::selectFormat(exports::TemplateFormat format)
{
    for (int g = 0; g < Formaten->topLevelItemCount(); ++g)
        for (int i = 0; i < Formaten->topLevelItem(g)->childCount(); ++i) {
            QTreeWidgetItem *item = Formaten->topLevelItem(g)->child(i);
            if (item->data(0, Qt::UserRole).toInt() == int(format))
                Formaten->setCurrentItem(item);
        }
    formatChanged();
}

QList<int> TFExportWizard::chosenColumns() const
{
    QList<int> out;
    for (int i = 0; i < Kolommen->count(); ++i)
        if (Kolommen->item(i)->checkState() == Qt::Checked)
            out << i;
    return out;
}

exports::TemplateOptions TFExportWizard::options() const
{
    exports::TemplateOptions o;
    o.titleLine = Kolomnamen->isChecked();
    o.separator = kSeparators[std::clamp(Scheidingsteken->currentIndex(), 0, 3)];
    o.quoteAll = Aanhalingstekens->isChecked();
    o.fixedWidth = VasteBreedte->isChecked();
    if (format() != exports::TemplateFormat::Text) {
        o.fixedWidth = o.quoteAll = false;
        o.separator = QLatin1Char('\t');   // the clipboard pastes into cells by tabs
    }
    return o;
}

// Only the text format has a separator, quotes and a fixed width; self-describing formats
// always name their columns.
void TFExportWizard::formatChanged()
{
    const exports::TemplateFormat f = format();
    const bool text = f == exports::TemplateFormat::Text;
    Scheidingsteken->setEnabled(text && !VasteBreedte->isChecked());
    VasteBreedte->setEnabled(text);
    Aanhalingstekens->setEnabled(text && !VasteBreedte->isChecked());
    Kolomnamen->setEnabled(f != exports::TemplateFormat::Xml && f != exports::TemplateFormat::Sql
                           && f != exports::TemplateFormat::Ldif && f != exports::TemplateFormat::Dbase
                           && f != exports::TemplateFormat::Excel);
    Bestand->setEnabled(f != exports::TemplateFormat::Clipboard);
}

QString TFExportWizard::write(const QString &path, const QStringList &columns, const QList<QVariantList> &rows)
{
    const exports::TemplateOptions o = options();
    switch (format()) {
    case exports::TemplateFormat::Clipboard:
        QGuiApplication::clipboard()->setText(exports::templateTextLines(columns, rows, o).join(t("\r\n")) + t("\r\n"));
        return {};
    case exports::TemplateFormat::Pdf:
        return platform::writeFileAtomically(
            path, pdfBytes(exports::templateHtml(columns, rows, o, QFileInfo(path).completeBaseName())));
    default:
        return exports::writeTemplateExport(path, format(), columns, rows, o);
    }
}

bool TFExportWizard::Uitvoeren()
{
    const QList<int> chosen = chosenColumns();
    if (chosen.isEmpty()) {
        platform::warning(this, t("Kies ten minste één kolom om te exporteren."), kCaption);
        return false;
    }
    const exports::TemplateFormatInfo &info = exports::templateFormatInfo(format());
    const bool toFile = info.format != exports::TemplateFormat::Clipboard;
    QString path = QDir::fromNativeSeparators(Bestand->text().trimmed());
    if (toFile && path.isEmpty()) {
        platform::warning(this, t("Geef het bestand op waarin de gegevens komen."), kCaption);
        return false;
    }
    if (toFile && QFileInfo(path).suffix().isEmpty())
        path += info.suffix;
    if (!platform::askYesNo(this, t("Wilt u het exporteren starten?"), kCaption, true))
        return false;
    if (toFile && QFileInfo::exists(path) && QFileInfo(path).absoluteFilePath() != QFileInfo(m_chosen).absoluteFilePath()
        && !platform::askYesNo(this, t("Het bestand %1 bestaat al. Wilt u het vervangen?").arg(QDir::toNativeSeparators(path)),
                               kCaption))
        return false;

    QStringList columns;
    for (const int c : chosen)
        columns << m_columns.at(c);
    QList<QVariantList> rows;
    rows.reserve(m_rows.size());
    for (const QVariantList &row : m_rows) {
        QVariantList values;
        values.reserve(chosen.size());
        for (const int c : chosen)
            values << row.value(c);
        rows << values;
    }
    const QString failure = write(path, columns, rows);
    if (!failure.isEmpty()) {
        platform::error(this, failure, kCaption);
        return false;
    }
    m_written = toFile ? path : QString();
    return true;
}

} // namespace invoicing
