#pragma once

// How the fleet makes orders (rental contracts, pro-forma invoices of the workshop): the
// order header and its lines are written by the owner of orders through the owner services,
// so the order numbers, line amounts and order totals follow the orders' own rules.
#include <QDate>
#include <QString>
#include <QVariantMap>

#include <stdexcept>

namespace platform { class Db; }

namespace fleet {

// The orders refused a line (the order became final meanwhile); the text says why.
class OrderRefused final : public std::runtime_error {
public:
    explicit OrderRefused(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Which address of a debtor an order takes.
enum class DebtorAddress { Primary, Secondary };

// The company's debtor with the chosen address: its rei_ columns and the address's adr_
// columns (empty when it has none). Empty when the company has no such debtor.
QVariantMap debtorWithAddress(platform::Db &db, int company, int debtor, DebtorAddress address);

// What a debtor gives an order header: the address, the company and attention-of names, the
// VAT number and the direct-debit choice.
QVariantMap orderHeaderFromDebtor(const QVariantMap &debtor);
// The attention-of name: the salutation name, else initials, infix and surname.
QString attentionOfName(const QVariantMap &debtor);

// A new open order of the company dated `day`, due after the payment term, with the given
// opd_ values on top; its opd_id.
int storeOrder(platform::Db &db, int company, int user, const QDate &day, int payTermDays,
               const QVariantMap &values);
// Writes an order line (reg_ columns; new when reg_id is 0 or absent); its reg_id. A line the
// orders refuse throws with the refusal.
int storeOrderLine(platform::Db &db, int company, const QVariantMap &line);

// The order header of the company as the fleet shows it: number, date, debtor, names,
// address, totals and state; empty when there is none.
QVariantMap orderHeader(platform::Db &db, int company, int opdId);

} // namespace fleet
