#pragma once

#include <QList>

namespace platform { class Db; }

namespace invoicing {

// The company's debtors (rei_id) that belong to a sub-central (rei_subcentrale).
QList<int> debtorsOfSubcentral(platform::Db &db, int company, int subcentral);

} // namespace invoicing
