#pragma once

#include <QString>

namespace orders {

// The LIKE pattern of a text looked for anywhere in a column, for a condition that ends in
// "escape '\'": the text's own % and _ match themselves.
QString containsPattern(const QString &text);

} // namespace orders
