#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/profile.h"
#include "support/file_size_limit.h"
#include "support/file_sync_spy.h"
#include "support/program_folder.h"
#include "support/qt_printers.h"

using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;

namespace {

struct Read {
    QString value;
    int count;
};

Read ReadKey(const QString& file, const QString& section, const QString& key, int bufferSize = 255,
             const QString& defaultValue = QStringLiteral("dflt")) {
    Read read;
    read.count = GetPrivateProfileString(section, key, defaultValue, read.value, bufferSize, file);
    return read;
}

class Profile : public ::testing::Test {
  protected:
    ProgramFolder folder;
    QString ini = folder.file(QStringLiteral("test.ini"));

    void Write(const QByteArray& bytes) { folder.write(QStringLiteral("test.ini"), bytes); }
    QByteArray Bytes() const { return folder.read(QStringLiteral("test.ini")); }
};

}  // namespace

TEST_F(Profile, ReadsMatchNamesWithoutCaseAndDropBlanksAroundNamesAndValues) {
    Write(
        "top=before any section\r\n"
        "; key=commented out\r\n"
        "[Other]\r\n"
        "key=other section\r\n"
        " [ PARAM ] \r\n"
        "  KEY \t=  \tspaced value\t \r\n"
        ";hidden=x\r\n"
        "noequals\r\n"
        "empty=\r\n"
        "eq=a=b\r\n"
        "key=second of its name\r\n"
        "[param]\r\n"
        "late=in a second section of the same name\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"param", "key", "spaced value"},
        {" Param ", " kEy ", "spaced value"},
        {"OTHER", "KEY", "other section"},
        {"Param", "empty", ""},
        {"Param", "eq", "a=b"},
        {"Param", "hidden", "dflt"},
        {"Param", ";hidden", "dflt"},
        {"Param", "noequals", "dflt"},
        {"Param", "top", "dflt"},
        {"Param", "missing", "dflt"},
        {"Missing", "key", "dflt"},
        {"Param", "late", "dflt"},
    };
    for (const auto& c : cases) {
        const Read read = ReadKey(ini, c.section, c.key);
        EXPECT_EQ(read.value, QString::fromLatin1(c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(read.count, read.value.size());
    }
}

TEST_F(Profile, ReadsLfFilesAndAFileWithoutFinalLineEnd) {
    Write("[a]\nx=1\n[b]\ny=2");
    EXPECT_EQ(ReadKey(ini, "a", "x").value, "1");
    EXPECT_EQ(ReadKey(ini, "b", "y").value, "2");
}

TEST_F(Profile, AMissingFileOrAFolderReadsAsTheDefault) {
    EXPECT_EQ(ReadKey(ini, "a", "x").value, "dflt");
    EXPECT_EQ(ReadKey(folder.path(), "a", "x").value, "dflt");
}

TEST_F(Profile, AReadKeepsOnePlaceOfTheBufferForTheTerminator) {
    Write("[a]\nx=abcdef\n");
    const struct {
        int bufferSize;
        const char* value;
    } cases[] = {{7, "abcdef"}, {6, "abcde"}, {2, "a"}, {1, ""}, {0, ""}};
    for (const auto& c : cases) {
        const Read read = ReadKey(ini, "a", "x", c.bufferSize);
        EXPECT_EQ(read.value, c.value) << c.bufferSize;
        EXPECT_EQ(read.count, qstrlen(c.value));
    }
    EXPECT_EQ(ReadKey(ini, "a", "missing", 3, "default").value, "de");
}

TEST_F(Profile, TextIsInTheCodePage) {
    ASSERT_TRUE(WritePrivateProfileString("a", "x", QString::fromUtf8("caf\u00e9 \u20ac"), ini));
    EXPECT_EQ(Bytes(), QByteArray("[a]\r\nx=caf\xe9 \x80\r\n"));
    EXPECT_EQ(ReadKey(ini, "a", "x").value, QString::fromUtf8("caf\u00e9 \u20ac"));
}

TEST_F(Profile, WriteCreatesAMissingFileWithCrLf) {
    ASSERT_TRUE(WritePrivateProfileString("Param", "datacol", "3", ini));
    ASSERT_TRUE(WritePrivateProfileString("Param", "head1", "Weight", ini));
    EXPECT_EQ(Bytes(), QByteArray("[Param]\r\ndatacol=3\r\nhead1=Weight\r\n"));
}

TEST_F(Profile, WriteChangesOnlyTheFirstMatchingKeyAndKeepsEveryOtherLine) {
    const QByteArray before =
        "; station settings\r\n"
        "[Other]\r\n"
        "datacol=other\r\n"
        "\r\n"
        "[PARAM]\r\n"
        "  DATACOL =  1 \r\n"
        "unknown = kept  as is \r\n"
        "datacol=duplicate\r\n";
    Write(before);
    ASSERT_TRUE(WritePrivateProfileString("Param", "datacol", "5", ini));
    QByteArray after = before;
    after.replace("  DATACOL =  1 ", "DATACOL=5");
    EXPECT_EQ(Bytes(), after);
}

TEST_F(Profile, WriteAddsAMissingKeyAtTheEndOfItsSection) {
    Write("[Param]\nModuleIP=host\n\n[Other]\nx=1\n");
    ASSERT_TRUE(WritePrivateProfileString("param", "ModulePort", "1115", ini));
    EXPECT_EQ(Bytes(), QByteArray("[Param]\nModuleIP=host\nModulePort=1115\n\n[Other]\nx=1\n"));
}

TEST_F(Profile, WriteAddsAMissingSectionAtTheEndKeepingLineEnds) {
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"[Other]\nx=1\n", "[Other]\nx=1\n[Param]\nk=v\n"},
        {"[Other]\r\nx=1", "[Other]\r\nx=1\r\n[Param]\r\nk=v\r\n"},
        {"", "[Param]\r\nk=v\r\n"},
    };
    for (const auto& c : cases) {
        Write(c.before);
        ASSERT_TRUE(WritePrivateProfileString("Param", "k", "v", ini));
        EXPECT_EQ(Bytes(), c.after) << c.before.constData();
    }
}

