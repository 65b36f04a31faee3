#pragma once

#include <QVariantMap>

namespace orders {

// The values a new article of the company starts with.
QVariantMap newArticleRow(int company);

} // namespace orders
