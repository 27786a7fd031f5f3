// The speed of the PDF files the program writes. Qt's PDF writer compresses each page's drawing
// through zlib at the default level, which on a large chart takes about a third of the whole
// print, for a file only a fifth smaller than the fastest level makes. The program's own
// definition of zlib's deflateInit_ stands before the library's for every library the program
// loads, so the writer's streams come here and take the fastest level; a stream that asks for a
// level of its own keeps it, and so does every other way into zlib (deflateInit2_, compress2,
// which name theirs). The files stay ordinary Flate streams that every reader reads.
#include <zlib.h>

extern "C" __attribute__((visibility("default"))) int
deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
    // zlib's own deflateInit_ is deflateInit2_ with these window and memory sizes.
    constexpr int kWindowBits = MAX_WBITS;
    constexpr int kMemoryLevel = 8;
    return deflateInit2_(stream, level == Z_DEFAULT_COMPRESSION ? Z_BEST_SPEED : level, Z_DEFLATED,
                         kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY, version, streamSize);
}
