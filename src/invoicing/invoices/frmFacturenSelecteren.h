#pragma once

// "Facturen selecteren": the modal list in which the office marks the invoices or orders a run
// of the invoice screen processes (a series made final, printed or mailed). The caller decides
// which rows are offered and what the buttons say; the list loads them once, marks them and
// tells which way of processing was chosen.
#include <platform/money.h>

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class QProgressBar;
class QPushButton;
class QTableWidget;

namespace invoicing {

// One offered row (the in-memory table).
struct SelectionRow {
    int opd_id = 0, opd_opdracht = 0, opd_factuur = 0, opd_reiziger = 0;
    QString opd_naam, opd_bedrijf;
    QDateTime opd_factuurdatum, opd_vervaldatum, opd_datum;
    platform::Decimal opd_totaal;
    bool opd_actief = false;   // marked for processing
};

class TFFacturenSelecteren final : public QDialog {
    Q_OBJECT
public:
    // `source` reads the rows of the screen's list as it stands when loading; `offered` is the
    // caller's filter on them.
    TFFacturenSelecteren(std::function<QList<QVariantMap>()> source, std::function<bool(const QVariantMap &)> offered,
                         QWidget *parent = nullptr);

    // "Toon ...": loads the offered rows, none marked; once per showing.
    void Laden();
    void AllesSelecteren();
    void SelectieUitschakelen();
    void toggle(int row);   // a double click
    bool loaded() const { return m_loaded; }

    // The chosen way: 1 the process button, 2 "Selectie verzenden per email", 0 closed.
    bool Verwerken = false;
    int VerwerkenMethode = 0;
    const QList<SelectionRow> &rows() const { return m_rows; }
    QList<SelectionRow> marked() const;
    // Advances the progress bar one row of a run.
    void step();
    void resetProgress();

    QPushButton *BtnZoomIn = nullptr, *BtnOK = nullptr, *BtnCancel = nullptr, *BtnFinish = nullptr,
                *BtnSendEMail = nullptr, *BtnSluit = nullptr;
    QTableWidget *Lijst = nullptr;
    QProgressBar *Voortgang = nullptr;

    void reject() override;

private:
    void enableButtons();
    void showRow(int row);
    void finish(int method);

    std::function<QList<QVariantMap>()> m_source;
    std::function<bool(const QVariantMap &)> m_offered;
    QList<SelectionRow> m_rows;
    bool m_loaded = false;
};

} // namespace invoicing

extern QPointer<invoicing::TFFacturenSelecteren> FFacturenSelecteren;