TEST_F(Profile, RefusesNamesAndValuesThatWouldBreakTheFile) {
    const QByteArray before = "[Param]\r\nk=v\r\n";
    Write(before);
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Param", "k", "v\r\n[Other]"}, {"Param", "k", "v\nx=y"}, {"Par]am", "k", "v"},
        {"Param", "a=b", "v"},          {"Param", "", "v"},       {"", "k", "v"},
        {"Param", ";k", "v"},           {"Param", "[k", "v"},     {"Pa\nram", "k", "v"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, ini)) << c.key;
    }
    EXPECT_EQ(Bytes(), before);
}

TEST_F(Profile, AWriteToAReadOnlyFileOrFolderChangesNothing) {
    const QByteArray before = "[Param]\r\nk=v\r\n";
    Write(before);
    QFile::setPermissions(ini, QFileDevice::ReadOwner);
    EXPECT_FALSE(WritePrivateProfileString("Param", "k", "new", ini));
    EXPECT_EQ(Bytes(), before);

    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto folderPermissions = QFile::permissions(folder.path());
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(WritePrivateProfileString("Param", "k", "new", ini));
    EXPECT_FALSE(WritePrivateProfileString("Param", "k", "new", folder.file("other.ini")));
    QFile::setPermissions(folder.path(), folderPermissions);
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(QFile::exists(folder.file("other.ini")));
}

TEST_F(Profile, AFileWritableThroughItsGroupIsWritten) {
    // A settings file shared by the operators' group, not owned by the one who runs the
    // station, is not read-only.
    Write("[Param]\r\nk=v\r\n");
    QFile::setPermissions(
        ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    EXPECT_TRUE(WritePrivateProfileString("Param", "k", "new", ini));
    EXPECT_EQ(Bytes(), "[Param]\r\nk=new\r\n");
}

TEST_F(Profile, AWriteOverAFolderOrIntoAMissingFolderFails) {
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", folder.path()));
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", folder.file("no/such.ini")));
}

TEST_F(Profile, AWriteThatCannotBeWrittenWholeKeepsTheOldFileAndFails) {
    // The new file would be 110 bytes; below that limit the disk is full at some point of it.
    const QByteArray before =
        "; hand-made\r\n[Param]\r\nModuleIP=192.168.1.20\r\nModulePort=1115\r\n";
    const QString value(40, u'x');
    for (const long limit : {0L, 1L, long(before.size()), 109L}) {
        Write(before);
        const int written = RunWithFileSizeLimit(
            limit, [&] { return WritePrivateProfileString("Param", "head1", value, ini) ? 1 : 0; });
        EXPECT_EQ(written, 0) << limit;
        EXPECT_EQ(Bytes(), before) << limit;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"test.ini"})
            << limit;
    }
    // With room for the whole file the same write is made.
    Write(before);
    EXPECT_EQ(
        RunWithFileSizeLimit(
            110, [&] { return WritePrivateProfileString("Param", "head1", value, ini) ? 1 : 0; }),
        1);
    EXPECT_EQ(Bytes(), before + "head1=" + value.toLatin1() + "\r\n");
}

