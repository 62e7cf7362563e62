#include "toolkit/jpeg_header.h"

#include <QIODevice>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace vortane {

namespace {

// A fatal error comes back here instead of ending the program; warnings are
// not shown, since the decoder passes over the same ones on its own.
struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

void EscapeOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

// The file, fed to the library in chunks the way Qt's reader feeds it: past
// the end comes an end-of-image marker, as the library asks.
struct FileSource {
    jpeg_source_mgr manager;
    QIODevice* file;
    JOCTET buffer[4096];
};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<FileSource*>(info->src);
    qint64 count = source->file->read(reinterpret_cast<char*>(source->buffer), sizeof source->buffer);
    if (count <= 0) {
        source->buffer[0] = 0xff;
        source->buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = static_cast<std::size_t>(count);
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    jpeg_source_mgr& manager = *info->src;
    while (count > static_cast<long>(manager.bytes_in_buffer)) {
        count -= static_cast<long>(manager.bytes_in_buffer);
        FillInputBuffer(info);
    }
    if (count > 0) {
        manager.next_input_byte += count;
        manager.bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

void TermSource(j_decompress_ptr) {}

qint64 RoundUp(qint64 value, qint64 multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// The decoder keeps a whole-picture coefficient array for each component
// when the picture has more than one scan (jdcoefct.c), or in buffered-image
// mode, which Qt's reader never asks for: the component's blocks padded to a
// multiple of its sampling factors both ways, 64 coefficients of 2 bytes each
// a block. A picture read in one interleaved scan needs none.
qint64 WholePictureBytes(j_decompress_ptr info)
{
    if (!jpeg_has_multiple_scans(info))
        return 0;
    qint64 bytes = 0;
    for (int i = 0; i < info->num_components; ++i) {
        const jpeg_component_info& component = info->comp_info[i];
        const qint64 columns = RoundUp(component.width_in_blocks, component.h_samp_factor);
        const qint64 rows = RoundUp(component.height_in_blocks, component.v_samp_factor);
        bytes += columns * rows * qint64(sizeof(JBLOCK));
    }
    return bytes;
}

// Only plain C data lives in this frame, so the error's jump back into it
// skips no destructor.
bool ReadHeaders(jpeg_decompress_struct& info, ErrorManager& errors, FileSource& source, qint64& bytes,
                 char* message)
{
    if (setjmp(errors.escape)) {
        (*info.err->format_message)(reinterpret_cast<j_common_ptr>(&info), message);
        return false;
    }
    jpeg_create_decompress(&info);
    info.src = &source.manager;
    jpeg_read_header(&info, TRUE);
    bytes = WholePictureBytes(&info);
    return true;
}

}  // namespace

bool JpegWholePictureBytes(QIODevice& file, qint64& bytes, QString& error)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = EscapeOnError;
    errors.manager.emit_message = IgnoreMessage;
    FileSource source{};
    source.file = &file;
    source.manager.init_source = InitSource;
    source.manager.fill_input_buffer = FillInputBuffer;
    source.manager.skip_input_data = SkipInputData;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = TermSource;

    char message[JMSG_LENGTH_MAX] = {};
    const bool read = ReadHeaders(info, errors, source, bytes, message);
    jpeg_destroy_decompress(&info);
    if (!read)
        error = QString::fromLocal8Bit(message);
    return read;
}

}  // namespace vortane
