#pragma once

class QWidget;
namespace platform { class Db; }

namespace rideadmin {

// The debtor search (caption "Zoeken" unless given, prompt "Voer de naam in") over the
// company's debtors by name: the chosen rei_id, 0 when cancelled.
int pickDebtor(QWidget *parent, platform::Db &db, int company, const char *caption = "Zoeken");

} // namespace rideadmin
