#pragma once

// The list of the invoice screen: the keys of the chosen headers are read in the list's order
// when it opens, the shown columns a page at a time as the list shows them, so a month of
// tens of thousands of invoices opens at once and scrolls to its end.
#include "invoicerules.h"

#include <platform/money.h>

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QVector>

namespace platform { class Db; }

namespace invoicing {

// One header as the list shows it.
struct InvoiceListRow {
    int opd_id = 0;
    int opd_factuur_mut = 0, opd_order_mut = 0;
    QString opd_factuur, opd_opdracht;   // as stored; empty where the column is
    QDateTime opd_factuurdatum;
    QString opd_naam, opd_bedrijf;
    Decimal opd_netto, opd_btw, opd_totaal;
    int opd_reiziger = 0;
    QString debiteur;   // the debtor's number in the company, empty when it has none
    int opd_afdruk = 0, opd_email = 0, opd_digitaal = 0;
    QString opd_betreft, opd_ref_klant;
};

class InvoiceListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColFactuurMut, ColOrderMut, ColFactuur, ColOpdracht, ColFactuurdatum, ColNaam, ColBedrijf, ColNetto, ColBtw,
        ColTotaal, ColDebiteur, ColAfdruk, ColEmail, ColDigitaal, ColBetreft, ColReferentie, ColumnCount
    };
    static constexpr int kPage = 128;

    InvoiceListModel(platform::Db &db, QObject *parent = nullptr);

    // Reads the keys of the headers of the state, in the list's order. Throws on a failed read;
    // the list is then empty.
    void open(const InvoiceListState &state);
    void close();
    // The icons of the columns "Afgedrukt", "Email" and "Digitaal".
    void setMarks(const QIcon &printed, const QIcon &mailed, const QIcon &digital);

    int key(int row) const { return row >= 0 && row < m_keys.size() ? m_keys.at(row) : 0; }
    int rowOfKey(int key) const;
    // The first row, in the list's order, whose header holds `value` in `column` (a column of
    // whole numbers); -1 when none.
    int firstRowWhere(const QString &column, const QVariant &value) const;
    // A row as shown; an empty row outside the list.
    InvoiceListRow row(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QVector<InvoiceListRow> &page(int number) const;

    platform::Db &m_db;
    int m_company = 0;
    QVector<int> m_keys;
    mutable QHash<int, int> m_rowOfKey;   // filled on the first look-up
    mutable QHash<int, QVector<InvoiceListRow>> m_pages;
    QIcon m_marks[3];
};

} // namespace invoicing
