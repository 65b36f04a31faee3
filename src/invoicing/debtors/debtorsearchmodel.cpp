#include "debtorsearchmodel.h"

#include "debtorrules.h"

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/dberror.h>
#include <platform/log.h>
#include <platform/textsearch.h>

#include <QSqlQuery>

namespace invoicing {

namespace {

using literals::s;

const QString kOrder = s(" order by lower(rei_naam), rei_id");

} // namespace

DebtorSearchModel::DebtorSearchModel(platform::Db &db, int company, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_company(company)
{
}

void DebtorSearchModel::openStandard() { open(s("rei_actief = 1"), {}); }

void DebtorSearchModel::openWildcard(const QString &text)
{
    const QString pattern = platform::likeContains(text);
    const platform::Dialect &d = m_db.dialect();
    QString condition = s("(%1 or %2)").arg(d.ciLike(s("rei_naam"), s(":name")),
                                             d.ciLike(s("coalesce(rei_bedrijfsnaam, '')"), s(":company")));
    QVariantMap binds{{s(":name"), pattern}, {s(":company"), pattern}};
    // On SQLite the full-text table narrows the rows down first; PostgreSQL finds its trigram
    // indexes on the compared expressions by itself.
    const QString narrowing = platform::trigramQuery(text);
    if (m_db.engine() == platform::Engine::SQLite && !narrowing.isEmpty() && m_db.tableExists(s("reizigers_zoek"))) {
        condition += s(" and rei_id in (select rowid from reizigers_zoek where reizigers_zoek match :narrowing)");
        binds.insert(s(":narrowing"), narrowing);
    }
    open(condition, binds);
}

void DebtorSearchModel::close()
{
    beginResetModel();
    m_count = 0;
    m_pages.clear();
    m_anchors.clear();
    m_condition.clear();
    endResetModel();
}

QString DebtorSearchModel::fromAnchor(const Anchor &anchor, QVariantMap &binds) const
{
    binds.insert(s(":anchor"), anchor.name);
    binds.insert(s(":anchorid"), anchor.rei_id);
    // The name alone bounds the walk through the index; the key orders the rows of one name.
    return s(" and lower(rei_naam) >= :anchor and (lower(rei_naam) > :anchor or rei_id >= :anchorid)");
}

void DebtorSearchModel::open(const QString &condition, const QVariantMap &binds)
{
    beginResetModel();
    m_condition = condition;
    m_binds = binds;
    m_binds.insert(s(":bdr"), m_company);
    m_pages.clear();
    m_anchors.clear();
    m_count = 0;
    // One walk through the list notes its anchors; the rows after the last anchor give its length.
    // The walk numbers the keys as the name index gives them in the list's order and lowers the
    // names of the anchors alone: numbered in a window ordered by the lowered name, every row's
    // name was read and lowered (PostgreSQL: most of the walk where the index is read alone;
    // SQLite: a visit to every row besides its index entry).
    QVariantMap anchorBinds = m_binds;
    anchorBinds.insert(s(":stride"), kStride);
    QSqlQuery q = m_db.exec(s("select a.n, lower(r.rei_naam), r.rei_id from (select row_number() over () - 1 as n, k.id from"
                              " (select rei_id as id from reizigers where rei_bdr_id = :bdr and ")
                                + m_condition + kOrder
                                + s(") k) a inner join reizigers r on r.rei_id = a.id where a.n % :stride = 0 order by a.n"),
                            anchorBinds);
    while (q.next())
        m_anchors.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    if (!m_anchors.isEmpty()) {
        QVariantMap tail = m_binds;
        const QString after = fromAnchor(m_anchors.constLast(), tail);
        m_count = m_anchors.constLast().row
                  + m_db.scalar(s("select count(*) from reizigers where rei_bdr_id = :bdr and ") + m_condition + after, tail)
                        .toInt();
    }
    // The database tells which anchors' names come before a typed text, by the anchors' keys:
    // names are compared as the database orders them, never here.
    QStringList places;
    m_anchorBinds.clear();
    for (qsizetype i = 0; i < m_anchors.size(); ++i) {
        places << s(":a%1").arg(i);
        m_anchorBinds.insert(places.constLast(), m_anchors.at(i).rei_id);
    }
    m_anchorsBefore = places.isEmpty() ? QString()
                                       : s("select count(*) from reizigers where rei_id in (%1) and lower(rei_naam) < lower(:text)")
                                             .arg(places.join(s(", ")));
    endResetModel();
}

const QVector<DebtorSearchRow> &DebtorSearchModel::page(int number) const
{
    const auto found = m_pages.constFind(number);
    if (found != m_pages.constEnd())
        return *found;
    static const QVector<DebtorSearchRow> none;
    const int first = number * kPage;
    if (first >= m_count || m_anchors.isEmpty())
        return none;
    const Anchor &anchor = m_anchors.at(std::min<qsizetype>(first / kStride, m_anchors.size() - 1));
    QVariantMap binds = m_binds;
    binds.insert(s(":skip"), first - anchor.row);
    const QString after = fromAnchor(anchor, binds);
    // The page's keys are counted off the name index alone from the anchor before it; only the
    // page's own rows are read with their addresses, so a page far down the list costs no more
    // than the first.
    QSqlQuery q = m_db.exec(
        s("select rei_id, rei_naam, substr(coalesce(adr_zoeker, ''), 1, 50), rei_kavri, rei_bsn, rei_zoeknaam,"
          " rei_voornaam, adr_telefoon, rei_gebdatum, rei_primair, rei_betalende"
          " from reizigers left join adressen on adr_id = rei_primair where rei_id in"
          " (select rei_id from reizigers where rei_bdr_id = :bdr and ")
            + m_condition + after + kOrder + m_db.dialect().limit(kPage) + s(" offset :skip)") + kOrder,
        binds);
    QVector<DebtorSearchRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                     q.value(8).toDateTime(), q.value(9).toInt(), q.value(10).toInt()});
    return *m_pages.insert(number, rows);
}

