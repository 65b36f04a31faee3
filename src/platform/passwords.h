#pragma once

#include <QString>

namespace platform {

// Passwords of users are kept as salted Argon2id hashes in libsodium's string form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), so the table never holds what was typed.
// The log-in library and the user maintenance both go through these two functions.

// A fresh hash of the password with a random salt; two calls never give the same text.
// Throws std::runtime_error when the hash cannot be made (out of memory).
QString hashPassword(const QString &password);

// True when `typed` is the password the stored hash was made from. Anything that is not a
// hash of ours (empty, a password kept in plain text, a damaged value) never verifies.
bool verifyPassword(const QString &hash, const QString &typed);

// True when the stored value is a password hash (and not, for example, an old password kept
// in plain text that still has to be hashed).
bool isPasswordHash(const QString &stored);

} // namespace platform
