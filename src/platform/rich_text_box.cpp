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
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusProxy(view_);
}

void RichTextBox::setText(const QString& text) {
    text_ = text;
    pendingCarriageReturn_ = false;
    view_->setPlainText(ViewText(text));
}

void RichTextBox::AppendText(const QString& more) {
    if (more.isEmpty()) {
        return;
    }
    text_ += more;
    // A cursor of its own inserts at the end, so the operator's caret and scroll position
    // stay where they are.
    QTextCursor end(view_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(ViewText(more));
}

QString RichTextBox::ViewText(const QString& more) {
    QString view;
    view.reserve(more.size());
    for (qsizetype i = 0; i < more.size(); ++i) {
        const QChar c = more.at(i);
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
