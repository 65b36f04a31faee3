#include "frmDymoMain.h"

#include <platform/prompts.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

static void initLabels() { Q_INIT_RESOURCE(fleetlabels); }

QPointer<fleet::TFDymoMain> FDymoMain;
QPointer<fleet::TFBrotherSelector> FBrotherSelector;

namespace fleet {

namespace {

LabelPrinting &printingSlot()
{
    static LabelPrinting printing;
    return printing;
}

const QString kLabelFilters = QStringLiteral("LabelWriter bestanden (*.LWL);;LabelWriter bestanden (*.label);;Alle bestanden (*.*)");

} // namespace

LabelPrinting setLabelPrinting(LabelPrinting printing)
{
    LabelPrinting previous = std::move(printingSlot());
    printingSlot() = std::move(printing);
    return previous;
}

QStringList labelPrinterNames()
{
    return printingSlot().names ? printingSlot().names() : QPrinterInfo::availablePrinterNames();
}

bool printLabel(const LabelDocument &label, const QString &name, int copies)
{
    QPrinter printer(QPrinter::HighResolution);
    if (printingSlot().setup)
        printingSlot().setup(printer, name);
    else
        printer.setPrinterName(name);
    printer.setPageSize(QPageSize(label.size, QPageSize::Millimeter, QStringLiteral("Label"), QPageSize::ExactMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&printer))
        return false;
    for (int i = 0; i < copies; ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        paintLabel(p, label, printer.pageRect(QPrinter::DevicePixel));
    }
    return p.end();
}

LabelDocument &openLabel()
{
    static LabelDocument label = defaultAddressLabel();
    return label;
}

TFDymoMain::TFDymoMain(const QString &labelFolder, QWidget *parent) : QDialog(parent), m_folder(labelFolder)
{
    setObjectName(QStringLiteral("FDymoMain"));
    setWindowTitle(QStringLiteral("Taxi Zorvan voor Dymo"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    PrintersDymo = new QComboBox(this);
    top->addRow(QStringLiteral("Printer"), PrintersDymo);
    AantalLabels = new QSpinBox(this);
    AantalLabels->setRange(1, 99);
    AantalLabels->setValue(1);
    top->addRow(QStringLiteral("Aantal af te drukken labels"), AantalLabels);
    layout->addLayout(top);

    auto *fields = new QGroupBox(QStringLiteral("Label velden"), this);
    auto *ff = new QVBoxLayout(fields);
    auto *fieldRow = new QHBoxLayout;
    cbFields = new QComboBox(fields);
    ckVarOnly = new QCheckBox(QStringLiteral("Enkel variabel"), fields);
    ckVarOnly->setChecked(true);
    fieldRow->addWidget(cbFields, 1);
    fieldRow->addWidget(ckVarOnly);
    ff->addLayout(fieldRow);
    meFieldText = new QPlainTextEdit(fields);
    ff->addWidget(meFieldText);
    auto *fieldButtons = new QHBoxLayout;
    buFieldsList = new QPushButton(QStringLiteral("Velden aanpassen"), fields);
    buUpdateData = new QPushButton(QStringLiteral("Dataveld aanpassen"), fields);
    buOpenFile = new QPushButton(QStringLiteral("Open label bestand"), fields);
    buSaveFile = new QPushButton(QStringLiteral("Bewaar label bestand"), fields);
    for (QPushButton *b : {buFieldsList, buUpdateData, buOpenFile, buSaveFile})
        fieldButtons->addWidget(b);
    ff->addLayout(fieldButtons);
    layout->addWidget(fields);

    auto *addresses = new QGroupBox(QStringLiteral("Adres velden"), this);
    auto *af = new QVBoxLayout(addresses);
    meAddressText = new QPlainTextEdit(addresses);
    af->addWidget(meAddressText);
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(QStringLiteral("Aantal:"), addresses));
    sdNAddress = new QSpinBox(addresses);
    sdNAddress->setRange(0, 10);
    sdNAddress->setValue(1);
    addressRow->addWidget(sdNAddress);
    auto *barcode = new QGroupBox(QStringLiteral("Barcode locatie"), addresses);
    auto *bl = new QHBoxLayout(barcode);
    rbGeen = new QRadioButton(QStringLiteral("Geen"), barcode);
    rbBoven = new QRadioButton(QStringLiteral("Boven adres"), barcode);
    rbOnder = new QRadioButton(QStringLiteral("Onder adres"), barcode);
    rbGeen->setChecked(true);
    for (QRadioButton *r : {rbGeen, rbBoven, rbOnder})
        bl->addWidget(r);
    addressRow->addWidget(barcode, 1);
    buUpdateAddress = new QPushButton(QStringLiteral("Adres aanpassen"), addresses);
    addressRow->addWidget(buUpdateAddress);
    af->addLayout(addressRow);
    layout->addWidget(addresses);

    auto *buttons = new QHBoxLayout;
    BtnAfdrukken = new QPushButton(QStringLiteral("&Afdrukken"), this);
    BtnAfdrukken->setToolTip(QStringLiteral("Afdrukken van het etiket"));
    BtnSluit = new QPushButton(QStringLiteral("&Sluit"), this);
    buttons->addStretch();
    buttons->addWidget(BtnAfdrukken);
    buttons->addWidget(BtnSluit);
    layout->addLayout(buttons);

    connect(buFieldsList, &QPushButton::clicked, this, &TFDymoMain::buFieldsListClick);
    connect(buUpdateData, &QPushButton::clicked, this, &TFDymoMain::buUpdateDataClick);
    connect(buUpdateAddress, &QPushButton::clicked, this, &TFDymoMain::buUpdateAddressClick);
    connect(buOpenFile, &QPushButton::clicked, this, &TFDymoMain::buOpenFileClick);
    connect(buSaveFile, &QPushButton::clicked, this, &TFDymoMain::buSaveFileClick);
    connect(BtnAfdrukken, &QPushButton::clicked, this, [this] { AfdrukkenClick(); });
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::accept);
    connect(cbFields, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        if (!name.isEmpty())
            meFieldText->setPlainText(openLabel().GetText(name));
    });

