#pragma once

#include "csvexport.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

namespace platform { class Db; }

namespace invoicing {

// "Exporteren journaalposten in CSV formaat": the journal of a period as one delimited file in
// one of three standard models. Its settings (all but the period) live in ZRExportCSV.xml in
// the program folder.
class TFExporterenCSVJournaalposten final : public QDialog {
    Q_OBJECT
public:
    TFExporterenCSVJournaalposten(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);

    // "&Exporteren": asks, lets the user name the file, writes it and, when "Definitief
    // exporteren" is checked, makes the exported rows final; the dialog closes in every case.
    // The file written, empty when none was.
    QString Exporteren();

    // The settings as the dialog shows them.
    exports::CsvOptions options() const;

    QDateEdit *DatumVanaf = nullptr, *DatumTM = nullptr;
    QLineEdit *edit_separator = nullptr, *edit_dateformat = nullptr;
    QCheckBox *TABGebruiken = nullptr, *cbDefinitief = nullptr, *Kolomnamen = nullptr;
    QButtonGroup *Opties = nullptr;   // model 1, 2, 3 as 0, 1, 2
    QPlainTextEdit *Uitzonderingen = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    QString settingsPath() const;
    void readSettings();
    QString writeSettings() const;

    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
};

} // namespace invoicing

extern QPointer<invoicing::TFExporterenCSVJournaalposten> FExporterenCSVJournaalposten;
