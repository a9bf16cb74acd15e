#pragma once

// While an object of this class lives, every database file that the engine opens read-write is
// opened as the engine opens a file that it may not write (one made immutable, on a read-only
// file system, or barred by its modes): read-only, with the open itself reported as a success.
// File modes cannot show this to tests that run as root, whom they do not stop.
class ReadOnlyDatabaseFiles {
  public:
    ReadOnlyDatabaseFiles();
    ~ReadOnlyDatabaseFiles();
    ReadOnlyDatabaseFiles(const ReadOnlyDatabaseFiles&) = delete;
    ReadOnlyDatabaseFiles& operator=(const ReadOnlyDatabaseFiles&) = delete;
};