    ZoekPrinters();
    if (PrintersDymo->count() == 0) {
        m_usable = false;
        platform::showMessage(this, {platform::MessageKind::Error, QString(), kNoLabelPrinter, platform::Button::Ok,
                                     platform::Button::Ok});
    }
}

void TFDymoMain::ZoekPrinters()
{
    PrintersDymo->clear();
    PrintersDymo->addItems(labelPrinterNames().join(QLatin1Char('|')).split(QLatin1Char('|'), Qt::SkipEmptyParts));
}

void TFDymoMain::buFieldsListClick()
{
    cbFields->clear();
    const QStringList names = splitObjectNames(openLabel().GetObjectNames(ckVarOnly->isChecked()));
    cbFields->addItems(names);
    if (!names.isEmpty()) {
        cbFields->setCurrentIndex(0);
        meFieldText->setPlainText(openLabel().GetText(names.constFirst()));
    }
    const int addresses = openLabel().AddressFieldCount();
    if (addresses == 0) {
        sdNAddress->setMinimum(0);
        sdNAddress->setValue(0);
    } else {
        sdNAddress->setValue(1);
    }
    sdNAddress->setEnabled(addresses > 1);
    if (addresses > 1)
        sdNAddress->setRange(1, addresses);
}

void TFDymoMain::buUpdateDataClick()
{
    if (cbFields->currentText().isEmpty())
        return;
    openLabel().SetField(cbFields->currentText(), meFieldText->toPlainText());
}

void TFDymoMain::buUpdateAddressClick()
{
    const int count = openLabel().AddressFieldCount();
    if (count == 0) {
        platform::information(this, kNoAddressField, QString());
        return;
    }
    const int n = sdNAddress->value();
    if (n < 1 || n > count) {
        platform::information(this, QString(kMaxAddresses).replace(QLatin1String("%s"), QString::number(count)), QString());
        return;
    }
    openLabel().SetAddress(n, meAddressText->toPlainText());
    openLabel().PostNet(n, rbBoven->isChecked() ? QStringLiteral("Top")
                           : rbOnder->isChecked() ? QStringLiteral("Bottom")
                                                  : QStringLiteral("None"));
}

