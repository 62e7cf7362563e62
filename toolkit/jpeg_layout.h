// What a JPEG file's headers say about how it must be decoded.
#pragma once

class QIODevice;

namespace vortane {

// Whether decoding the JPEG read from `device` needs every coefficient of the
// whole picture in memory at once, whatever part of it is asked for: true for
// a progressive frame and for a frame whose first scan carries only some of
// its colour components. Reads the headers up to the first scan, the way the
// decoder finds them (stray bytes between segments skipped). Gives false for
// anything that is not a JPEG or ends before its first scan.
bool JpegNeedsWholePicture(QIODevice& device);

}  // namespace vortane
