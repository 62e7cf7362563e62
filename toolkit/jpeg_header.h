// What the JPEG decoder will hold for a picture that it can only decode
// whole, told from the decoder's own reading of the file's headers.
#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;

namespace vortane {

// Reads the headers of the JPEG file open in `file`, from where it stands up
// to its first scan, with the JPEG library that Qt's reader decodes with, so
// that stray bytes and damage are passed over exactly as the decoder will
// pass over them. Gives in
// `bytes` the whole-picture coefficient buffers the decoder will allocate:
// none when the picture is read row by row; for a progressive picture or one
// whose scans each carry only some of the colour components, every block of
// every component at its own sampling. On a file whose headers the library
// cannot read, returns false with the library's reason in `error`.
bool JpegWholePictureBytes(QIODevice& file, qint64& bytes, QString& error);

}  // namespace vortane
