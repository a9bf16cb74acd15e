#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/database.h"
#include "platform/sqlcipher.h"
#include "platform/sqlite_like.h"
#include "services/app_state.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/program_folder.h"
#include "support/station_database.h"

namespace {

struct LikeCase {
    const char* pattern;
    const char* text;
    bool matches;
};

// An in-memory database with the station's LIKE in place of the engine's own.
struct LikeDatabase {
    LikeDatabase() {
        sqlite3_open(":memory:", &db);
        platform::InstallLike(db);
    }
    ~LikeDatabase() { sqlite3_close(db); }

    // "text LIKE pattern" as the engine runs it: 1, 0, or -1 for NULL.
    int Like(const char* text, const char* pattern) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "select ? like ?", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, pattern, -1, SQLITE_STATIC);
        sqlite3_step(stmt);
        const int result =
            sqlite3_column_type(stmt, 0) == SQLITE_NULL ? -1 : sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return result;
    }

    sqlite3* db = nullptr;
};

class LikeMatching : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikeMatching, FollowsTheWildcardsAndIgnoresCaseInEveryScript) {
    const LikeCase& c = GetParam();
    EXPECT_EQ(platform::LikeMatches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)),
              c.matches)
        << c.pattern << " LIKE " << c.text;
    // The same through the engine, which hands the function its values as stored.
    EXPECT_EQ(LikeDatabase().Like(c.text, c.pattern), c.matches ? 1 : 0)
        << c.text << " LIKE " << c.pattern << " in the database";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LikeMatching,
    ::testing::Values(
        LikeCase{"%müller%", "HERR MÜLLER, BERLIN", true}, LikeCase{"%ÉTÉ%", "un été chaud", true},
        LikeCase{"%abc%", "xAbCx", true}, LikeCase{"%%", "", true}, LikeCase{"%", "anything", true},
        LikeCase{"a_c", "abc", true}, LikeCase{"a_c", "ac", false}, LikeCase{"a%c", "abbbc", true},
        LikeCase{"a%c", "abbbd", false}, LikeCase{"%a%b%c%", "xxaxxbxxcxx", true},
        LikeCase{"%a%b%c%", "xxcxxbxxaxx", false}, LikeCase{"abc", "abcd", false},
        LikeCase{"%'%", "it's", true}, LikeCase{"", "", true}, LikeCase{"", "a", false},
        LikeCase{"%x", "", false},
        // Letters of other scripts that fold to ASCII ones (the Kelvin sign, the
        // long s), and ASCII letters in a text of other scripts.
        LikeCase{"%\u212A%", "KILO", true}, LikeCase{"%s%", "\u017F", true},
        LikeCase{"%é%a", "ÉA", true}, LikeCase{"%ab%", "xÄAB", true},
        LikeCase{"_b", "\u00e4b", true}, LikeCase{"%\u00e4%", "ab", false},
        // A character outside the Basic Multilingual Plane is one character for
        // "_" and "%", and matches as a whole, with its case folded.
        LikeCase{"a_b", "a\U0001F600b", true}, LikeCase{"a__b", "a\U0001F600b", false},
        LikeCase{"_", "\U0001F600", true}, LikeCase{"__", "\U0001F600", false},
        LikeCase{"%_\U0001F600", "\U0001F600\U0001F600", true},
        LikeCase{"\U0001F600_", "\U0001F600\U0001F601", true},
        LikeCase{"a%_%_b", "a\U0001F600b", false}, LikeCase{"a%b", "a\U0001F600\U0001F601b", true},
        LikeCase{"%\U0001F601%", "x\U0001F600\U0001F601y", true},
        LikeCase{"%\U0001F601%", "x\U0001F600y", false},
        LikeCase{"%\U00010428_", "\U00010400\U00010401", true},
        LikeCase{"%ä_b%", "XÄ\U0001F600B", true}));

TEST(LikeMatching, AnEscapedWildcardStandsForItself) {
    EXPECT_TRUE(platform::LikeMatches(u"50!%", u"50%", u'!'));
    EXPECT_FALSE(platform::LikeMatches(u"50!%", u"500", u'!'));
}

