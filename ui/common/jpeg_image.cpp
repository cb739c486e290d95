/*
 * Decodes a whole JPEG from memory into a 32-bit QImage. Errors inside libjpeg jump back into
 * Decode, which frees the decoder and reports failure; the public functions turn that into a null
 * image, as they do for empty data or a resource that cannot be opened.
 */
#include "ui/common/jpeg_image.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace kelvaro {

namespace {

// The libjpeg part must stay the first member: the handler gets a pointer to it and casts that to
// the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's own handler ends the process; return to the decoder instead.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

// Keeps libjpeg from printing to stderr; warnings are still counted.
void OnMessage(j_common_ptr) {}

// Holds no object with a destructor, so the long jump skips nothing that needs cleaning up.
bool Decode(const unsigned char* data, unsigned long size, QImage* out)
{
    jpeg_decompress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.base);
    // The handlers are replaced after jpeg_std_error, which fills in all of them and would
    // overwrite these.
    err.base.error_exit = OnError;
    err.base.output_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Four bytes per pixel in the order blue, green, red, filler match Format_RGB32 on
    // little-endian machines, so rows are decoded straight into the image.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const bool complete = err.base.num_warnings == 0;  // a cut-off file only warns
    jpeg_destroy_decompress(&info);
    return complete;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data)
{
    QImage image;
    if (data.isEmpty() || !Decode(reinterpret_cast<const unsigned char*>(data.constData()),
                                  static_cast<unsigned long>(data.size()), &image))
        return {};
    return image;
}

QImage ResourceJpeg(const QString& name)
{
    QFile file(QStringLiteral(":/img/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeJpeg(file.readAll());
}

}  // namespace kelvaro
