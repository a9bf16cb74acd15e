#include "reports/report_search.h"

#include "reports/report_statements.h"
#include "services/database_password.h"
#include "services/station_connection.h"
#include "services/station_files.h"

namespace reports {

QString DatabaseFile() {
    return modStrings::StationFile(modStrings::kDatabaseFile);
}

ReportSearch::ReportSearch(const QString& selectList, const QString& searchText, const QDate& from,
                           const QDate& to, platform::Statement& strSQL) {
    modStrings::OpenConnection(DatabaseFile());
    // Stored only once the connection is open: a search that could not reach the database
    // leaves the previous statement for the export.
    strSQL = SearchStatement(selectList, searchText, from, to);
    statement_ = strSQL;
    reader_ = platform::Connection::Create();
    reader_->OpenDatabase(DatabaseFile(), modStrings::ReadDatabasePassword());
}

std::shared_ptr<platform::Recordset> ReportSearch::Fetch() {
    std::shared_ptr<platform::Recordset> records;
    modStrings::OpenRecordset(statement_, records, reader_);
    return records;
}

void ReportSearch::Interrupt() {
    reader_->Interrupt();
}

std::shared_ptr<platform::Recordset> Search(const QString& selectList, const QString& searchText,
                                            const QDate& from, const QDate& to,
                                            platform::Statement& strSQL) {
    return ReportSearch(selectList, searchText, from, to, strSQL).Fetch();
}

}  // namespace reports