int DebtorSearchModel::locate(const QString &text)
{
    if (m_condition.isEmpty() || text.isEmpty() || m_anchors.isEmpty())
        return -1;
    // The rows before the first name at or after the text, in the list's order: those before the
    // last anchor before the text, and those from that anchor on.
    QVariantMap anchors = m_anchorBinds;
    anchors.insert(s(":text"), text);
    const int before = m_db.scalar(m_anchorsBefore, anchors).toInt();
    int at = 0;
    if (before > 0) {
        const Anchor &anchor = m_anchors.at(std::min<qsizetype>(before, m_anchors.size()) - 1);
        QVariantMap binds = m_binds;
        binds.insert(s(":text"), text);
        const QString after = fromAnchor(anchor, binds);
        at = anchor.row + m_db.scalar(s("select count(*) from reizigers where rei_bdr_id = :bdr and ") + m_condition
                                          + after + s(" and lower(rei_naam) < lower(:text)"),
                                      binds)
                              .toInt();
    }
    if (at >= m_count)
        return -1;
    return row(at).naam.startsWith(text, Qt::CaseInsensitive) ? at : -1;
}

DebtorSearchRow DebtorSearchModel::row(int index)
{
    if (index < 0 || index >= m_count)
        return {};
    const QVector<DebtorSearchRow> &rows = page(index / kPage);
    const int at = index % kPage;
    return at < rows.size() ? rows.at(at) : DebtorSearchRow{};
}

int DebtorSearchModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_count; }
int DebtorSearchModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 5; }

QVariant DebtorSearchModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count)
        return {};
    const QVector<DebtorSearchRow> &rows = page(index.row() / kPage);
    const int at = index.row() % kPage;
    if (at >= rows.size())
        return {};
    const DebtorSearchRow &r = rows.at(at);
    switch (index.column()) {
    case 0: return r.naam;
    case 1: return r.adres;
    case 2: return r.nummer;
    case 3: return r.bsn;
    case 4: return r.rei_id;
    }
    return {};
}

QVariant DebtorSearchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char *const titles[] = {"Naam", "Adres", "Nummer", "BSN", "ID"};
    return section >= 0 && section < 5 ? QVariant(QString::fromLatin1(titles[section])) : QVariant();
}

void ensureDebtorNameIndex(platform::Db &db)
{
    if (db.engine() == platform::Engine::PostgreSQL) {
        const QString ops = platform::pgTrigramOps(db, s("Zoeken van debiteuren"));
        if (!ops.isEmpty())
            db.execScript(s("create index if not exists reizigers_naam_trgm on reizigers using gin (lower(rei_naam) %1);\n"
                            "create index if not exists reizigers_bedrijfsnaam_trgm on reizigers"
                            " using gin (lower(coalesce(rei_bedrijfsnaam, '')) %1);")
                              .arg(ops));
        return;
    }
    if (db.tableExists(s("reizigers_zoek")))
        return;
    // The full-text table takes its text from the debtors themselves; the triggers keep it
    // current whoever writes them.
    try {
        platform::Transaction tx(db);
        db.execScript(s(
            "create virtual table reizigers_zoek using fts5(rei_naam, rei_bedrijfsnaam, content='reizigers',"
            " content_rowid='rei_id', tokenize='trigram');\n"
            "create trigger reizigers_zoek_ai after insert on reizigers begin"
            " insert into reizigers_zoek (rowid, rei_naam, rei_bedrijfsnaam)"
            " values (new.rei_id, new.rei_naam, new.rei_bedrijfsnaam); end;\n"
            "create trigger reizigers_zoek_ad after delete on reizigers begin"
            " insert into reizigers_zoek (reizigers_zoek, rowid, rei_naam, rei_bedrijfsnaam)"
            " values ('delete', old.rei_id, old.rei_naam, old.rei_bedrijfsnaam); end;\n"
            "create trigger reizigers_zoek_au after update of rei_id, rei_naam, rei_bedrijfsnaam on reizigers begin"
            " insert into reizigers_zoek (reizigers_zoek, rowid, rei_naam, rei_bedrijfsnaam)"
            " values ('delete', old.rei_id, old.rei_naam, old.rei_bedrijfsnaam);"
            " insert into reizigers_zoek (rowid, rei_naam, rei_bedrijfsnaam)"
            " values (new.rei_id, new.rei_naam, new.rei_bedrijfsnaam); end;\n"
            "insert into reizigers_zoek (reizigers_zoek) values ('rebuild');\n"));
        tx.commit();
    } catch (const platform::DbError &e) {
        platform::logLine(s("Debiteuren: geen zoekindex (%1); zoeken werkt, maar trager").arg(platform::failureText(e)));
    }
}

std::optional<DebtorSearchPayer> searchPayer(platform::Db &db, int company, int reiBetalende)
{
    QSqlQuery q = db.exec(s("select rei_zoeknaam, rei_bedrijfsnaam, rei_kavri from reizigers"
                            " where rei_id = :id and rei_bdr_id = :b"),
                          {{s(":id"), reiBetalende}, {s(":b"), company}});
    if (!q.next())
        return std::nullopt;
    return DebtorSearchPayer{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()};
}

} // namespace invoicing
