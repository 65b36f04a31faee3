#include "invoicelistmodel.h"

#include <platform/db.h>

#include <QColor>
#include <QSqlQuery>

namespace invoicing {

namespace {

// The shown columns of a page's headers, with the debtor's number within the company.
QString pageStatement(int keys)
{
    QStringList params;
    for (int i = 0; i < keys; ++i)
        params << QStringLiteral(":k%1").arg(i);
    return QStringLiteral("select opd_id, opd_factuur_mut, opd_order_mut, opd_factuur, opd_opdracht, opd_factuurdatum,"
                          " opd_naam, opd_bedrijf, opd_netto, opd_btw, opd_totaal, opd_reiziger, rei_id, rei_kavri,"
                          " opd_afdruk, opd_email, opd_digitaal, opd_betreft, opd_ref_klant"
                          " from opdrachten left join reizigers on rei_id = opd_reiziger and rei_bdr_id = :company"
                          " where opd_id in (%1)")
        .arg(params.join(QLatin1String(", ")));
}

const QStringList kTitles{QStringLiteral("Factuur"),      QStringLiteral("Order"),       QStringLiteral("Factuurnummer"),
                          QStringLiteral("Ordernummer"),  QStringLiteral("Factuurdatum"), QStringLiteral("Klant"),
                          QStringLiteral("Bedrijfsnaam"), QStringLiteral("Netto"),       QStringLiteral("BTW"),
                          QStringLiteral("Totaal"),       QStringLiteral("Debiteur"),    QStringLiteral("Afgedrukt"),
                          QStringLiteral("Email"),        QStringLiteral("Digitaal"),    QStringLiteral("Betreft"),
                          QStringLiteral("Referentie klant")};

} // namespace

InvoiceListModel::InvoiceListModel(platform::Db &db, QObject *parent) : QAbstractTableModel(parent), m_db(db) {}

void InvoiceListModel::open(const InvoiceListState &state)
{
    beginResetModel();
    m_company = state.company;
    m_keys.clear();
    m_rowOfKey.clear();
    m_pages.clear();
    try {
        const InvoiceListQuery lq = invoiceListQuery(m_db.dialect(), state);
        QSqlQuery q = m_db.exec(QStringLiteral("select opd_id from opdrachten where ") + lq.condition + lq.order, lq.binds);
        while (q.next())
            m_keys.append(q.value(0).toInt());
    } catch (...) {
        m_keys.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void InvoiceListModel::close()
{
    beginResetModel();
    m_keys.clear();
    m_rowOfKey.clear();
    m_pages.clear();
    endResetModel();
}

void InvoiceListModel::setMarks(const QIcon &printed, const QIcon &mailed, const QIcon &digital)
{
    m_marks[0] = printed;
    m_marks[1] = mailed;
    m_marks[2] = digital;
}

int InvoiceListModel::rowOfKey(int key) const
{
    if (m_rowOfKey.isEmpty())
        for (int r = 0; r < m_keys.size(); ++r)
            m_rowOfKey.insert(m_keys.at(r), r);
    return m_rowOfKey.value(key, -1);
}

int InvoiceListModel::firstRowWhere(const QString &column, const QVariant &value) const
{
    if (m_keys.isEmpty())
        return -1;
    // The column is one of the screen's own names, never typed text.
    QSqlQuery q = m_db.exec(QStringLiteral("select opd_id from opdrachten where opd_bdr_id = :company and %1 = :value").arg(column),
                            {{QStringLiteral(":company"), m_company}, {QStringLiteral(":value"), value}});
    int first = -1;
    while (q.next()) {
        const int r = rowOfKey(q.value(0).toInt());
        if (r >= 0 && (first < 0 || r < first))
            first = r;
    }
    return first;
}

const QVector<InvoiceListRow> &InvoiceListModel::page(int number) const
{
    const auto found = m_pages.constFind(number);
    if (found != m_pages.constEnd())
        return *found;
    // A page always binds kPage keys (0 where the list ends), so one prepared statement serves
    // every page.
    QVariantMap binds{{QStringLiteral(":company"), m_company}};
    const int from = number * kPage;
    for (int i = 0; i < kPage; ++i)
        binds.insert(QStringLiteral(":k%1").arg(i), from + i < m_keys.size() ? m_keys.at(from + i) : 0);
    static const QString statement = pageStatement(kPage);
    QVector<InvoiceListRow> rows(std::min(kPage, int(m_keys.size()) - from));
    // The rows come in the database's order: each finds its place among the page's own keys,
    // not in a map of the whole list, which only a search needs.
    QHash<int, int> atOfKey;
    atOfKey.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        atOfKey.insert(m_keys.at(from + i), i);
    try {
        QSqlQuery q = m_db.exec(statement, binds);
        while (q.next()) {
            const int at = atOfKey.value(q.value(0).toInt(), -1);
            if (at < 0)
                continue;
            InvoiceListRow &r = rows[at];
            r.opd_id = q.value(0).toInt();
            r.opd_factuur_mut = q.value(1).toInt();
            r.opd_order_mut = q.value(2).toInt();
            r.opd_factuur = q.value(3).toString();
            r.opd_opdracht = q.value(4).toString();
            r.opd_factuurdatum = q.value(5).toDateTime();
            r.opd_naam = q.value(6).toString();
            r.opd_bedrijf = q.value(7).toString();
            r.opd_netto = Decimal::fromVariant(q.value(8));
            r.opd_btw = Decimal::fromVariant(q.value(9));
            r.opd_totaal = Decimal::fromVariant(q.value(10));
            r.opd_reiziger = q.value(11).toInt();
            r.debiteur = q.value(12).isNull() ? QString() : QString::number(q.value(13).toInt());
            r.opd_afdruk = q.value(14).toInt();
            r.opd_email = q.value(15).toInt();
            r.opd_digitaal = q.value(16).toInt();
            r.opd_betreft = q.value(17).toString();
            r.opd_ref_klant = q.value(18).toString();
        }
    } catch (...) {
        // A page that cannot be read shows empty rows; the next look reads it again.
        static const QVector<InvoiceListRow> none;
        return none;
    }
    return *m_pages.insert(number, rows);
}

InvoiceListRow InvoiceListModel::row(int index) const
{
    if (index < 0 || index >= m_keys.size())
        return {};
    const QVector<InvoiceListRow> &rows = page(index / kPage);
    const int at = index % kPage;
    return at < rows.size() ? rows.at(at) : InvoiceListRow{};
}

int InvoiceListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_keys.size()); }

int InvoiceListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant InvoiceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_keys.size())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        switch (column) {
        case ColFactuur: case ColOpdracht: case ColNetto: case ColBtw: case ColTotaal: case ColDebiteur:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    if (role != Qt::DisplayRole && role != Qt::BackgroundRole && role != Qt::DecorationRole)
        return {};
    const QVector<InvoiceListRow> &rows = page(index.row() / kPage);
    const int at = index.row() % kPage;
    if (at >= rows.size())
        return {};
    const InvoiceListRow &r = rows.at(at);
    if (r.opd_id == 0)
        return {};   // gone since the list was opened
    if (role == Qt::BackgroundRole) {
        if (column == ColFactuurMut)
            return QColor(r.opd_factuur_mut == 0 ? Qt::blue : Qt::green);
        if (column == ColOrderMut)
            return QColor(r.opd_order_mut == 0 ? Qt::blue : Qt::green);
        return {};
    }
    if (role == Qt::DecorationRole) {
        const int marked = column == ColAfdruk ? r.opd_afdruk : column == ColEmail ? r.opd_email
                           : column == ColDigitaal ? r.opd_digitaal : 0;
        return marked == 1 ? QVariant(m_marks[column - ColAfdruk]) : QVariant();
    }
    switch (column) {
    case ColFactuurMut: return QString::number(r.opd_factuur_mut);
    case ColOrderMut: return QString::number(r.opd_order_mut);
    case ColFactuur: return r.opd_factuur;
    case ColOpdracht: return r.opd_opdracht;
    case ColFactuurdatum: return r.opd_factuurdatum.toString(QStringLiteral("dd-MM-yyyy"));
    case ColNaam: return r.opd_naam;
    case ColBedrijf: return r.opd_bedrijf;
    case ColNetto: return platform::shownAmount(r.opd_netto);
    case ColBtw: return platform::shownAmount(r.opd_btw);
    case ColTotaal: return platform::shownAmount(r.opd_totaal);
    case ColDebiteur: return r.debiteur;
    case ColBetreft: return r.opd_betreft;
    case ColReferentie: return r.opd_ref_klant;
    default: return QString();
    }
}

QVariant InvoiceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kTitles.size())
        return kTitles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace invoicing
