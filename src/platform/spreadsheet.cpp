#include "platform/spreadsheet.h"

#include "platform/replaceable_factory.h"
#include "platform/xlsx_spreadsheet.h"

namespace platform {

namespace {

ReplaceableFactory<SpreadsheetApplication, XlsxSpreadsheet>& Applications() {
    static ReplaceableFactory<SpreadsheetApplication, XlsxSpreadsheet> factory;
    return factory;
}

}  // namespace

std::unique_ptr<SpreadsheetApplication> CreateSpreadsheetApplication() {
    return Applications().Create();
}

void setSpreadsheetFactory(std::function<std::unique_ptr<SpreadsheetApplication>()> factory) {
    Applications().Install(std::move(factory));
}

}  // namespace platform
