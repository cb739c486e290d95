// JPEG pictures decoded with libjpeg from memory.
#pragma once

#include <QByteArray>
#include <QImage>

namespace kelvaro {

// The picture, or a null image when the data is not a complete JPEG. Never ends the program.
QImage DecodeJpeg(const QByteArray& data);

// A JPEG from the program's resources (":/img/<name>"), or a null image.
QImage ResourceJpeg(const QString& name);

}  // namespace kelvaro
