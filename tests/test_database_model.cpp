/*
 * Tests the table model that presents a record set to a view, using a station database with two
 * rows. Without a column list the model takes its columns from the query; with one, each caption
 * is bound to a field by name. Captions and cells are read back through the ordinary Qt model
 * calls, as a view would read them.
 */
#include <gtest/gtest.h>
#include <QDate>
#include <QTime>

#include "platform/date_text.h"
#include "platform/recordset_model.h"
#include "support/program_folder.h"
#include "support/station_database.h"
#include "support/system_locale.h"

namespace {

using platform::RecordsetModel;

class RecordsetModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateStationDatabaseIn(folder);
        InsertDbRow(folder, {{"TextString", "older"},
                             {"pcname", "host"},
                             {"xdate", QDate(2026, 12, 24)},
                             {"xtime", QTime(23, 59, 59)}});
        // Inserted second, this row has the higher id, so queries ordered by id descending return
        // it as row 0.
        InsertDbRow(folder, {{"TextString", "newer"},
                             {"pcname", "host"},
                             {"xdate", QDate(2026, 12, 25)},
                             {"xtime", QTime(0, 0, 1)}});
    }

    std::shared_ptr<platform::Recordset> open(const QString& sql) {
        auto rs = platform::Recordset::Create();
        rs->Open({sql, {}}, OpenTestConnection(folder));
        return rs;
    }

    static QStringList headers(const RecordsetModel& model) {
        QStringList captions;
        for (int column = 0; column < model.columnCount(); ++column) {
            captions << model.headerData(column, Qt::Horizontal).toString();
        }
        return captions;
    }

    static QString text(const RecordsetModel& model, int row, int column) {
        return model.data(model.index(row, column)).toString();
    }

    ProgramFolder folder;
    // The German locale writes times in 24 hours with leading zeros, which the literals 23:59:59
    // and 00:00:01 in the tests rely on.
    SystemLocale locale{QLocale(QLocale::German, QLocale::Germany)};
};

TEST_F(RecordsetModelTest, ShowsEveryFieldInOrderUnderItsName) {
    const RecordsetModel model(
        open("select xdate as XDate, TextString, xtime as Xtime, id "
             "from db order by id desc"));

    EXPECT_EQ(headers(model), QStringList({"XDate", "TextString", "Xtime", "id"}));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(text(model, 0, 1), "newer");
    EXPECT_EQ(text(model, 1, 1), "older");
    EXPECT_EQ(text(model, 0, 0), platform::ShortDateText(QDate(2026, 12, 25)));
    EXPECT_EQ(text(model, 1, 2), platform::LongTimeText(QTime(23, 59, 59)));
    EXPECT_EQ(text(model, 1, 2), "23:59:59");
    // The edit role hands out the date itself, while the display role used by text() gives it as
    // locale text.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole), QDate(2026, 12, 25));
}

// Field names match in any letter case, while captions appear exactly as listed. One field may
// serve two columns, as xtime does in columns 2 and 5.
TEST_F(RecordsetModelTest, DesignedColumnsBindByNameWithoutRegardToCase) {
    const RecordsetModel model(open("select * from db order by id desc"),
                               {{"Text", "textstring"},
                                {"Date", "XDATE"},
                                {"Time", "xTime"},
                                {"PcName", "PcName"},
                                {"Missing", "nosuchfield"},
                                {"Time", "xtime"}});

    EXPECT_EQ(headers(model), QStringList({"Text", "Date", "Time", "PcName", "Missing", "Time"}));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(text(model, 0, 0), "newer");
    EXPECT_EQ(text(model, 0, 1), platform::ShortDateText(QDate(2026, 12, 25)));
    EXPECT_EQ(text(model, 0, 2), "00:00:01");
    EXPECT_EQ(text(model, 0, 3), "host");
    // A name that matches no field keeps its column but yields an invalid value, so the columns
    // after it do not shift.
    EXPECT_FALSE(model.data(model.index(0, 4)).isValid());
    EXPECT_EQ(text(model, 1, 5), "23:59:59");
}

TEST_F(RecordsetModelTest, ARecordSetThatIsNotOpenShowsNoRows) {
    // The column list alone decides the column count here, so the heading remains even with a null
    // record set.
    const RecordsetModel none(nullptr, {{"Text", "TextString"}});
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.columnCount(), 1);

    const RecordsetModel closed(platform::Recordset::Create());
    EXPECT_EQ(closed.rowCount(), 0);
    EXPECT_EQ(closed.columnCount(), 0);
}

}  // namespace
