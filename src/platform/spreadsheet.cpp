#include "platform/spreadsheet.h"

#include "platform/xlsx_spreadsheet.h"

namespace platform {

namespace {

std::function<std::unique_ptr<SpreadsheetApplication>()>& InstalledFactory() {
    static std::function<std::unique_ptr<SpreadsheetApplication>()> factory;
    return factory;
}

}  // namespace

std::unique_ptr<SpreadsheetApplication> CreateSpreadsheetApplication() {
    if (const auto& factory = InstalledFactory()) {
        return factory();
    }
    return std::make_unique<XlsxSpreadsheet>();
}

void setSpreadsheetFactory(std::function<std::unique_ptr<SpreadsheetApplication>()> factory) {
    InstalledFactory() = std::move(factory);
}

}  // namespace platform