void TFDymoMain::buOpenFileClick()
{
    const QString file = platform::askOpenFile(this, QStringLiteral("Open label"), m_folder, kLabelFilters);
    if (file.isEmpty())
        return;
    QString error;
    if (const std::optional<LabelDocument> label = readLabelFile(file, &error))
        openLabel() = *label;
    else
        platform::warning(this, QStringLiteral("Kan het bestand niet openen, fout: ") + error, QStringLiteral("Foutmelding"));
}

void TFDymoMain::buSaveFileClick()
{
    QString file = platform::askSaveFile(this, QStringLiteral("Bewaar label"), m_folder,
                                         QStringLiteral("LabelWriter bestanden (*.LWL);;LabelWriter bestanden (*.LABEL);;Alle bestanden (*.*)"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".lwl");
    if (const QString failure = writeLabelFile(openLabel(), file); !failure.isEmpty())
        platform::warning(this, failure, QStringLiteral("Foutmelding"));
}

bool TFDymoMain::AfdrukkenClick()
{
    if (PrintersDymo->count() == 0)
        return false;
    if (PrintersDymo->currentIndex() < 0)
        PrintersDymo->setCurrentIndex(0);
    if (!printLabel(openLabel(), PrintersDymo->currentText(), AantalLabels->value())) {
        platform::warning(this, QStringLiteral("Het etiket kon niet worden afgedrukt op ") + PrintersDymo->currentText(),
                          QStringLiteral("Foutmelding"));
        return false;
    }
    return true;
}

TFBrotherSelector::TFBrotherSelector(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FBrotherSelector"));
    setWindowTitle(QStringLiteral("Afdrukken Brother etiketten"));
    auto *layout = new QVBoxLayout(this);
    auto *quick = new QHBoxLayout;
    for (int k = 1; k <= 6; ++k) {
        Snel[k - 1] = new QPushButton(QString::number(k), this);
        connect(Snel[k - 1], &QPushButton::clicked, this, [this, k] {
            Aantal = k;
            accept();
        });
        quick->addWidget(Snel[k - 1]);
    }
    layout->addLayout(quick);
    auto *form = new QFormLayout;
    AantalEtiketten = new QSpinBox(this);
    AantalEtiketten->setRange(0, 9999);
    AantalEtiketten->setValue(1);
    form->addRow(QStringLiteral("Aantal etiketten"), AantalEtiketten);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    BtnBevestigen = new QPushButton(QStringLiteral("Bevestigen"), this);
    connect(BtnBevestigen, &QPushButton::clicked, this, [this] {
        Aantal = AantalEtiketten->value();
        accept();
    });
    BtnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    connect(BtnAnnuleren, &QPushButton::clicked, this, [this] {
        Aantal = 0;
        reject();
    });
    buttons->addWidget(BtnBevestigen);
    buttons->addWidget(BtnAnnuleren);
    layout->addLayout(buttons);
}

QString brotherLabelFile(const QString &programFolder)
{
    static const bool resources = (initLabels(), true);
    Q_UNUSED(resources);
    const QString own = QDir(programFolder).filePath(QStringLiteral("KavriZorvanBrother.lbx"));
    return QFileInfo::exists(own) ? own : QStringLiteral(":/labels/KavriZorvanBrother.lbx");
}

QString printBrotherLabel(const QString &programFolder, const QString &text, int count)
{
    QString printer;
    for (const QString &name : labelPrinterNames())
        if (name.contains(QLatin1String("Brother"), Qt::CaseInsensitive)) {
            printer = name;
            break;
        }
    if (printer.isEmpty())
        return kNoBrotherPrinter;
    std::optional<LabelDocument> label = readLabelFile(brotherLabelFile(programFolder));
    if (!label || label->objects.isEmpty())
        return kNoBrotherLabel;
    // The template's first text object takes the label's text.
    label->objects[0].text = text;
    if (!printLabel(*label, printer, count))
        return QStringLiteral("Het etiket kon niet worden afgedrukt op ") + printer;
    return {};
}

} // namespace fleet
