#pragma once

#include <QRect>
#include <QString>

// Where a control lies in its window as the window's .ui description places it: its geometry
// added to those of the containers it stands in. An empty rectangle when the file has no such
// control.
QRect ControlRectInWindow(const QString& uiFile, const QString& controlName);

// A .ui file of the station's sources, by its path under src/.
QString StationUiFile(const QString& pathUnderSrc);
