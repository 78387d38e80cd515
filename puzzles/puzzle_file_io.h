#pragma once
// File work of the puzzle loading: the mark files, records reached through an offset table,
// and the messages that name a missing or damaged file.

#include <cstdint>

#include "formats/puzzle_format.h"
#include "platform/machine.h"

// "could not open NAME" at the bottom of the screen, then a key is awaited.
void reportMissingFile(const char* name);
// "damaged file NAME", shown the same way.
void reportDamagedFile(const char* name);

// Reads a mark file of `bytes` bytes into `marks`. A missing file is reported and taken as all
// unplayed; a short or unreadable one is reported and taken as unplayed beyond what was read.
void readMarkFile(const char* name, std::uint8_t* marks, int bytes);
// Replaces the mark file atomically: the marks go to NAME.new, which is then renamed over it.
// A failed write leaves the old file and is reported on standard error.
void writeMarkFile(const char* name, const std::uint8_t* marks, int bytes);

// How many of the first puzzles are a pack's, from the pack size file; none without one (the
// game's own data set has none, so nothing is reported).
formats::PackSize readPackSize();

// Reads record `index` of an open key file (16-bit table, offsetBytes 2) or picture file
// (32-bit table, offsetBytes 4) into destination. Returns its length, or -1 when the table
// entries cannot be read, the record runs backwards or past the file, or exceeds capacity.
int readTableRecord(platform::FileHandle file, int offsetBytes, int index,
                    std::uint8_t* destination, int capacity);
