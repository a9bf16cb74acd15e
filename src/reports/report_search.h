#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "platform/database.h"

namespace reports {

// The station's database file, named afresh at every call so that it follows AppPath.
QString DatabaseFile();

// One search of a report window, split where its rows are read: the connection and the
// statement are made on the window's thread, and the rows can then be read on another thread
// and stopped there. They are read on a connection of the search's own, so that reading them
// neither holds up nor is stopped with the statements that the station runs on DbConn.
class ReportSearch {
  public:
    // OpenConnection on the database file, which replaces DbConn; then the statement (the
    // select list of the rows whose text contains searchText and whose date lies from `from`
    // to `to`, newest first, with the text and both dates bound) is stored in strSQL. Throws
    // platform::Error; strSQL keeps its previous statement when DbConn did not open.
    ReportSearch(const QString& selectList, const QString& searchText, const QDate& from,
                 const QDate& to, platform::Statement& strSQL);

    // The rows as a client-side record set (OpenRecordset). On one thread at a time. Throws
    // platform::Error, also when the search was interrupted.
    std::shared_ptr<platform::Recordset> Fetch();

    // From any thread: Fetch stops with a failure, whether it runs already or starts later.
    void Interrupt();

  private:
    platform::Statement statement_;
    std::shared_ptr<platform::Connection> reader_;
};

// The whole search on the calling thread: the record set that the grid then shows.
std::shared_ptr<platform::Recordset> Search(const QString& selectList, const QString& searchText,
                                            const QDate& from, const QDate& to,
                                            platform::Statement& strSQL);

}  // namespace reports
