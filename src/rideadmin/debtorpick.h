#pragma once

class QWidget;
namespace platform { class Db; }

namespace rideadmin {

// The debtor search "Zoeken" ("Voer de naam in") over the company's debtors by name: the
// chosen rei_id, 0 when cancelled.
int pickDebtor(QWidget *parent, platform::Db &db, int company, const char *caption = "Zoeken");

} // namespace rideadmin
