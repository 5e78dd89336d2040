#pragma once

#include <QString>

// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str).
namespace credenziali {

// How much work a new hash costs. The program always hashes at libsodium's
// interactive cost; test runs seed their users at the minimum, which any hash
// check still accepts, so the suite does not spend its time in Argon2.
enum class Costo { Interattivo, Minimo };
void impostaCosto(Costo costo);

// Empty on failure (out of memory).
QString hashPassword(const QString& password);
// False for an empty hash: such a user cannot log in.
bool verificaPassword(const QString& hash, const QString& password);

// What is wrong with a password about to be set, in words for the operator;
// empty when nothing. Spaces and invisible characters (format and control
// characters) at either end are refused: they cannot be seen where the
// password is typed, and the operator would not type them again.
QString problemaNuovaPassword(const QString& password);

}  // namespace credenziali
