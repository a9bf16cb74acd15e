#pragma once

#include <QChar>
#include <QStringView>

struct sqlite3;

namespace platform {

// The station's LIKE: "%" matches any run of characters, "_" any one character, and letters
// match without regard to case in every script, not only the ASCII letters that SQLite's own
// LIKE folds (a search for "müller" finds "MÜLLER"). escape, when not null, makes the
// character after it stand for itself.
bool LikeMatches(QStringView pattern, QStringView text, QChar escape = QChar());

// Puts that LIKE in place of SQLite's own on one connection.
void InstallLike(sqlite3* db);

}  // namespace platform
