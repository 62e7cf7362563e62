// Reading and replacing regular files only: a named pipe, a socket, a device
// or a folder under a picture's name is refused at once, never opened for
// writing, and never waited on.
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace vortane {

// Opens `fileName` for reading into `file` if it names a regular file, links
// followed. Nothing else is opened at all, and no step can block. On failure
// returns false with the system's reason, or "Not a regular file (a named
// pipe)" and the like, in `error`.
bool OpenRegularFile(const QString& fileName, QFile& file, QString& error);

// Replaces the regular file `fileName` (or makes a new one) with `data`.
// A link is followed and its target replaced, the link kept; an existing file
// keeps its permissions. The data goes to a temporary file in the target's
// folder under a short name, so that it fits wherever the target's name fits,
// and is renamed over the target only once it is complete and on disk. On
// any failure returns false with the system's reason, or "Not a regular file
// (a named pipe)" and the like, in `error`, leaves an existing file whole and
// removes the temporary file.
bool ReplaceRegularFile(const QString& fileName, const QByteArray& data, QString& error);

}  // namespace vortane
