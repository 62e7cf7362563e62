#include "toolkit/jpeg_layout.h"

#include <QIODevice>

namespace vortane {

namespace {

constexpr unsigned char kStartOfImage = 0xd8;
constexpr unsigned char kEndOfImage = 0xd9;
constexpr unsigned char kStartOfScan = 0xda;

bool ReadByte(QIODevice& device, unsigned char& byte)
{
    char c = 0;
    if (!device.getChar(&c))
        return false;
    byte = static_cast<unsigned char>(c);
    return true;
}

bool ReadWord(QIODevice& device, int& word)
{
    unsigned char high = 0, low = 0;
    if (!ReadByte(device, high) || !ReadByte(device, low))
        return false;
    word = high << 8 | low;
    return true;
}

// The next marker code: bytes up to a 0xff are skipped, as are fill bytes and
// a stuffed 0xff 0x00.
bool NextMarker(QIODevice& device, unsigned char& marker)
{
    for (;;) {
        unsigned char c = 0;
        do {
            if (!ReadByte(device, c))
                return false;
        } while (c != 0xff);
        do {
            if (!ReadByte(device, c))
                return false;
        } while (c == 0xff);
        if (c != 0) {
            marker = c;
            return true;
        }
    }
}

// Frame headers: 0xc0 to 0xcf except DHT (0xc4), JPG (0xc8) and DAC (0xcc).
bool IsFrameHeader(unsigned char marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Progressive frames: 0xc2 and 0xc6, and their arithmetic-coded 0xca and 0xce.
bool IsProgressive(unsigned char marker)
{
    return (marker & 0xf3) == 0xc2;
}

// Markers that stand alone, with no length after them: RST0-7 and TEM.
bool StandsAlone(unsigned char marker)
{
    return (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01;
}

}  // namespace

bool JpegNeedsWholePicture(QIODevice& device)
{
    unsigned char first = 0, second = 0;
    if (!ReadByte(device, first) || !ReadByte(device, second) || first != 0xff || second != kStartOfImage)
        return false;
    bool frameSeen = false;
    bool progressive = false;
    int frameComponents = 0;
    unsigned char marker = 0;
    while (NextMarker(device, marker)) {
        if (marker == kEndOfImage || marker == kStartOfImage)
            return false;
        if (StandsAlone(marker))
            continue;
        int length = 0;
        if (!ReadWord(device, length) || length < 2)
            return false;
        if (IsFrameHeader(marker) && !frameSeen) {
            // Precision, height and width come before the component count.
            unsigned char components = 0;
            if (length < 8 || device.skip(5) != 5 || !ReadByte(device, components) ||
                device.skip(length - 8) != length - 8)
                return false;
            frameSeen = true;
            progressive = IsProgressive(marker);
            frameComponents = components;
            continue;
        }
        if (marker == kStartOfScan) {
            unsigned char scanComponents = 0;
            if (!frameSeen || !ReadByte(device, scanComponents))
                return false;
            return progressive || scanComponents < frameComponents;
        }
        if (device.skip(length - 2) != length - 2)
            return false;
    }
    return false;
}

}  // namespace vortane
