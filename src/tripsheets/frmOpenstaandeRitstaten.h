#pragma once

#include "sheetstore.h"

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace platform { class Db; }

namespace tripsheets {

class SheetGrid;

// A list of sheets to pick one from: "Selecteer ritstaat" (or a double click) picks the
// selected row; closing otherwise picks none.
class SheetPicker : public QDialog {
    Q_OBJECT
public:
    SheetPicker(const QString &caption, const QList<SheetListRow> &rows, const QString &cancelText,
                QWidget *parent = nullptr);

    // The picked sheet; nothing until one was picked.
    const SheetListRow *picked() const { return m_picked >= 0 ? &m_rows[m_picked] : nullptr; }
    void SelecteerClick();
    // Moves to the first row whose field holds the text (the prompt service asks it).
    void search(const QString &caption, const QString &prompt, const std::function<QString(const SheetListRow &)> &field);

    SheetGrid *Ritstaten = nullptr;
    QPushButton *BtnSelecteer = nullptr;

protected:
    QList<SheetListRow> m_rows;
    int m_picked = -1;
};

// "Selecteer openstaande ritstaat": picks any running or ended sheet of the company.
class TFOpenstaandeRitstaten final : public SheetPicker {
    Q_OBJECT
public:
    TFOpenstaandeRitstaten(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFOpenstaandeRitstaten() override;
};

// "Overzicht beschikbare ritstaten": picks an ended crediting sheet of an insurer's number.
class TFBeschikbareVektisRitstaten final : public SheetPicker {
    Q_OBJECT
public:
    TFBeschikbareVektisRitstaten(platform::Db &db, int company, int uzovi, QWidget *parent = nullptr);
    ~TFBeschikbareVektisRitstaten() override;
};

extern QPointer<TFOpenstaandeRitstaten> FOpenstaandeRitstaten;
extern QPointer<TFBeschikbareVektisRitstaten> FBeschikbareVektisRitstaten;

} // namespace tripsheets
