#include "referencerows.h"

namespace orders {

QVariantMap newArticleRow(int company) { return {{"art_bdr_id", company}, {"art_actief", 1}}; }

} // namespace orders
