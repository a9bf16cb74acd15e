#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

namespace platform {

// The output pane: a read-only, scrollable text view whose Text is exactly the text the
// station set, carriage returns and line feeds as they were given. Appending costs the
// length of what is appended, not of what the pane already holds, so a pane that collects
// a whole day of records stays as quick as an empty one.
class RichTextBox : public QWidget {
    Q_OBJECT
  public:
    // How long appended text may wait before the view shows it. Text is exact at once; the
    // view catches up in batches, so that a flood of records is not a flood of repaints.
    static constexpr int kViewDelayMs = 50;

    explicit RichTextBox(QWidget* parent = nullptr);

    const QString& Text() const { return text_; }
    void setText(const QString& text);
    // The same as setText(Text() + more), without touching what is already shown.
    void AppendText(const QString& more);

    // Shows the text appended since the view last caught up, now.
    void FlushView();
    // The text as the view shows it (lines ended by '\n').
    QString ViewPlainText() const;

  private:
    // The text as the view shows it: CR LF, a lone CR and a lone LF each end a line, and
    // NUL, which the view cannot show, stands as a visible symbol.
    QString ViewText(const QString& more);

    QString text_;
    QString notShown_;
    QPlainTextEdit* view_;
    QTimer viewDelay_;
    // The text shown so far ended in a CR: an LF at the start of the next part completes
    // that line break rather than starting a new one.
    bool pendingCarriageReturn_ = false;
};

}  // namespace platform
