#pragma once

// The SQLCipher C API with its key functions. Every file that talks to the database engine
// includes this header instead of sqlite3.h, so that the codec declarations are always seen.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>
