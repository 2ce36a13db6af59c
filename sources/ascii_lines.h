// The pieces of a text file as the ASCII reader takes them: each physical line in pieces
// of at most 127 characters (a longer line gives several pieces), read through one
// buffer so that a piece is found with one memchr and lines that are only counted are
// never copied.
#pragma once
#include <cstddef>
#include <cstdio>
#include <vector>

struct LinePieces {
    static constexpr std::size_t PieceLimit = 127;

    FILE* file = nullptr;
    long start = 0;                 // file position of the first piece
    long offset = 0;                // file position of the next piece
    std::vector<char> buffer;
    std::size_t begin = 0, end = 0;  // the unread bytes of the buffer
    bool atEnd = false;             // the file has nothing more to read

    // Takes an open file; pieces start at `from`.
    void Attach(FILE* f, long from);
    void Rewind();
    // Goes on from file position `to` (one that `offset` had), reading again from there.
    void Seek(long to);
    // The next piece (not terminated; it ends after its '\n' when it has one) or false
    // at the end of the file. The piece stays valid until the next call, and is the
    // caller's to change until then.
    bool Next(char** piece, std::size_t* length);

private:
    void Fill();
};
