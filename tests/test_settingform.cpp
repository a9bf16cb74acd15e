/*
 * Drives the real settings window with keys, drops and clicks and compares it with quillet.INI in
 * a program folder. The SettingForm fixture opens the window with Open, which reads the file;
 * Unload closes it and carries out its deletion, so a later Open reads afresh. The count in
 * txtdatacol decides how many heading rows show, and Rows turns that into a text of plus and minus
 * signs. Edits reach the file through ClickUpdate, whose message box is caught by the fake
 * dialogs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <optional>

#include "platform/dialogs.h"
#include "platform/profile.h"
#include "settings/settingform.h"
#include "support/fake_dialogs.h"
#include "support/program_folder.h"

namespace {

const QString kIni = QStringLiteral("quillet.INI");

// Nine headings as the file holds them, head1 to head9.
const QByteArray kNineHeadings =
    "head1=Width\r\nhead2=Height\r\nhead3=Length\r\nhead4=Weight\r\nhead5=Code\r\n"
    "head6=Barcode\r\nhead7=User\r\nhead8=Gate\r\nhead9=Shift\r\n";
const QStringList kHeadingValues = {"Width",   "Height", "Length", "Weight", "Code",
                                    "Barcode", "User",   "Gate",   "Shift"};

// The count varies while all nine headings stay in the file, so the tests can tell a hidden row
// from an empty one. ModuleIP is there to prove that an update leaves a key it does not handle
// alone.
QByteArray IniWith(const QByteArray& datacol) {
    return "[Param]\r\nModuleIP=10.0.0.5\r\ndatasplit=,\r\ndatacol=" + datacol + "\r\n" +
           kNineHeadings;
}

class SettingForm : public ::testing::Test {
  protected:
    void TearDown() override { Unload(); }

    settingform* Open() {
        form_ = settingform::Show();
        return form_;
    }

    // Closing unloads the window; its deletion is posted, so it is carried out here.
    void Unload() {
        if (form_) {
            form_->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // form_ is a QPointer and turns null by itself when the window is deleted. If it does not,
        // the window outlived its closing and the next Open could get the old one.
        ASSERT_TRUE(form_.isNull());
    }

    QLineEdit* Box(const QString& name) const {
        auto* box = form_->findChild<QLineEdit*>(name);
        EXPECT_NE(box, nullptr) << name.toStdString();
        return box;
    }
    QLineEdit* DataCol() const { return Box("txtdatacol"); }
    QLineEdit* Heading(int field) const {
        // Fields count from 1 and the control names from 0, so head1 belongs to txthead1_0 and
        // head9 to txthead1_8.
        return Box(QStringLiteral("txthead1_%1").arg(field - 1));
    }

    // "+" for a shown heading row, "-" for a hidden one, row 1 first. A row whose label and
    // box disagree shows as "?".
    QString Rows() const {
        QString rows;
        for (int i = 0; i < 9; ++i) {
            const auto* label = form_->findChild<QLabel*>(QStringLiteral("Label3_%1").arg(i));
            const auto* box = form_->findChild<QLineEdit*>(QStringLiteral("txthead1_%1").arg(i));
            rows += label->isHidden() != box->isHidden() ? '?' : box->isHidden() ? '-' : '+';
        }
        return rows;
    }

    QStringList Headings() const {
        QStringList headings;
        for (int field = 1; field <= 9; ++field) {
            headings << Heading(field)->text();
        }
        return headings;
    }

    // The stored value of a key of section Param, or nothing when the key is missing.
    std::optional<QString> Stored(const QString& key) const {
        // The marker is given as the default value, so getting it back means the key is missing.
        // An empty text means the key is there without a value, a difference the update tests rely
        // on.
        const QString missing = QStringLiteral("\x01missing");
        QString value;
        platform::GetPrivateProfileString("Param", key, missing, value, 255, folder.file(kIni));
        return value == missing ? std::nullopt : std::optional<QString>(value);
    }

    void ClickUpdate() const {
        QTest::mouseClick(form_->findChild<QPushButton*>("cmdUpdate"), Qt::LeftButton);
    }

    ProgramFolder folder;
    FakeDialogs dialogs;
    QPointer<settingform> form_;
};

TEST_F(SettingForm, WithoutAnIniFileShowsNoRowsAndUpdateCreatesEveryKeyEmpty) {
    Open();
    EXPECT_EQ(Box("txtDataSplit")->text(), "");
    EXPECT_EQ(DataCol()->text(), "");
    EXPECT_EQ(Rows(), "---------");

    // Nothing was typed, and still all eleven keys are written, as empty values. The window stays
    // open after the message.
    ClickUpdate();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "Setting Update ");
    EXPECT_EQ(dialogs.boxes[0].buttons, platform::msgbox::OKOnly);
    QStringList keys = {"datasplit", "datacol"};
    for (int field = 1; field <= 9; ++field) {
        keys << QStringLiteral("head%1").arg(field);
    }
    for (const QString& key : keys) {
        EXPECT_EQ(Stored(key), "") << key.toStdString();
    }
    EXPECT_TRUE(form_->isVisible());
}

struct LoadCase {
    const char* datacol;
    const char* rows;
};

class SettingFormLoad : public SettingForm, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingFormLoad, ShowsOneRowPerFieldAndFillsEveryBox) {
    folder.write(kIni, IniWith(GetParam().datacol));
    Open();
    EXPECT_EQ(Box("txtDataSplit")->text(), ",");
    EXPECT_EQ(DataCol()->text(), GetParam().datacol);
    EXPECT_EQ(Rows(), GetParam().rows);
    // All nine boxes are filled, also those of hidden rows. "12" shows nine rows, not twelve, and
    // "x" counts as none.
    EXPECT_EQ(Headings(), kHeadingValues);
    EXPECT_EQ(dialogs.boxes.size(), 0u);
}

// A value longer than the box's limit, written by hand, is shown whole: the limit binds
// typing only, so "Update" writes back what was read.
INSTANTIATE_TEST_SUITE_P(FieldCounts, SettingFormLoad,
                         ::testing::Values(LoadCase{"3", "+++------"}, LoadCase{"9", "+++++++++"},
                                           LoadCase{"0", "---------"}, LoadCase{"12", "+++++++++"},
                                           LoadCase{"x", "---------"}));

TEST_F(SettingForm, DeletingTheCountHidesEveryRowAndTypingFiveShowsFive) {
    folder.write(kIni, IniWith("3"));
    Open();
    // Backspace empties the box first. It takes one character, so the 5 would otherwise be
    // refused; the 7 below is refused by that limit, not by the key filter, hence no beep.
    QTest::keyClick(DataCol(), Qt::Key_Backspace);
    EXPECT_EQ(DataCol()->text(), "");
    EXPECT_EQ(Rows(), "---------");

    QTest::keyClick(DataCol(), Qt::Key_5);
    EXPECT_EQ(DataCol()->text(), "5");
    EXPECT_EQ(Rows(), "+++++----");
    // The box takes no second digit.
    QTest::keyClick(DataCol(), Qt::Key_7);
    EXPECT_EQ(DataCol()->text(), "5");
    EXPECT_EQ(dialogs.beeps, 0);
}

TEST_F(SettingForm, DeleteAndArrowKeysReachTheCountBoxWithoutABeep) {
    folder.write(kIni, IniWith("3"));
    Open();
    QTest::keyClick(DataCol(), Qt::Key_Home);
    QTest::keyClick(DataCol(), Qt::Key_Delete);
    EXPECT_EQ(DataCol()->text(), "");
    EXPECT_EQ(Rows(), "---------");
    EXPECT_EQ(dialogs.beeps, 0);
}

struct RejectedKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class SettingFormRejectedKey : public SettingForm,
                               public ::testing::WithParamInterface<RejectedKey> {};

TEST_P(SettingFormRejectedKey, InTheCountBoxBeepsAndChangesNothing) {
    folder.write(kIni, IniWith("3"));
    // The clipboard holds a digit, so a paste that got through would turn the count into 7. That
    // is a valid count, which shows that the key itself is refused, not the pasted text.
    QApplication::clipboard()->setText("7");
    Open();
    // With the digit selected, any key that got through would replace it.
    DataCol()->selectAll();
    QTest::keyClick(DataCol(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(DataCol()->text(), "3");
    EXPECT_EQ(Rows(), "+++------");
    EXPECT_EQ(dialogs.beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingFormRejectedKey,
                         ::testing::Values(RejectedKey{"Letter", Qt::Key_A, Qt::NoModifier},
                                           RejectedKey{"Blank", Qt::Key_Space, Qt::NoModifier},
                                           RejectedKey{"Minus", Qt::Key_Minus, Qt::NoModifier},
                                           RejectedKey{"Enter", Qt::Key_Return, Qt::NoModifier},
                                           RejectedKey{"Paste", Qt::Key_V, Qt::ControlModifier}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Alt with a key makes no key press in the station's boxes, so it types nothing past either
// key filter.
TEST_F(SettingForm, AltCombinationsTypeNothingIntoTheBoxes) {
    folder.write(kIni, IniWith("3"));
    Open();
    DataCol()->selectAll();
    QTest::keyClick(DataCol(), Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(DataCol(), Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(DataCol()->text(), "3");
    EXPECT_EQ(Rows(), "+++------");
    QTest::keyClick(Heading(2), Qt::Key_Space, Qt::AltModifier);
    QTest::keyClick(Heading(2), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Heading(2)->text(), "Height");
    EXPECT_EQ(dialogs.beeps, 0);
}

// Drops text on a box the way the windowing system does, through the window.
void DropText(QLineEdit* box, const QString& text) {
    QWidget* window = box->window();
    // The events go to the window's handle, which exists once the window has been created, so the
    // drop waits until the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QMimeData mime;
    mime.setText(text);
    // Events sent to the window carry window coordinates, so the middle of the box is mapped to
    // them. Enter, move and drop follow in that order, because Qt picks the receiving box while
    // the drag enters and moves.
    const QPoint at = box->mapTo(window, box->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &drop);
}

// Dropped text would pass by the key filters, so the filtered boxes take none.
TEST_F(SettingForm, TheCountAndHeadingBoxesTakeNoDroppedText) {
    folder.write(kIni, IniWith("3"));
    Open();
    // Emptied first so that the limit of one character cannot be what keeps the "x" out.
    DataCol()->clear();
    DropText(DataCol(), "x");
    EXPECT_EQ(DataCol()->text(), "");
    DropText(Heading(2), " a b");
    EXPECT_EQ(Heading(2)->text(), "Height");
}

// What an input method commits (a dead key and a letter, say) is typed all the same.
void Commit(QLineEdit* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

TEST_F(SettingForm, TextCommittedByAnInputMethodGoesThroughTheKeyFilters) {
    folder.write(kIni, IniWith("3"));
    Open();
    // The box must have room, or the length limit would hide what the filter does. The letter is
    // refused with a beep, 4 is taken and shows four rows. In the heading the blanks are dropped
    // silently and the letter between them stays.
    DataCol()->clear();
    Commit(DataCol(), QString::fromUtf8("\u00e9"));
    EXPECT_EQ(DataCol()->text(), "");
    EXPECT_EQ(dialogs.beeps, 1);
    Commit(DataCol(), "4");
    EXPECT_EQ(DataCol()->text(), "4");
    EXPECT_EQ(Rows(), "++++-----");
    Commit(Heading(2), QString::fromUtf8(" \u00e9 "));
    EXPECT_EQ(Heading(2)->text(), QString::fromUtf8("Height\u00e9"));
    EXPECT_EQ(dialogs.beeps, 1);
}

TEST_F(SettingForm, ABlankTypedIntoAHeadingIsDroppedWithoutABeep) {
    folder.write(kIni, IniWith("2"));
    Open();
    QTest::keyClicks(Heading(2), " Max H t");
    EXPECT_EQ(Heading(2)->text(), "HeightMaxHt");
    EXPECT_EQ(dialogs.beeps, 0);
}

TEST_F(SettingForm, LimitsBindTypingButKeepALongerStoredValueWhole) {
    const QString longHeading = "TwentyCharsHeading20";
    folder.write(kIni, "[Param]\r\ndatacol=3\r\nhead1=" + longHeading.toLatin1() + "\r\n");
    Open();
    EXPECT_EQ(Heading(1)->text(), longHeading);
    QTest::keyClicks(Heading(1), "x");
    EXPECT_EQ(Heading(1)->text(), longHeading);
    // 20 characters less six leave 14, one below the limit of 15. So "y" still fits and "z" does
    // not.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(Heading(1), Qt::Key_Backspace);
    }
    QTest::keyClicks(Heading(1), "yz");
    EXPECT_EQ(Heading(1)->text(), longHeading.first(14) + "y");

    // 17 letters are typed and the first 15, A to O, are kept. head2 is missing from the file, so
    // the box starts empty.
    QTest::keyClicks(Heading(2), "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(Heading(2)->text(), "ABCDEFGHIJKLMNO");
    QTest::keyClicks(Box("txtDataSplit"), ";|");
    EXPECT_EQ(Box("txtDataSplit")->text(), ";");
}

TEST_F(SettingForm, UpdateWritesBackAStoredValueLongerThanTheLimit) {
    folder.write(kIni, "[Param]\r\ndatacol=12\r\nhead1=TwentyCharsHeading20\r\n");
    Open();
    ClickUpdate();
    // 12 is two characters in a box that takes one by typing, and the heading has 20 against a
    // limit of 15. A limit that cut loaded text would lose data on a plain Update.
    EXPECT_EQ(Stored("datacol"), "12");
    EXPECT_EQ(Stored("head1"), "TwentyCharsHeading20");
}

TEST_F(SettingForm, AHeadingOfAHiddenRowIsStillWrittenAndReadBack) {
    Open();
    // Heading 7 is typed while nine rows show, then the count goes down to 3. Hiding the row must
    // not clear its box, because Update writes the hidden headings as well.
    QTest::keyClick(DataCol(), Qt::Key_9);
    QTest::keyClicks(Heading(7), "Gate");
    QTest::keyClick(DataCol(), Qt::Key_Backspace);
    QTest::keyClick(DataCol(), Qt::Key_3);
    ASSERT_EQ(Rows(), "+++------");

    ClickUpdate();
    EXPECT_EQ(Stored("datacol"), "3");
    EXPECT_EQ(Stored("head7"), "Gate");

    Unload();
    Open();
    EXPECT_EQ(Heading(7)->text(), "Gate");
    EXPECT_EQ(Rows(), "+++------");
}

TEST_F(SettingForm, ASecondShowKeepsUnsavedEditsAndAReopenReadsTheFileAfresh) {
    folder.write(kIni, IniWith("2"));
    settingform* first = Open();
    QTest::keyClicks(Heading(1), "Edited");
    // While the window is open, Show returns it as it is and does not read the file again, so the
    // edit stays.
    EXPECT_EQ(settingform::Show(), first);
    EXPECT_EQ(Heading(1)->text(), "WidthEdited");

    Unload();
    EXPECT_EQ(Stored("head1"), "Width");
    folder.write(kIni, "[Param]\r\ndatacol=1\r\nhead1=Changed\r\n");
    Open();
    EXPECT_EQ(Heading(1)->text(), "Changed");
    EXPECT_EQ(Rows(), "+--------");
}

TEST_F(SettingForm, UpdateWithAnEmptyCountWritesAnEmptyDatacol) {
    folder.write(kIni, IniWith("4"));
    Open();
    QTest::keyClick(DataCol(), Qt::Key_Backspace);
    ClickUpdate();
    // The empty count is written as an empty value, not skipped, and the headings of the now
    // hidden rows keep theirs.
    EXPECT_EQ(Stored("datacol"), "");
    EXPECT_EQ(Stored("datasplit"), ",");
    EXPECT_EQ(Stored("head4"), "Weight");
    EXPECT_EQ(Stored("ModuleIP"), "10.0.0.5");
}

// Marks the INI file, or its folder, read-only while it lives.
class ReadOnly {
  public:
    ReadOnly(const QString& folder, const QString& file, bool folderReadOnly)
        : folder_(folder.toLocal8Bit()), file_(file.toLocal8Bit()) {
        // Mode 0555 lets the folder be read but stops files from being created, renamed or deleted
        // in it. The INI file stays writable in that case, so the test covers an update refused
        // because of the folder alone; otherwise the file is 0444 and the folder is open.
        chmod(folder_.constData(), folderReadOnly ? 0555 : 0700);
        chmod(file_.constData(), folderReadOnly ? 0666 : 0444);
    }
    ~ReadOnly() {
        chmod(file_.constData(), 0600);
        chmod(folder_.constData(), 0700);
    }

  private:
    QByteArray folder_;
    QByteArray file_;
};

class SettingFormRefused : public SettingForm, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingFormRefused, UpdateStillReportsAndTheFileKeepsEveryLine) {
    const QByteArray before = IniWith("3");
    folder.write(kIni, before);
    Open();
    QTest::keyClicks(Heading(1), "Edited");
    {
        // The changed modes last for the inner block, and Update runs within it. The file is
        // compared afterwards: not a line may have changed, yet the message appears as after a
        // successful update.
        const ReadOnly readOnly(folder.path(), folder.file(kIni), GetParam());
        ClickUpdate();
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "Setting Update ");
    EXPECT_EQ(folder.read(kIni), before);
}

INSTANTIATE_TEST_SUITE_P(ReadOnly, SettingFormRefused, ::testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "Folder" : "File"; });

TEST_F(SettingForm, PlacesItsControlsAsDesignedAndKeepsThemOnResize) {
    Open();
    EXPECT_EQ(form_->windowTitle(), "Setting Form");
    EXPECT_EQ(form_->size(), QSize(715, 485));
    EXPECT_EQ(form_->font().family(), "Calibri");
    EXPECT_DOUBLE_EQ(form_->font().pointSizeF(), 9.75);
    const QRect screen = form_->screen()->availableGeometry();
    EXPECT_LE((form_->frameGeometry().center() - screen.center()).manhattanLength(), 2);

    // left, top, width, height in twips, at 15 twips per pixel
    struct Place {
        QString name;
        int left, top, width, height;
    };
    std::vector<Place> places = {
        {"Frame1", 120, 120, 6135, 7095},       {"Label1", 360, 360, 2175, 375},
        {"txtDataSplit", 3000, 360, 1455, 375}, {"Label2", 360, 840, 2175, 375},
        {"txtdatacol", 3000, 840, 1455, 375},   {"Line1", 0, 1440, 6135, 30},
        {"cmdUpdate", 3720, 6000, 1575, 375}};
    // Rows are 480 twips apart, 32 pixels: the first starts at 1680 / 15 = 112 and the ninth at
    // 5520 / 15 = 368.
    for (int i = 0; i < 9; ++i) {
        places.push_back({QStringLiteral("Label3_%1").arg(i), 360, 1680 + 480 * i, 975, 375});
        places.push_back({QStringLiteral("txthead1_%1").arg(i), 2040, 1680 + 480 * i, 3255, 375});
    }
    // Resized before the comparison, so a control that moved or stretched with the window would be
    // found.
    form_->resize(1000, 700);
    for (const Place& p : places) {
        const auto* control = form_->findChild<QWidget*>(p.name);
        ASSERT_NE(control, nullptr) << p.name.toStdString();
        EXPECT_EQ(control->geometry(), QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15))
            << p.name.toStdString();
    }

    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(form_->findChild<QLabel*>(QStringLiteral("Label3_%1").arg(i))->text(),
                  QStringLiteral("Head %1").arg(i + 1));
    }
    EXPECT_EQ(form_->findChild<QLabel*>("Label1")->text(), "Data Split With");
    EXPECT_EQ(form_->findChild<QLabel*>("Label2")->text(), "Data Columns");
    EXPECT_EQ(form_->findChild<QPushButton*>("cmdUpdate")->text(), "Update");
    EXPECT_EQ(DataCol()->toolTip(), "Max Length 1");
    EXPECT_EQ(Heading(1)->toolTip(), "Remove Space");
    EXPECT_EQ(Heading(2)->toolTip(), "");
    EXPECT_EQ(DataCol()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(Box("txtDataSplit")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Line1 is 30 twips high, which makes two pixels, and both have to be dark blue.
    const QImage line = form_->findChild<QFrame*>("Line1")->grab().toImage();
    EXPECT_EQ(line.pixelColor(line.width() / 2, 0), QColor(0, 0, 128));
    EXPECT_EQ(line.pixelColor(line.width() / 2, 1), QColor(0, 0, 128));
}

TEST_F(SettingForm, TabRunsTopToBottom) {
    Open();
    QStringList order;
    // The focus chain is a ring, so the walk ends when it is back at the first box; do-while lets
    // it leave that box first. Controls that Tab does not stop at, such as labels, are in the
    // chain too and are skipped.
    QWidget* w = Box("txtDataSplit");
    do {
        if (w->focusPolicy() & Qt::TabFocus) {
            order << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != Box("txtDataSplit"));
    QStringList expected = {"txtDataSplit", "txtdatacol"};
    for (int i = 0; i < 9; ++i) {
        expected << QStringLiteral("txthead1_%1").arg(i);
    }
    expected << "cmdUpdate";
    EXPECT_EQ(order, expected);
}

}  // namespace
