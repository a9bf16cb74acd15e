#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/database.h"

namespace reports {

// The heading keys run from head1 to head10; table db carries a field column for each.
inline constexpr int kHeadingFields = 10;

// The select list of "Report With Head": the date, each field that has a heading under that
// heading (headings[k - 1] for field k; an empty heading leaves its field out), then the time
// and the two PC columns.
QString HeadingSelectList(const QStringList& headings);

// The search of a report window: the rows of db whose text contains searchText (its wildcards
// keep their meaning) and whose date lies from `from` to `to`, both ends included, newest
// first. The text and both dates are bound, never written into the statement.
platform::Statement SearchStatement(const QString& selectList, const QString& searchText,
                                    const QDate& from, const QDate& to);

// Every row and column of db, newest first.
platform::Statement AllRowsStatement();

}  // namespace reports
