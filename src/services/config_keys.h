#pragma once

#include <QString>

namespace modStrings {

// Section and keys of the station configuration file.
inline constexpr const char* kSectionParam = "Param";
inline constexpr const char* kKeyModuleIP = "ModuleIP";
inline constexpr const char* kKeyModulePort = "ModulePort";
inline constexpr const char* kKeyDataSplit = "datasplit";
inline constexpr const char* kKeyDataCol = "datacol";

// The heading key of field n: "head" and n ("head1" .. "head10").
QString HeadKey(int field);

// Section of the gate table INFO.INI.
inline constexpr const char* kSectionBarcode = "BARCODE";

}  // namespace modStrings
