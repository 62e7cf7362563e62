// Reading and replacing regular files only: a named pipe, a socket, a device
// or a folder under a picture's name is refused at once and never waited on.
#pragma once

#include <QString>

class QFile;

namespace vortane {

// Opens `fileName` for reading into `file` if it names a regular file, links
// followed. Nothing else is opened at all, and no step can block. On failure
// returns false with the system's reason, or "Not a regular file (a named
// pipe)" and the like, in `error`.
bool OpenRegularFile(const QString& fileName, QFile& file, QString& error);

}  // namespace vortane
