#pragma once

#include "screen/sheetscreen.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QTableWidget;

namespace platform { class Db; }

namespace tripsheets {

// "Overzicht kasafdrachten": the sheets of the screen's selection with what each driver
// handed in and spent; a changed amount is stored and the sheet recomputed at once.
class TFKasafdracht final : public QDialog {
    Q_OBJECT
public:
    TFKasafdracht(platform::Db &db, int company, const ScreenSelection &selection, QWidget *parent = nullptr);
    void Openen();
    // Stores the row's handed-in amount and costs as typed.
    bool postRow(int row);
    QTableWidget *DBGrid1 = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    ScreenSelection m_selection;
    QList<ScreenSheet> m_rows;
    bool m_loading = false;
};

// "Overzicht biljetten en munten": counts notes and coins into a total; "Sluiten" leaves 0.
class TFBiljetten final : public QDialog {
    Q_OBJECT
public:
    explicit TFBiljetten(QWidget *parent = nullptr);
    platform::Decimal Totaal;
    QLineEdit *A[11] = {};
    QLineEdit *R[11] = {};
    QLineEdit *TotaalEdit = nullptr;
    void recount();
};

} // namespace tripsheets
