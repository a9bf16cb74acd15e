#include "services/conversions.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "platform/error.h"

namespace modStrings {

namespace {

[[noreturn]] void ThrowTypeMismatch() {
    throw platform::TypeMismatchError();
}

[[noreturn]] void ThrowOverflow() {
    throw platform::OverflowError();
}

// Halves go to the even neighbour, whatever rounding mode the process is in.
double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) {
        return below + 1;
    }
    if (fraction < 0.5) {
        return below;
    }
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

template <typename Integer>
Integer ToInteger(const QString& text) {
    const double rounded = RoundHalfEven(CDbl(text));
    if (rounded < double(std::numeric_limits<Integer>::min()) ||
        rounded > double(std::numeric_limits<Integer>::max())) {
        ThrowOverflow();
    }
    return Integer(rounded);
}

bool IsValBlank(QChar ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\n';
}

bool IsDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

}  // namespace

double CDbl(const QString& text) {
    bool ok = false;
    // The default locale is the system's; only tests set another.
    const double value = QLocale().toDouble(text, &ok);
    if (!ok) {
        // The locale reads a well-formed number beyond the range as an infinity.
        if (std::isinf(value)) {
            ThrowOverflow();
        }
        ThrowTypeMismatch();
    }
    // "inf" and "nan" are words, not numbers.
    if (!std::isfinite(value)) {
        ThrowTypeMismatch();
    }
    return value;
}

qint16 CInt(const QString& text) {
    return ToInteger<qint16>(text);
}

qint32 CLng(const QString& text) {
    return ToInteger<qint32>(text);
}

double Val(const QString& text) {
    QString squeezed = text;
    squeezed.removeIf(IsValBlank);

    // The longest start of the text in the form [sign] digits [. digits] [E|D [sign] digits].
    qsizetype end = 0;
    const auto at = [&](qsizetype i) { return i < squeezed.size() ? squeezed[i] : QChar(); };
    const auto skipDigits = [&](qsizetype& i) {
        const qsizetype start = i;
        while (IsDigit(at(i))) {
            ++i;
        }
        return i - start;
    };
    if (at(end) == u'+' || at(end) == u'-') {
        ++end;
    }
    qsizetype mantissaDigits = skipDigits(end);
    if (at(end) == u'.') {
        ++end;
        mantissaDigits += skipDigits(end);
    }
    if (mantissaDigits == 0) {
        return 0;
    }
    QString number = squeezed.first(end);
    if (QStringLiteral("eEdD").contains(at(end))) {
        qsizetype exponentEnd = end + 1;
        if (at(exponentEnd) == u'+' || at(exponentEnd) == u'-') {
            ++exponentEnd;
        }
        // An exponent letter without digits after it is not part of the number.
        if (skipDigits(exponentEnd) > 0) {
            number += u'e' + squeezed.sliced(end + 1, exponentEnd - end - 1);
        }
    }
    // Out of range gives an infinity (or 0 for a tiny number), which is what is wanted here.
    return QLocale::c().toDouble(number);
}

}  // namespace modStrings
