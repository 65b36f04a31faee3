#pragma once

// The printed lists of the company's debtors: the invoice history and the open amount of a range
// of debtor numbers, the telephone list, the address list and a traveller's group transport.
#include <platform/report/layout.h>

#include <QDate>

class QWidget;
namespace platform { class Db; class Dialect; }

namespace invoicing {

// GroupTransport: one traveller's group transport; Budget and Realisation: the transport-mode
// budgets of a debtor and of those he pays for; NormTimes: the drivers' guide times of the base
// routes of the clients that belong to a debtor. These take the debtor key (rei_id) as Van and Tot.
enum class DebtorList { Addresses, Phones, OpenAmounts, InvoiceHistory, GroupTransport, Budget, Realisation, NormTimes };

// The layout of a list, its query with the parameters Bedrijf, Van, Tot (debtor numbers) and,
// for the history, Vanaf and TotDag (the day after the last day).
platform::report::Layout debtorListLayout(DebtorList list, const QDate &from = {}, const QDate &to = {}, int fromDebtor = 0,
                                          int toDebtor = 0, const platform::Dialect *dialect = nullptr);

// Fills the list for the company and shows its preview when it has a row. False when nothing was
// shown because of a failure, which is told to the user.
bool showDebtorList(QWidget *parent, platform::Db &db, int company, DebtorList list, int fromDebtor = 1,
                    int toDebtor = 99999999, const QDate &from = {}, const QDate &to = {});

} // namespace invoicing
