#pragma once

#include <QString>

namespace qv {

// Passwords are kept as salted Argon2id hashes ("$argon2id$..."), never in clear: whoever
// copies the book file cannot read them. A row written before hashing still holds the clear
// text; it is told apart by the missing prefix and rehashed at its next login.

bool isPasswordHash(const QString &stored);
// A new hash of `password` (salted: two hashes of one password differ).
QString hashPassword(const QString &password);
// Whether `typed` is the password `stored` keeps, hashed or (an old row) in clear.
bool passwordMatches(const QString &stored, const QString &typed);

} // namespace qv