// The pattern is prepared once per statement: a pattern that changes from row to row, and a
// statement run again with another pattern, are each matched with their own.
TEST(LikeInTheDatabase, EachRowAndEachRunOfAStatementUsesItsOwnPattern) {
    LikeDatabase like;
    sqlite3_exec(like.db,
                 "create table t (n integer, text, pattern);"
                 "insert into t values (1, 'abc', '%b%'), (2, 'abc', '%x%'), (3, 'xyz', '%X%'),"
                 " (4, 'xyz', 'x_z'), (5, 'ABC', '%c')",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    const auto matching = [&stmt] {
        std::vector<int> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            rows.push_back(sqlite3_column_int(stmt, 0));
        }
        sqlite3_reset(stmt);
        return rows;
    };
    sqlite3_prepare_v2(like.db, "select n from t where text like pattern order by n", -1, &stmt,
                       nullptr);
    EXPECT_EQ(matching(), (std::vector<int>{1, 3, 4, 5}));
    sqlite3_finalize(stmt);

    sqlite3_prepare_v2(like.db, "select n from t where text like ? order by n", -1, &stmt, nullptr);
    for (const auto& [pattern, rows] : std::vector<std::pair<const char*, std::vector<int>>>{
             {"%B%", {1, 2, 5}}, {"%Y%", {3, 4}}, {"%", {1, 2, 3, 4, 5}}, {"q", {}}}) {
        sqlite3_bind_text(stmt, 1, pattern, -1, SQLITE_STATIC);
        EXPECT_EQ(matching(), rows) << pattern;
    }
    sqlite3_finalize(stmt);

    // The escape character goes with the prepared pattern; it is one character, whichever plane
    // it comes from.
    sqlite3_prepare_v2(like.db, "select ? like '50!%' escape ?", -1, &stmt, nullptr);
    for (const auto& [text, escape, result] :
         std::vector<std::tuple<const char*, const char*, int>>{
             {"50%", "!", 1}, {"500", "!", 0}, {"50!x", "x", 1}, {"50!x", "\U0001F600", 1}}) {
        sqlite3_bind_text(stmt, 1, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, escape, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), result) << text << " escape " << escape;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

TEST(LikeInTheDatabase, TextStringLikeFindsLettersOfAnyCaseAndNullMatchesNothing) {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    InsertDbRow(folder, {{"TextString", QString::fromUtf8("MÜLLER,12")}});
    InsertDbRow(folder, {{"TextString", "meier,7"}});
    modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    std::shared_ptr<platform::Recordset> rows;
    modStrings::OpenRecordset({"select TextString from db where TextString like ? order by id",
                               {QString::fromUtf8("%müller%")}},
                              rows, modStrings::DbConn);
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->Value(0, 0).toString(), QString::fromUtf8("MÜLLER,12"));

    modStrings::OpenRecordset({"select count(*) from db where null like '%'", {}}, rows,
                              modStrings::DbConn);
    EXPECT_EQ(rows->Value(0, 0).toInt(), 0);
}

// The report search's condition on a station database: "_" stands for one character there
// too, where the stored text holds characters outside the Basic Multilingual Plane.
TEST(LikeInTheDatabase, TextStringLikeCountsCharactersOutsideTheBasicPlaneAsOne) {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    for (const char* text : {"a\U0001F600b,1", "a\U0001F600\U0001F600b,2", "ab,3", "axb,4"}) {
        InsertDbRow(folder, {{"TextString", QString::fromUtf8(text)}});
    }
    modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    const auto found = [](const char* pattern) {
        std::shared_ptr<platform::Recordset> rows;
        modStrings::OpenRecordset({"select TextString from db where TextString like ? order by id",
                                   {QString::fromUtf8(pattern)}},
                                  rows, modStrings::DbConn);
        QStringList texts;
        for (int row = 0; row < rows->RecordCount(); ++row) {
            texts << rows->Value(row, 0).toString();
        }
        return texts;
    };
    EXPECT_EQ(found("%a_b%"), (QStringList{QString::fromUtf8("a\U0001F600b,1"), "axb,4"}));
    EXPECT_EQ(found("%a__b%"), QStringList{QString::fromUtf8("a\U0001F600\U0001F600b,2")});
    EXPECT_EQ(found("%\U0001F600b%"), (QStringList{QString::fromUtf8("a\U0001F600b,1"),
                                                   QString::fromUtf8("a\U0001F600\U0001F600b,2")}));
}

}  // namespace
