#pragma once

// The cash panel of the trip-sheet screen: the odometer readings, what the driver handed in,
// his costs and the deposit of the current sheet, as stored, and stored again by "Opslaan".
#include "screencontext.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tripsheets {

struct SheetDetail;

class CashPanel final : public QWidget {
    Q_OBJECT
public:
    // `recompute` is the screen's "Herberekenen ritstaat", which the panel shows as a button.
    CashPanel(ScreenContext &screen, QAction *recompute, QWidget *parent = nullptr);

    // Shows the sheet's stored values exactly; nothing without a sheet.
    void showSheet(const SheetDetail *sheet);
    // The typed values; an empty field is 0. Refused (SheetRefused) for text that is no number.
    CashEntry typed() const;
    // "Opslaan": the fields changed since they were shown are stored and the sheet recomputed.
    void AfdrachtOpslaan();
    // "Annuleren": the stored values again.
    void Annuleren();
    // Counts notes and coins into the handed-in amount (or the costs).
    void Biljetten(bool costs);

    QLineEdit *KmAanvang, *KmEinde, *Afgedragen, *Kosten, *Afstort;
    QLineEdit *Totaal, *KilometersWagen, *Afstortdatum;
    QPushButton *BtnOpslaan, *BtnAnnuleren;

private:
    ScreenContext &m_screen;
    int m_lsnId = 0;
    CashEntry m_shown;
};

} // namespace tripsheets