TEST_F(Profile, AFirstWriteOnAFullDiskMakesNoFile) {
    EXPECT_EQ(
        RunWithFileSizeLimit(
            4, [&] { return WritePrivateProfileString("Param", "datacol", "3", ini) ? 1 : 0; }),
        0);
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::Files | QDir::Hidden));
}

TEST_F(Profile, AWriteWhoseDataCouldNotBeSyncedKeepsTheOldFileAndFails) {
    const QByteArray before = "[Param]\r\nModuleIP=192.168.1.20\r\nModulePort=1115\r\n";
    Write(before);
    {
        const FileSyncSpy failingDisk(folder.path());
        EXPECT_FALSE(WritePrivateProfileString("Param", "ModulePort", "4321", ini));
        EXPECT_FALSE(WritePrivateProfileString("Param", "datacol", "3", folder.file("new.ini")));
    }
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});

    // Synced, the same write replaces the file, and the folder's new entry is synced after it.
    const FileSyncSpy disk;
    ASSERT_TRUE(WritePrivateProfileString("Param", "ModulePort", "4321", ini));
    EXPECT_EQ(Bytes(), "[Param]\r\nModuleIP=192.168.1.20\r\nModulePort=4321\r\n");
    ASSERT_FALSE(disk.synced().isEmpty());
    EXPECT_EQ(disk.synced().last(), QFileInfo(folder.path()).canonicalFilePath());
}

TEST_F(Profile, AValueInOnePairOfMatchingQuotesReadsWithoutThem) {
    Write(
        "[Param]\r\n"
        "ModuleIP=\"127.0.0.1\"\r\n"
        "datacol='3'\r\n"
        "spaced =  \" a b \"  \r\n"
        "empty=\"\"\r\n"
        "inner=\"a\"b\"\r\n"
        "nested='\"x\"'\r\n"
        "open=\"x\r\n"
        "mixed='x\"\r\n"
        "alone=\"\r\n"
        "within=x\"y\"\r\n"
        "long=\"abcdef\"\r\n");
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"ModuleIP", "127.0.0.1"}, {"datacol", "3"},     {"spaced", " a b "}, {"empty", ""},
        {"inner", "a\"b"},         {"nested", "\"x\""},  {"open", "\"x"},     {"mixed", "'x\""},
        {"alone", "\""},           {"within", "x\"y\""}, {"long", "abcdef"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadKey(ini, "Param", c.key).value, QString::fromLatin1(c.value)) << c.key;
    }
    EXPECT_EQ(ReadKey(ini, "Param", "long", 4).value, "abc");
    // A default is given as it stands.
    EXPECT_EQ(ReadKey(ini, "Param", "missing", 255, "\"d\"").value, "\"d\"");
}

