#include "services/config_keys.h"

namespace modStrings {

QString HeadKey(int field) {
    return QStringLiteral("head") + QString::number(field);
}

}  // namespace modStrings
