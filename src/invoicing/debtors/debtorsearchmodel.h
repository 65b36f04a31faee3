#pragma once

// The result list of the debtor search: the company's debtors by name, read a page at a time as
// the list shows them, so a company with a hundred thousand debtors opens at once.
#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

namespace platform { class Db; }

namespace invoicing {

// One debtor as the search shows it.
struct DebtorSearchRow {
    int rei_id = 0;
    QString naam;          // rei_naam
    QString adres;         // the home address text, cut to 50
    int nummer = 0;        // rei_kavri
    QString bsn;
    QString rei_zoeknaam, rei_voornaam, adr_telefoon;
    QDateTime rei_gebdatum;
    int rei_primair = 0, rei_betalende = 0;
};

class DebtorSearchModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    DebtorSearchModel(platform::Db &db, int company, QObject *parent = nullptr);

    // The company's active debtors by name.
    void openStandard();
    // Every debtor of the company, active or not, whose name or company name holds the text
    // (compared without regard to case; % and _ match themselves), by name.
    void openWildcard(const QString &text);
    void close();

    // The first row whose name begins with the text (without regard to case); -1 when none.
    int locate(const QString &text);
    // A row of the list; an empty row outside it.
    DebtorSearchRow row(int index);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static constexpr int kPage = 100;
    // Every so many rows of the list the list notes its key when it opens (see Anchor).
    static constexpr int kStride = 256;

private:
    // A row of the list by its key in the list's order (the name as the database lowers it, and
    // the debtor): a page or a typed name is looked for from the nearest such row before it, so
    // the database walks at most kStride rows of the name index to find it, wherever it stands.
    struct Anchor {
        int row = 0;
        QString name;
        int rei_id = 0;
    };

    void open(const QString &condition, const QVariantMap &binds);
    const QVector<DebtorSearchRow> &page(int number) const;
    // The condition of the rows from the anchor on, with its values in `binds`.
    QString fromAnchor(const Anchor &anchor, QVariantMap &binds) const;

    platform::Db &m_db;
    int m_company;
    QString m_condition;   // beside the company
    QVariantMap m_binds;
    int m_count = 0;
    QVector<Anchor> m_anchors;   // rows 0, kStride, 2 * kStride, ...
    QString m_anchorsBefore;     // counts the anchors whose names come before :text
    QVariantMap m_anchorBinds;
    mutable QHash<int, QVector<DebtorSearchRow>> m_pages;
};

// The paying body shown beside the current result: search name, number and company name.
struct DebtorSearchPayer {
    QString rei_zoeknaam, rei_bedrijfsnaam;
    int rei_kavri = 0;
};
std::optional<DebtorSearchPayer> searchPayer(platform::Db &db, int company, int reiBetalende);

// The trigram index that lets the search on a part of a name skip the debtors that do not hold
// it: pg_trgm's indexes on PostgreSQL (when the extension may be created), a full-text table
// kept by triggers on SQLite. Without it the search finds the same debtors, only slower.
void ensureDebtorNameIndex(platform::Db &db);

} // namespace invoicing
