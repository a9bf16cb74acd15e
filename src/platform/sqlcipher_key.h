#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The size of the salt that SQLCipher keeps at the start of every database file.
inline constexpr int kSaltSize = 16;

// The key of a database as SQLCipher takes it raw: x'<key><salt>' in hexadecimal, with the key
// derived from the password and the salt as SQLCipher derives it from a passphrase. The
// derivation is slow on purpose (PBKDF2, 64000 rounds), and the report windows open a
// connection per keystroke, so each (password, salt) is derived once per process and the
// result kept in memory only.
QByteArray RawKeyLiteral(const QString& password, const QByteArray& salt);

}  // namespace platform
