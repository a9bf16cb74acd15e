#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

#include "platform/error.h"
#include "services/config_keys.h"
#include "services/ini.h"
#include "services/starter_settings.h"
#include "services/station_files.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/qt_printers.h"
#include "support/station_database.h"

namespace {

QString ReadKey(const ProgramFolder& folder, const QString& key) {
    return modStrings::ReadIni(folder.file(modStrings::kIniFile), modStrings::kSectionParam, key);
}

TEST(StarterIni, HoldsEveryKeyOfParamWithADeviceAndFieldsThatStoreARecord) {
    ProgramFolder folder;
    modStrings::CreateStarterIni(folder.path());

    EXPECT_EQ(ReadKey(folder, modStrings::kKeyModuleIP), "127.0.0.1");
    EXPECT_EQ(ReadKey(folder, modStrings::kKeyModulePort), "1115");
    EXPECT_EQ(ReadKey(folder, modStrings::kKeyDataSplit), ",");
    EXPECT_EQ(ReadKey(folder, modStrings::kKeyDataCol), "3");
    const QString text = QString::fromLatin1(folder.read(modStrings::kIniFile));
    EXPECT_TRUE(text.startsWith("[Param]\r\n")) << text.toStdString();
    for (int field = 1; field <= 9; ++field) {
        EXPECT_TRUE(text.contains("\r\n" + modStrings::HeadKey(field) + "=")) << field;
        EXPECT_EQ(ReadKey(folder, modStrings::HeadKey(field)),
                  field <= 3 ? QString("Field%1").arg(field) : QString());
    }
    EXPECT_FALSE(text.contains("head10"));
}

TEST(StarterIni, NeverTouchesAnExistingFile) {
    ProgramFolder folder;
    const QByteArray own = "[Param]\r\nModuleIP=10.0.0.7\r\n";
    folder.write(modStrings::kIniFile, own);
    try {
        modStrings::CreateStarterIni(folder.path());
        ADD_FAILURE() << "no failure";
    } catch (const platform::Error& error) {
        EXPECT_TRUE(error.description().contains("already exists"));
    }
    EXPECT_EQ(folder.read(modStrings::kIniFile), own);

    // Nor a link that points nowhere yet.
    ProgramFolder linked;
    ASSERT_TRUE(QFile::link(linked.file("elsewhere.INI"), linked.file(modStrings::kIniFile)));
    EXPECT_THROW(modStrings::CreateStarterIni(linked.path()), platform::Error);
    EXPECT_FALSE(QFile::exists(linked.file("elsewhere.INI")));
}

TEST(StarterIni, TheSetUpToolWritesItOnceAndRefusesAfterwards) {
    ProgramFolder folder;
    const auto run = [&](const QStringList& args) {
        QProcess tool;
        tool.start(QStringLiteral(STATION_TOOLS_DIR "/vantrel-initdb"), args);
        EXPECT_TRUE(tool.waitForFinished(60000));
        return std::make_pair(tool.exitCode(), tool.readAllStandardError());
    };
    EXPECT_EQ(run({"--starter-ini", folder.path()}).first, 0);
    EXPECT_EQ(ReadKey(folder, modStrings::kKeyDataCol), "3");
    modStrings::WriteIni(folder.file(modStrings::kIniFile), modStrings::kSectionParam,
                         modStrings::kKeyModulePort, "5000");
    const QByteArray edited = folder.read(modStrings::kIniFile);

    const auto again = run({"--starter-ini", folder.path()});
    EXPECT_NE(again.first, 0);
    EXPECT_TRUE(again.second.contains("already exists")) << again.second.toStdString();
    EXPECT_EQ(folder.read(modStrings::kIniFile), edited);
    // It makes no database, and takes no password with it.
    EXPECT_FALSE(QFile::exists(folder.file(modStrings::kDatabaseFile)));
    EXPECT_NE(run({"--starter-ini", "--password-stdin", folder.path()}).first, 0);
}

// A new program folder as the start command leaves it: a new database and the starter
// settings. The window opens without a message, and the first record is stored.
class FirstStart : public MainWindowTest {};

TEST_F(FirstStart, OpensWithoutAMessageAndStoresTheFirstRecord) {
    CreateStationDatabaseIn(folder);
    modStrings::CreateStarterIni(folder.path());
    Load();
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().prompt.toStdString();
    EXPECT_EQ(control<QLineEdit>("txtHost")->text(), "127.0.0.1");
    EXPECT_EQ(control<QLineEdit>("txtPort")->text(), "1115");

    // The operator puts the device's port in place of the starter's.
    ConnectToDevice();
    Arrive("A1,B2,C3");

    EXPECT_EQ(pane(), "A1,B2,C3\r\n");
    EXPECT_EQ(captureFile(), "A1,B2,C3" + dated() + "A1,B2,C3" + dated());
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["TextString"].toString(), "A1,B2,C3");
    EXPECT_EQ(rows[0]["h1"].toString(), "A1");
    EXPECT_EQ(rows[0]["h2"].toString(), "B2");
    EXPECT_EQ(rows[0]["h3"].toString(), "C3");
    EXPECT_EQ(rows[0]["h4"].toString(), "");
}

}  // namespace
