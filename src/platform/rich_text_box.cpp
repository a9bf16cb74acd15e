#include "platform/rich_text_box.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr QChar kNulSymbol(0x2400);

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QWidget(parent), view_(new QPlainTextEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setReadOnly(true);
    view_->setUndoRedoEnabled(false);
    view_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusProxy(view_);
    viewDelay_.setSingleShot(true);
    viewDelay_.setInterval(kViewDelayMs);
    connect(&viewDelay_, &QTimer::timeout, this, &RichTextBox::FlushView);
}

void RichTextBox::setText(const QString& text) {
    text_ = text;
    notShown_.clear();
    viewDelay_.stop();
    pendingCarriageReturn_ = false;
    view_->setPlainText(ViewText(text));
}

void RichTextBox::AppendText(const QString& more) {
    if (more.isEmpty()) {
        return;
    }
    text_ += more;
    notShown_ += more;
    if (!viewDelay_.isActive()) {
        viewDelay_.start();
    }
}

void RichTextBox::FlushView() {
    viewDelay_.stop();
    if (notShown_.isEmpty()) {
        return;
    }
    // A cursor of its own inserts at the end, so the operator's caret and scroll position
    // stay where they are.
    QTextCursor end(view_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(ViewText(notShown_));
    notShown_.clear();
}

QString RichTextBox::ViewPlainText() const {
    return view_->toPlainText();
}

QString RichTextBox::ViewText(const QString& more) {
    QString view;
    view.reserve(more.size());
    for (const QChar c : more) {
        if (c == u'\n' && pendingCarriageReturn_) {
            pendingCarriageReturn_ = false;
            continue;
        }
        pendingCarriageReturn_ = c == u'\r';
        if (c == u'\r') {
            view.append(u'\n');
        } else if (c == QChar(u'\0')) {
            view.append(kNulSymbol);
        } else {
            view.append(c);
        }
    }
    return view;
}

}  // namespace platform
