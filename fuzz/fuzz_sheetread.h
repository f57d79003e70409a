#pragma once
// Reading a target's input on a style sheet of one of several file versions: the first byte
// picks the version, the rest from the third byte on is the record (the second is the target's
// own choice). Damage ends the read with the archive's exception; the sheet's read always ends.
#include <cstddef>
#include <cstdint>

#include "base/zarchive.h"
#include "document/style/esstylesheet.h"
#include "fuzz_archive.h"

template <size_t N, class Read>
void ReadOnSheetOfVersion(const uint8_t* data, size_t size, const DWORD (&versions)[N], Read&& read)
{
    esStyleSheet sheet(nullptr);
    sheet.BeginSerilize(4, versions[data[0] % N]);
    ReadArchive(data + 2, size - 2, [&](zArchive& ar) { read(ar, sheet); });
    sheet.EndSerilize();
}
