#include <gtest/gtest.h>

#include "platform/rich_text_box.h"
#include "support/wait_until.h"

namespace {

TEST(OutputPane, TextIsExactlyWhatWasSetAndTheViewCatchesUp) {
    platform::RichTextBox pane;
    pane.show();
    pane.AppendText("a\r");
    pane.AppendText("\nb\r\n");
    pane.AppendText(QString::fromLatin1("\0c\rd\n", 5));
    pane.AppendText("");
    EXPECT_EQ(pane.Text(), QString::fromLatin1("a\r\nb\r\n\0c\rd\n", 11));
    // The view shows every line break once, and NUL as a visible symbol.
    EXPECT_TRUE(WaitUntil([&] {
        return pane.ViewPlainText() == QString::fromUtf8(
                                           "a\nb\n\xE2\x90\x80"
                                           "c\nd\n");
    }));
}

TEST(OutputPane, SetTextReplacesTextAndViewAtOnce) {
    platform::RichTextBox pane;
    pane.AppendText("old\r\n");
    pane.setText("new\r");
    pane.AppendText("\nmore");
    pane.FlushView();
    EXPECT_EQ(pane.Text(), "new\r\nmore");
    EXPECT_EQ(pane.ViewPlainText(), "new\nmore");
    pane.setText("");
    EXPECT_EQ(pane.Text(), "");
    EXPECT_EQ(pane.ViewPlainText(), "");
}

}  // namespace
