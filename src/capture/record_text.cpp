#include "capture/record_text.h"

namespace capture {

namespace {

bool IsDropped(QChar c) {
    return c == u' ' || c == u'\r' || c == u'\n' || c == QChar(u'\0');
}

}  // namespace

QString CleanRecord(const QString& raw) {
    QString clean;
    clean.reserve(raw.size());
    for (const QChar c : raw) {
        if (!IsDropped(c)) {
            clean.append(c);
        }
    }
    return clean;
}

QStringList SplitFields(const QString& clean, const QString& separator) {
    if (clean.isEmpty()) {
        return {};
    }
    if (separator.isEmpty()) {
        return {clean};
    }
    return clean.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

}  // namespace capture