TEST_F(Profile, AHandEditedFileReadsAndAWriteChangesOnlyItsOwnLine) {
    const struct {
        const char* name;
        QByteArray before;
        std::vector<std::pair<const char*, const char*>> reads;
        const char* key;
        QByteArray after;
    } cases[] = {
        {"quoted values",
         "[Param]\r\nModuleIP=\"127.0.0.1\"\r\ndatacol='3'\r\n",
         {{"ModuleIP", "127.0.0.1"}, {"datacol", "3"}},
         "ModulePort",
         "[Param]\r\nModuleIP=\"127.0.0.1\"\r\ndatacol='3'\r\nModulePort=new\r\n"},
        {"byte order mark, key replaced",
         "\xEF\xBB\xBF[Param]\r\nModuleIP=host\r\n",
         {{"ModuleIP", "host"}},
         "ModuleIP",
         "\xEF\xBB\xBF[Param]\r\nModuleIP=new\r\n"},
        {"byte order mark, key added",
         "\xEF\xBB\xBF[Param]\ndatacol=2\n",
         {{"datacol", "2"}},
         "head1",
         "\xEF\xBB\xBF[Param]\ndatacol=2\nhead1=new\n"},
        {"byte order mark alone",
         "\xEF\xBB\xBF",
         {{"datacol", "dflt"}},
         "datacol",
         "\xEF\xBB\xBF[Param]\r\ndatacol=new\r\n"},
        {"first line LF, the rest CR LF, carriage returns in values",
         "; by hand\n[Param]\r\nModuleIP=host\r\nhead1=a\rb\r\nhead2=c\r\r\n\r\n[Other]\nx=1\r\n",
         {{"ModuleIP", "host"}, {"head1", "a\rb"}},
         "ModuleIP",
         "; by hand\n[Param]\r\nModuleIP=new\r\nhead1=a\rb\r\nhead2=c\r\r\n\r\n[Other]\nx=1\r\n"},
        {"first line LF, key added among CR LF lines",
         "[Param]\nhead1=a\rb\r\nhead2=c\r\r\n\r\n[Other]\r\nx=1\r\n",
         {{"head1", "a\rb"}},
         "datacol",
         "[Param]\nhead1=a\rb\r\nhead2=c\r\r\ndatacol=new\r\n\r\n[Other]\r\nx=1\r\n"},
        {"first line CR LF, the rest LF, no final line end",
         "[Param]\r\nModuleIP=host\ndatacol=2",
         {{"ModuleIP", "host"}, {"datacol", "2"}},
         "head1",
         "[Param]\r\nModuleIP=host\ndatacol=2\r\nhead1=new"},
        {"last line ends in a carriage return alone",
         "[Param]\r\nModuleIP=host\r",
         {{"ModuleIP", "host"}},
         "ModuleIP",
         "[Param]\r\nModuleIP=new\r"},
        {"key and section in capitals keep their spelling",
         "[PARAM]\r\nMODULEIP=host\r\nMODULEPORT=1\r\n",
         {{"ModuleIP", "host"}, {"ModulePort", "1"}},
         "ModulePort",
         "[PARAM]\r\nMODULEIP=host\r\nMODULEPORT=new\r\n"},
        {"key of its own spelling, blanks around it dropped as for any rewritten line",
         "[param]\nModuleip = host \n",
         {{"ModuleIP", "host"}},
         "ModuleIP",
         "[param]\nModuleip=new\n"},
        {"key added to a section in capitals takes the caller's spelling",
         "[PARAM]\r\nMODULEIP=host\r\n",
         {{"ModuleIP", "host"}},
         "ModulePort",
         "[PARAM]\r\nMODULEIP=host\r\nModulePort=new\r\n"},
        {"section added after mixed lines",
         "[Other]\nx=a\r\r\ny=b\r",
         {{"ModuleIP", "dflt"}},
         "ModuleIP",
         "[Other]\nx=a\r\r\ny=b\r\n[Param]\nModuleIP=new\n"},
    };
    for (const auto& c : cases) {
        Write(c.before);
        for (const auto& [key, value] : c.reads) {
            EXPECT_EQ(ReadKey(ini, "Param", key).value, QString::fromLatin1(value))
                << c.name << ": " << key;
        }
        ASSERT_TRUE(WritePrivateProfileString("Param", c.key, "new", ini)) << c.name;
        EXPECT_EQ(Bytes(), c.after) << c.name;
        EXPECT_EQ(ReadKey(ini, "Param", c.key).value, "new") << c.name;
        for (const auto& [key, value] : c.reads) {
            if (QString::fromLatin1(key) != QString::fromLatin1(c.key)) {
                EXPECT_EQ(ReadKey(ini, "Param", key).value, QString::fromLatin1(value))
                    << c.name << " after the write: " << key;
            }
        }
    }
}
