#include "support/control_geometry.h"

#include <QFile>
#include <QXmlStreamReader>
#include <vector>

namespace {

// Reads the <rect> of a <property name="geometry"> that the reader stands in.
QRect ReadRect(QXmlStreamReader& xml) {
    QRect rect;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"rect") {
            while (xml.readNextStartElement()) {
                const int value = xml.readElementText().toInt();
                if (xml.name() == u"x") {
                    rect.moveLeft(value);
                } else if (xml.name() == u"y") {
                    rect.moveTop(value);
                } else if (xml.name() == u"width") {
                    rect.setWidth(value);
                } else if (xml.name() == u"height") {
                    rect.setHeight(value);
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return rect;
}

}  // namespace

QRect ControlRectInWindow(const QString& uiFile, const QString& controlName) {
    QFile file(uiFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&file);
    // The offsets of the widgets open around the reader; the window itself counts as none.
    std::vector<QPoint> origins;
    std::vector<QString> names;
    int widgetDepth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget") {
            ++widgetDepth;
            names.push_back(xml.attributes().value(QLatin1String("name")).toString());
            origins.emplace_back(0, 0);
        } else if (xml.isEndElement() && xml.name() == u"widget") {
            --widgetDepth;
            names.pop_back();
            origins.pop_back();
        } else if (xml.isStartElement() && xml.name() == u"property" &&
                   xml.attributes().value(QLatin1String("name")) == u"geometry" &&
                   widgetDepth > 1) {
            const QRect rect = ReadRect(xml);
            origins.back() = rect.topLeft();
            if (names.back() == controlName) {
                QPoint offset;
                for (std::size_t i = 1; i + 1 < origins.size(); ++i) {
                    offset += origins[i];
                }
                return rect.translated(offset);
            }
        }
    }
    return {};
}

QString StationUiFile(const QString& pathUnderSrc) {
    return QStringLiteral(STATION_SOURCE_DIR "/src/") + pathUnderSrc;
}
