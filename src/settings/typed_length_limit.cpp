#include "settings/typed_length_limit.h"

#include <QLineEdit>
#include <algorithm>

void LimitTypedLength(QLineEdit& box, int maxLength) {
    // QLineEdit cuts any text to its limit, so the limit follows a longer text down as the
    // operator shortens it.
    const auto follow = [&box, maxLength](const QString& text) {
        box.setMaxLength(std::max(maxLength, static_cast<int>(text.size())));
    };
    follow(box.text());
    QObject::connect(&box, &QLineEdit::textChanged, &box, follow);
}

void SetBoxText(QLineEdit& box, const QString& text) {
    box.setMaxLength(std::max(box.maxLength(), static_cast<int>(text.size())));
    box.setText(text);
}
