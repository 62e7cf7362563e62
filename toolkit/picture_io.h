// Picture files: load a picture for a surface of a given size, and save a
// picture as a BMP file without ever damaging the file it replaces.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace vortane {

// The most memory a picture may need while it is read: the lesser of 1 GiB and a quarter of physical memory.
qint64 PictureMemoryBudget();

// Loads `fileName` for a surface of `surfaceSize`. Only a regular file is read
// (links followed): anything else fails at once, without waiting. The format is told from the
// content, whatever the name's extension, and no orientation tag is applied.
// Only the top-left part that fits the surface is kept, and where the format
// allows it only that part is decoded, so a huge photo reads quickly.
// A picture whose decoding would need more than `budget` bytes (the decoded
// image the reader gives, and for a JPEG decoded whole its coefficients too)
// is refused before it is decoded, with its size in pixels in `error`.
// An empty name gives the null picture and succeeds. On failure returns false,
// leaves `picture` as it was and puts a readable reason in `error`. The busy
// pointer shows while the file is read.
bool LoadPicture(const QString& fileName, const QSize& surfaceSize, QImage& picture, QString& error,
                 qint64 budget = PictureMemoryBudget());

// Writes `picture` as a BMP file under `fileName` exactly (no extension is
// added), 24 bits a pixel for an RGB32 picture, the way ReplaceRegularFile
// writes: only a regular file is replaced (links followed), and only once
// the new one is complete. On failure returns false, leaves any existing file
// whole and puts a readable reason, the system's where there is one, in `error`.
// The busy pointer shows while the file is written.
bool SavePicture(const QImage& picture, const QString& fileName, QString& error);

}  // namespace vortane
