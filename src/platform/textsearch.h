#pragma once

// Substring searches over large tables, narrowed by a trigram index: pg_trgm's GIN indexes on
// PostgreSQL, a full-text table with the trigram tokenizer on SQLite. The index only narrows the
// rows down; the LIKE comparison itself decides, so a database without the index finds the same
// rows, only slower.
#include <QString>

namespace platform {

class Db;

// The schema-qualified operator class of pg_trgm's GIN indexes (`"public".gin_trgm_ops`). The
// extension is created first when it is missing and the user may (it is a trusted extension:
// the owner of the database may create it); when it cannot be, the log says that the searches
// named by `subject` work without the index, and the answer is empty.
QString pgTrigramOps(Db &db, const QString &subject);

// The full-text query that finds, through a trigram table, every row holding `text` (and a few
// more): the first, middle and last three characters, each anywhere. Empty for a text under
// three characters, which the trigram index cannot narrow.
QString trigramQuery(const QString &text);

} // namespace platform
