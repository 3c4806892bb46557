// The ".se" soft-edge curve file: one value per line after a version line,
// holding both curves' Bezier and polyline points. Reading checks the whole
// file before it changes anything, so a damaged or hostile file leaves the
// curves exactly as they were.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "panel/softedge/softedge_curves.h"

namespace zelvan::softedge {

// The file's 49 lines: "Version=ZelvanSWM_1_0", then for Bezier point 1
// then 2: x current, y current, x other, y other; then for polyline points
// 1..10 the same four values.
QStringList seFileLines(const TSoftEdgeCurves& curves);

// The lines of seFileLines as the bytes of a file, each line ended by CR LF.
QByteArray seFileBytes(const TSoftEdgeCurves& curves);

// Reads a whole file's bytes. Lines end with LF or CR LF and are trimmed;
// the first line named "Version" (the text before '=') must hold
// "ZelvanSWM_1_0", and the 48 lines after it are the values (lines before
// it and after the 48th value are ignored). A value is a decimal integer
// (digits with an optional sign) inside its point's range: x -50..257,
// y 0..307.
// On success `into` receives every value (current and other curves, both
// Bezier points and the ten polyline points); nothing else changes (current
// number and type stay). On any problem nothing in `into` changes and
// `error` (when given) holds the operator's message.
bool readSeFile(const QByteArray& bytes, const QString& fileName, TSoftEdgeCurves& into, QString* error);

constexpr qint64 kMaxSeFileBytes = 64 * 1024;
constexpr int kSeFileValues = 48;

}  // namespace zelvan::softedge
