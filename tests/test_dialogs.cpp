/*
 * Drives the station's message boxes and open dialog in their real Qt form, then the fake that
 * other tests put in their place. A real box blocks its caller until it is answered, so a test
 * first queues a zero-delay timer and then makes the call. The timer fires inside the dialog's own
 * event loop, reads the widget and answers it, and only then does the call return. The fake needs
 * no timer: it takes answers from queues the test fills and records what it was asked. Both are
 * reached through platform::dialogs().
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/dialogs.h"
#include "support/fake_dialogs.h"
#include "support/qt_printers.h"

namespace msgbox = platform::msgbox;

namespace {

// Holds copies of the box's properties, taken while it is on screen. The format starts as
// AutoText, so a box that never came up cannot pass for one that shows plain text.
struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Shows a real box and answers it with a key once it is up; returns what the box showed and
// the answer the station got.
std::pair<SeenBox, int> ShowAndPress(const QString& prompt, int buttons, const QString& title,
                                     Qt::Key key) {
    SeenBox seen;
    // Must be queued before MsgBox, which does not return until the box is answered. The lambda
    // may hold references to the locals because it runs during that call.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            // Qt marks a button's shortcut letter with an ampersand, so "&Yes" is compared as
            // "Yes" and the tests do not depend on where the mark stands.
            seen.buttons << button->text().remove(u'&');
        }
        if (box->defaultButton() != nullptr) {
            seen.defaultButton = box->defaultButton()->text().remove(u'&');
        }
        // Ends the modal loop and lets MsgBox return. Return presses the default button and Escape
        // the box's escape button, so the key decides which rule a test exercises. Everything has
        // to be read before this point.
        QTest::keyClick(box, key);
    });
    const int answer = platform::dialogs().MsgBox(prompt, buttons, title);
    return {seen, answer};
}

}  // namespace

// The empty title is what brings in the application's own. The blank at the end of the prompt has
// to survive too.
TEST(RealDialogs, AnOkOnlyBoxWithoutTitleShowsTheApplicationTitle) {
    const auto [seen, answer] = ShowAndPress("Setting Update ", msgbox::OKOnly, "", Qt::Key_Return);
    EXPECT_EQ(answer, msgbox::OK);
    EXPECT_EQ(seen.title, "VANTREL");
    EXPECT_EQ(seen.text, "Setting Update ");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
}

// A box shows device text, file names and database errors: none of it is markup.
TEST(RealDialogs, EveryBoxShowsItsTextAsPlainText) {
    // With automatic format detection the tags would turn this into rich text. QMessageBox::text()
    // returns the same string either way, so it is the check of the format that proves the tags
    // are shown as characters.
    const QString prompt = "Barcode 1-: <b>A1</b>Len9\r<img src=\"x.png\"> & more";
    for (const int buttons : {msgbox::OKOnly, msgbox::YesNo | msgbox::Question}) {
        const auto [seen, answer] = ShowAndPress(prompt, buttons, "", Qt::Key_Return);
        EXPECT_EQ(seen.format, Qt::PlainText) << buttons;
        EXPECT_EQ(seen.text, prompt) << buttons;
    }
}

TEST(RealDialogs, YesNoBoxesHonourIconDefaultButtonAndEscape) {
    // The buttons value joins the button set, the icon and the default button in one number.
    // Return picks the default: Yes in the first row, No in the second because of DefaultButton2.
    // In the third row Yes is still the default, yet Escape answers No.
    const struct {
        int buttons;
        Qt::Key key;
        QMessageBox::Icon icon;
        const char* defaultButton;
        int answer;
    } cases[] = {
        {msgbox::YesNo | msgbox::Question, Qt::Key_Return, QMessageBox::Question, "Yes",
         msgbox::Yes},
        {msgbox::YesNo | msgbox::Exclamation | msgbox::DefaultButton2, Qt::Key_Return,
         QMessageBox::Warning, "No", msgbox::No},
        {msgbox::YesNo | msgbox::Critical, Qt::Key_Escape, QMessageBox::Critical, "Yes",
         msgbox::No},
        {msgbox::YesNo | msgbox::Information, Qt::Key_Return, QMessageBox::Information, "Yes",
         msgbox::Yes},
    };
    for (const auto& c : cases) {
        const auto [seen, answer] = ShowAndPress("Delete all?", c.buttons, "Confirm", c.key);
        EXPECT_EQ(answer, c.answer) << c.buttons;
        EXPECT_EQ(seen.title, "Confirm");
        EXPECT_EQ(seen.icon, c.icon) << c.buttons;
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << c.buttons;
        EXPECT_EQ(seen.buttons.size(), 2);
    }
}

TEST(RealDialogs, OpenFilterTextBecomesQtNameFilters) {
    // The text is a run of name and pattern parts, each closed by a bar, and two parts make one
    // entry. The bar at the end therefore adds no further entry.
    EXPECT_EQ(platform::QtFileFilters("Text Files|*.txt|All Files|*.*|"),
              (QStringList{"Text Files (*.txt)", "All Files (*.*)"}));
    // Semicolons separate patterns and the blanks around them go, so " *.csv ; *.txt " becomes
    // "(*.csv *.txt)". "Odd" has no pattern after it and is dropped.
    EXPECT_EQ(platform::QtFileFilters("Data| *.csv ; *.txt |Odd|"),
              QStringList{"Data (*.csv *.txt)"});
    EXPECT_EQ(platform::QtFileFilters(""), QStringList());
    // A name that already ends with its patterns is not given them a second time, and keeps
    // its blanks.
    EXPECT_EQ(platform::QtFileFilters("Text File (*.txt)|*.txt| EXCEL CSV Files(*.CSV)|*.CSV|"),
              (QStringList{"Text File (*.txt)", " EXCEL CSV Files(*.CSV)"}));
    // Only the entry's own patterns count as already present: "(*.txt)" does not cover *.csv, so
    // that is added. "(*.a *.b)" does cover "*.a;*.b", although the separators differ.
    EXPECT_EQ(platform::QtFileFilters("Text (*.txt)|*.csv|Both (*.a *.b)|*.a;*.b|"),
              (QStringList{"Text (*.txt) (*.csv)", "Both (*.a *.b)"}));
}

// Qt's dialog drops the blanks around an entry's name; the entry is still chosen by index.
TEST(RealDialogs, OpenDialogListsEachEntryOnceAndSelectsTheOneWithALeadingBlank) {
    QStringList entries;
    QString selectedFilter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A fatal assertion leaves only the lambda; the test function itself goes on.
        ASSERT_NE(dialog, nullptr);
        entries = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        // Closing without a choice ends ShowOpen, so the filters are copied first.
        dialog->close();
    });
    platform::dialogs().ShowOpen(nullptr, "Text File (*.txt)|*.txt| EXCEL CSV Files(*.CSV)|*.CSV|",
                                 2);
    EXPECT_EQ(entries, (QStringList{"Text File (*.txt)", "EXCEL CSV Files(*.CSV)"}));
    EXPECT_EQ(selectedFilter, "EXCEL CSV Files(*.CSV)");
}

TEST(RealDialogs, OpenDialogSelectsTheFilterByIndexAndReturnsTheChosenFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("records.txt");
    // Makes an empty file for the dialog to choose. The temporary QFile closes it again at the end
    // of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    QString selectedFilter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        selectedFilter = dialog->selectedNameFilter();
        dialog->setDirectory(dir.path());
        dialog->selectFile(file);
        // QFileDialog declares accept() as protected, so it is invoked by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The filter index counts from 1, so 2 means "Text Files" here.
    const auto chosen = platform::dialogs().ShowOpen(nullptr, "All Files|*.*|Text Files|*.txt|", 2);
    EXPECT_EQ(selectedFilter, "Text Files (*.txt)");
    EXPECT_EQ(chosen, file);

    // A dialog closed without a choice gives no value at all, which callers can tell from a file
    // name.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(platform::dialogs().ShowOpen(nullptr, "All Files|*.*|", 1), std::nullopt);
}

TEST(FakeDialogs, AnswersFromItsQueuesThenWithTheUsualButtonAndRestoresTheRealOnes) {
    // Taken before the fake exists, to prove at the end that its destructor puts this same object
    // back.
    platform::Dialogs* real = &platform::dialogs();
    {
        FakeDialogs fake;
        EXPECT_EQ(&platform::dialogs(), &fake);
        // One answer in each queue for two calls of each kind: the first call uses it up and the
        // second finds the queue empty. The second box then gets OK, and the second open call gets
        // no file.
        fake.answers = {msgbox::No};
        fake.openAnswers = {QString("a.txt")};
        EXPECT_EQ(platform::dialogs().MsgBox("q", msgbox::YesNo, ""), msgbox::No);
        EXPECT_EQ(platform::dialogs().MsgBox("m", msgbox::OKOnly, "t"), msgbox::OK);
        EXPECT_EQ(platform::dialogs().ShowOpen(nullptr, "f|*.*|", 1), QString("a.txt"));
        EXPECT_EQ(platform::dialogs().ShowOpen(nullptr, "g|*.*|", 2), std::nullopt);
        // Stops the test before boxes[1] is read if a call was not recorded.
        ASSERT_EQ(fake.boxes.size(), 2u);
        EXPECT_EQ(fake.boxes[1].title, "t");
        ASSERT_EQ(fake.openCalls.size(), 2u);
        EXPECT_EQ(fake.openCalls[1].filter, "g|*.*|");
        EXPECT_EQ(fake.openCalls[1].filterIndex, 2);
    }
    EXPECT_EQ(&platform::dialogs(), real);
}

// A confirmation that no test scripted is a fault of the test; answering it with No keeps an
// unconfirmed action (a delete, say) from happening.
TEST(FakeDialogs, AYesNoBoxThatNoTestScriptedFailsTheTestAndAnswersNo) {
    FakeDialogs fake;
    int answer = 0;
    // Expects the statement to raise one non-fatal failure whose message contains "Delete?", and
    // keeps that failure from counting against this test. The prompt in the message tells which
    // box lacked a scripted answer.
    EXPECT_NONFATAL_FAILURE(
        answer = platform::dialogs().MsgBox("Delete?", msgbox::YesNo | msgbox::Question, ""),
        "Delete?");
    EXPECT_EQ(answer, msgbox::No);
    EXPECT_EQ(fake.boxes.size(), 1u);
}
