#pragma once

#include "sheetextras.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace platform { class Db; }

namespace tripsheets {

class SheetGrid;

// "Onderhoud extra activiteiten": the extra activities of one sheet; no changes once the
// sheet's time registration is closed (`Status` 0).
class TFExtraActiviteiten final : public QDialog {
    Q_OBJECT
public:
    TFExtraActiviteiten(platform::Db &db, int company, int ritstaat, int status, const QDateTime &datum,
                        QWidget *parent = nullptr);
    ~TFExtraActiviteiten() override;

    void Openen();
    void Nieuw();
    bool Opslaan();
    void Verwijderen();
    // The activity chosen: its text and norm minutes, and the end after them.
    void chooseActivity(int index);

    SheetGrid *Grid = nullptr;
    QDateTimeEdit *Aanvang = nullptr, *Einde = nullptr;
    QComboBox *Activiteit = nullptr;
    QLineEdit *Omschrijving = nullptr;
    QSpinBox *Minuten = nullptr;
    QPushButton *BtnRecycle = nullptr;

private:
    void showRow();
    void followEnd();
    platform::Db &m_db;
    int m_company, m_ritstaat, m_status;
    QDateTime m_datum;
    int m_current = 0;   // lea_id being edited, 0 for a new one
    QList<ActivityChoice> m_choices;
    QList<SheetActivity> m_rows;
};

// "Ritstaat toelichtingen": the office's and the driver's remarks of a sheet.
class TFRitstaatToelichtingen final : public QDialog {
    Q_OBJECT
public:
    TFRitstaatToelichtingen(platform::Db &db, int company, int ritstaatnummer, QWidget *parent = nullptr);
    bool OpslaanEnSluiten();
    QPlainTextEdit *Administratie = nullptr, *Online = nullptr;

private:
    void showRemarks();

    platform::Db &m_db;
    int m_company, m_ritstaat;
    SheetRemarks m_read;   // the remarks as they were read
};

// "Overzicht transacties per ritstaat": the sheet's audit trail, newest first.
class TFTransactiesPerRitstaat final : public QDialog {
    Q_OBJECT
public:
    TFTransactiesPerRitstaat(platform::Db &db, int company, int ritstaat, QWidget *parent = nullptr);
    SheetGrid *Grid = nullptr;
};

extern QPointer<TFExtraActiviteiten> FExtraActiviteiten;

} // namespace tripsheets
