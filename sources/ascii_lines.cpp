/*
 * Cuts a file into pieces inside one buffer: Next tops it up through Fill, then moves begin and
 * offset on together, and Seek empties it.
 */
#include "sources/ascii_lines.h"

#include <cstring>

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}

void LinePieces::Attach(FILE* f, long from) {
    file = f;
    start = from;
    if (buffer.size() != kBufferSize) buffer.resize(kBufferSize);
    Rewind();
}

void LinePieces::Rewind() { Seek(start); }

void LinePieces::Seek(long to) {
    if (file) std::fseek(file, to, SEEK_SET);
    offset = to;
    begin = end = 0;
    // Without a file this keeps Fill from calling fread on a null pointer.
    atEnd = file == nullptr;
}

// Keeps at least one whole piece in the buffer while the file has more.
void LinePieces::Fill() {
    while (end - begin < PieceLimit && !atEnd) {
        // At most 126 bytes move, so fread has room; a request for zero bytes would return 0 and
        // pass for the end of the file.
        if (begin > 0) {
            std::memmove(buffer.data(), buffer.data() + begin, end - begin);
            end -= begin;
            begin = 0;
        }
        const std::size_t got = std::fread(buffer.data() + end, 1, buffer.size() - end, file);
        if (got == 0) atEnd = true;
        end += got;
    }
}

bool LinePieces::Next(char** piece, std::size_t* length) {
    Fill();
    if (begin == end) return false;
    char* p = buffer.data() + begin;
    const std::size_t available = end - begin < PieceLimit ? end - begin : PieceLimit;
    const void* newline = std::memchr(p, '\n', available);
    // The newline counts: 300 characters and their '\n' give pieces of 127, 127 and 47.
    const std::size_t n = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - p) + 1 : available;
    begin += n;
    offset += static_cast<long>(n);
    *piece = p;
    *length = n;
    return true;
}
