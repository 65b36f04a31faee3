#pragma once

#include "labels.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace fleet {

// Where labels print: the system's printers (CUPS) by name. Tests give their own names and
// set the printer up (a PDF file) behind the same calls.
struct LabelPrinting {
    std::function<QStringList()> names;
    std::function<void(QPrinter &printer, const QString &name)> setup;
};
LabelPrinting setLabelPrinting(LabelPrinting printing);
QStringList labelPrinterNames();
// Prints the label `copies` times on the named printer at the label's page size.
bool printLabel(const LabelDocument &label, const QString &printer, int copies);

// The label that is open: it stays open between uses of the label dialog.
LabelDocument &openLabel();

// "Etiketten": fills the open label's fields and addresses and prints it on a label printer.
class TFDymoMain final : public QDialog {
    Q_OBJECT
public:
    TFDymoMain(const QString &labelFolder, QWidget *parent = nullptr);
    // False when no label printer is there (the form told so and closed).
    bool usable() const { return m_usable; }

    void ZoekPrinters();        // "Zoek DYMO printers"
    void buFieldsListClick();   // "Velden aanpassen"
    void buUpdateDataClick();   // "Dataveld aanpassen"
    void buUpdateAddressClick();
    void buOpenFileClick();
    void buSaveFileClick();
    bool AfdrukkenClick();

    QComboBox *PrintersDymo = nullptr;
    QSpinBox *AantalLabels = nullptr;
    QComboBox *cbFields = nullptr;
    QCheckBox *ckVarOnly = nullptr;
    QPlainTextEdit *meFieldText = nullptr;
    QPlainTextEdit *meAddressText = nullptr;
    QSpinBox *sdNAddress = nullptr;
    QRadioButton *rbGeen = nullptr, *rbBoven = nullptr, *rbOnder = nullptr;
    QPushButton *buFieldsList = nullptr, *buUpdateData = nullptr, *buUpdateAddress = nullptr;
    QPushButton *buOpenFile = nullptr, *buSaveFile = nullptr, *BtnAfdrukken = nullptr, *BtnSluit = nullptr;

private:
    QString m_folder;
    bool m_usable = true;
};

// "Afdrukken Brother etiketten": how many tape labels; 0 when cancelled.
class TFBrotherSelector final : public QDialog {
    Q_OBJECT
public:
    explicit TFBrotherSelector(QWidget *parent = nullptr);
    int Aantal = 0;
    QSpinBox *AantalEtiketten = nullptr;
    QPushButton *Snel[6] = {};
    QPushButton *BtnBevestigen = nullptr, *BtnAnnuleren = nullptr;
};

// The tape label's template: the program folder's own KavriZorvanBrother.lbx when there is one,
// else the one delivered with the program.
QString brotherLabelFile(const QString &programFolder);
// The tape label of `text`, `count` times, on the first Brother printer with the template above;
// the reason it was not printed otherwise (empty when printed).
QString printBrotherLabel(const QString &programFolder, const QString &text, int count);

} // namespace fleet

extern QPointer<fleet::TFDymoMain> FDymoMain;
extern QPointer<fleet::TFBrotherSelector> FBrotherSelector;
