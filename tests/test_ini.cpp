/*
 * Checks how settings are read from and written to the station's INI file. ReadIni and WriteIni
 * work on a given path, section and key, while ReadParam and WriteParam take the current program
 * folder's file and its [Param] section. Many tests compare the file's raw bytes, because a write
 * must change one entry and leave the rest, line ends included, as it was. Reads report a missing
 * file, section or key as an empty string.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "services/config_keys.h"
#include "services/ini.h"
#include "services/station_files.h"
#include "support/file_size_limit.h"
#include "support/program_folder.h"

using modStrings::ReadIni;
using modStrings::WriteIni;

namespace {

class Ini : public ::testing::Test {
  protected:
    ProgramFolder folder;
    // Declared after folder because the path is worked out from the program folder in force, which
    // folder has to set first. It then stays fixed for the whole test.
    QString ini = modStrings::StationFile(modStrings::kIniFile);

    void Write(const QByteArray& bytes) { folder.write(modStrings::kIniFile, bytes); }
    QByteArray Bytes() const { return folder.read(modStrings::kIniFile); }
    QString Param(const QString& key) const { return ReadIni(ini, "Param", key); }
};

}  // namespace

TEST_F(Ini, WithoutAFileEveryKeyReadsEmptyAndTheFirstWriteMakesTheFile) {
    for (const QString key : {"ModuleIP", "ModulePort", "datasplit", "datacol", "head1"}) {
        EXPECT_EQ(Param(key), QString()) << key.toStdString();
    }
    // Reading must not create the file; only the first write does, with CRLF line ends.
    EXPECT_FALSE(QFile::exists(ini));
    WriteIni(ini, "Param", "ModuleIP", "192.168.1.20");
    WriteIni(ini, "Param", "ModulePort", "1115");
    EXPECT_EQ(Bytes(), QByteArray("[Param]\r\nModuleIP=192.168.1.20\r\nModulePort=1115\r\n"));
    EXPECT_EQ(Param("ModulePort"), "1115");
}

TEST_F(Ini, EmptyAndBlankValuesReadLikeAMissingKey) {
    WriteIni(ini, "Param", "datasplit", " ");
    WriteIni(ini, "Param", "head1", "");
    // The blank is stored as given and lost on reading, so a setting that consists of one blank
    // cannot be told from one never made.
    EXPECT_EQ(Bytes(), QByteArray("[Param]\r\ndatasplit= \r\nhead1=\r\n"));
    EXPECT_EQ(Param("datasplit"), QString());
    EXPECT_EQ(Param("head1"), QString());
    EXPECT_EQ(Param("head2"), QString());
}

TEST_F(Ini, AValueReadsBackAsAtMost254Characters) {
    const QString v254(254, u'x');
    // The value turns from y to z exactly at the limit. Reading back 254 y and no z shows that the
    // cut falls there, and the 254 x of head1 show that a value of just that length stays whole.
    const QString v300 = QString(254, u'y') + QString(46, u'z');
    Write("[Param]\r\nhead1=" + v254.toLatin1() + "\r\nhead2=" + v300.toLatin1() + "\r\n");
    EXPECT_EQ(Param("head1"), v254);
    EXPECT_EQ(Param("head2"), QString(254, u'y'));
}

TEST_F(Ini, NamesWrittenByHandInCapitalsMatch) {
    Write("[PARAM]\r\nDATACOL=4\r\n");
    EXPECT_EQ(Param(modStrings::kKeyDataCol), "4");
    WriteIni(ini, modStrings::kSectionParam, modStrings::kKeyDataCol, "6");
    // The entry is found without regard to case and changed in place. The spelling in the file
    // stays, and no second section or key is added.
    EXPECT_EQ(Bytes(), QByteArray("[PARAM]\r\nDATACOL=6\r\n"));
}

TEST_F(Ini, TwoWritesOfOneKeyKeepOnlyTheSecond) {
    WriteIni(ini, "Param", "datacol", "3");
    WriteIni(ini, "Param", "datacol", "7");
    EXPECT_EQ(Bytes(), QByteArray("[Param]\r\ndatacol=7\r\n"));
    EXPECT_EQ(Param("datacol"), "7");
}

TEST_F(Ini, AWriteKeepsCommentsOtherSectionsAndLfLineEnds) {
    // The bare LF line ends are deliberate: the new head1 line has to follow the file's own style,
    // not the CRLF of a new file. It goes to the end of its section, after "extra=1".
    const QByteArray before =
        "; written by hand\n[BARCODE]\n12345=07\n[Param]\ndatacol=2\nextra=1\n";
    Write(before);
    WriteIni(ini, "Param", "datacol", "3");
    WriteIni(ini, "Param", modStrings::HeadKey(1), "Weight");
    EXPECT_EQ(Bytes(), QByteArray("; written by hand\n[BARCODE]\n12345=07\n[Param]\ndatacol=3\n"
                                  "extra=1\nhead1=Weight\n"));
    EXPECT_EQ(ReadIni(ini, modStrings::kSectionBarcode, "12345"), "07");
}

TEST_F(Ini, AWriteToAReadOnlyFileOrFolderChangesNothingAndLosesNothing) {
    const QByteArray before = "[Param]\r\ndatacol=2\r\n";
    Write(before);
    QFile::setPermissions(ini, QFileDevice::ReadOwner);
    WriteIni(ini, "Param", "datacol", "5");
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Param("datacol"), "2");

    // Makes the file writable again, so that in the second half the folder alone stands in the
    // way. The folder may be read and entered but takes no new or replaced file.
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto permissions = QFile::permissions(folder.path());
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    WriteIni(ini, "Param", "datacol", "5");
    // Put back before the checks, so that the folder can be cleaned up whatever they find.
    QFile::setPermissions(folder.path(), permissions);
    EXPECT_EQ(Bytes(), before);
}

TEST_F(Ini, AWriteOnAFullDiskLosesNoSetting) {
    const QByteArray before =
        "[Param]\r\nModuleIP=192.168.1.20\r\nModulePort=1115\r\ndatacol=2\r\n";
    Write(before);
    // The limit is the file's present size, and both new values are longer than the old, the first
    // by 10 bytes. Neither new version fits, so the old content must survive in full and not be
    // cut off.
    const int exit = RunWithFileSizeLimit(before.size(), [&] {
        WriteIni(ini, "Param", "ModuleIP", "station-device.example");
        WriteIni(ini, "Param", "ModulePort", "11150");
        return 0;
    });
    ASSERT_EQ(exit, 0);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Param("ModuleIP"), "192.168.1.20");
    EXPECT_EQ(Param("datacol"), "2");
}

// The file is changed behind the reader's back, so a value kept from the first read would show up
// as "a".
TEST_F(Ini, EveryReadSeesTheFileAsItIsNow) {
    Write("[Param]\r\nModuleIP=a\r\n");
    EXPECT_EQ(Param("ModuleIP"), "a");
    Write("[Param]\r\nModuleIP=b\r\n");
    EXPECT_EQ(Param("ModuleIP"), "b");
}

TEST_F(Ini, ParamKeysGoToTheConfigurationFileOfTheProgramFolderOfTheMoment) {
    modStrings::WriteParam(modStrings::kKeyDataCol, "4");
    EXPECT_EQ(Bytes(), QByteArray("[Param]\r\ndatacol=4\r\n"));
    {
        // A second program folder takes over for this block. Its file starts out missing, so the 4
        // written before must not be seen, and the 7 must not reach the first folder.
        const ProgramFolder other;
        EXPECT_EQ(modStrings::ReadParam(modStrings::kKeyDataCol), QString());
        modStrings::WriteParam(modStrings::kKeyDataCol, "7");
        EXPECT_EQ(other.read(modStrings::kIniFile), QByteArray("[Param]\r\ndatacol=7\r\n"));
    }
    // The end of the block brings the first folder back, with its own value untouched.
    EXPECT_EQ(modStrings::ReadParam(modStrings::kKeyDataCol), "4");
}

TEST(HeadKey, IsHeadAndTheNumberWithoutLeadingZeros) {
    EXPECT_EQ(modStrings::HeadKey(1), "head1");
    // The number is not padded to a common width, so in a plain text sort "head10" comes before
    // "head2".
    EXPECT_EQ(modStrings::HeadKey(10), "head10");
}
