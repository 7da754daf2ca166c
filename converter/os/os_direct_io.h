// os_direct_io.h — reads and writes that go straight to a stream's descriptor.
//
// The DEM file and random.fil keep their FILE only to hold the descriptor:
// their bytes pass through buffers of the run's own, sized and placed so
// that each write covers whole pages of the file (see dem_output.h), and
// a stream's own buffer would cut those writes up again.  Nothing is ever
// read or written through the streams themselves, so their positions and
// the descriptors' cannot disagree.
#ifndef CONVERTER_OS_OS_DIRECT_IO_H
#define CONVERTER_OS_OS_DIRECT_IO_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Writes N bytes at the position of the descriptor FD, or of FILE's;
// false (errno set) when the file took fewer.
bool write_descriptor(int fd, const void *bytes, size_t n);
bool write_directly(FILE *file, const void *bytes, size_t n);

// Reads up to N bytes at OFFSET into OUT; the count read.
size_t read_directly_at(FILE *file, int64_t offset, void *out, size_t n);

// Moves the descriptor's position to OFFSET; false when it cannot.
bool seek_directly(FILE *file, int64_t offset);

// The file's size in bytes, -1 when unknown.
int64_t size_directly(FILE *file);

// Asks the file system for the blocks of the file's first BYTES before
// they are written, without changing its size.  Blocks taken in one go
// cost far less than blocks found page by page as the writes come, and a
// file emptied and written anew is then not flushed when it is closed, as
// ext4 does with one whose blocks are found late.  Blocks it took beyond
// the end that the writes did not fill (or that it took before failing)
// go again when the file is cut to its length (cut_directly).  Where the
// system or the file has no such call (Windows, a pipe), nothing changes.
void reserve_directly(FILE *file, int64_t bytes);

// Cuts the file to LENGTH bytes, and gives back blocks reserved beyond
// them; false when it cannot.
bool cut_directly(FILE *file, int64_t length);

#endif
