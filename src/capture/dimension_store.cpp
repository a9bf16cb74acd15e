#include "capture/dimension_store.h"

#include <exception>
#include <memory>

#include "platform/clock.h"
#include "platform/database.h"
#include "services/app_state.h"
#include "services/config_keys.h"
#include "services/ini.h"
#include "services/station_connection.h"
#include "services/station_files.h"

namespace capture {

void SaveData(double xheight, double xwidth, double xLength, double xweight, const QString& xcode,
              const QString& xbarcode, const QString& xgate, QString& xsave) {
    xsave = QStringLiteral("N");
    try {
        // No row matches: the record set only lends the columns of db to the new row.
        std::shared_ptr<platform::Recordset> rs;
        modStrings::OpenRecordset({QStringLiteral("Select * from db where 1=2"), {}}, rs,
                                  modStrings::DbConn);
        rs->AddNew();
        rs->SetField(QStringLiteral("Height"), xheight);
        rs->SetField(QStringLiteral("Width"), xwidth);
        rs->SetField(QStringLiteral("Length"), xLength);
        rs->SetField(QStringLiteral("Weight"), xweight);
        rs->SetField(QStringLiteral("plccode"), xcode);
        rs->SetField(QStringLiteral("barcode"), xbarcode);
        rs->SetField(QStringLiteral("xuser"), QString::fromLatin1(kDimensionUser));
        rs->SetField(QStringLiteral("dtplc"), platform::clock().Now().date());
        rs->SetField(QStringLiteral("timeplc"), platform::clock().Now().time());
        rs->SetField(QStringLiteral("gate"), xgate);
        rs->Update();
        xsave = QStringLiteral("Y");
    } catch (const std::exception&) {
        // The caller reads the outcome from xsave alone; the unfinished row goes with the
        // record set.
    }
}

QString GateOf(const QString& barcode) {
    if (barcode.isEmpty()) {
        return QString();
    }
    return modStrings::ReadIni(modStrings::StationFile(modStrings::kGateTableFile),
                               modStrings::kSectionBarcode, barcode);
}

}  // namespace capture
