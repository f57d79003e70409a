#pragma once
// Reading MathType records as the equation targets do: into the one line of a box of its own,
// where a pile inside the line goes to the box.
#include <cstddef>
#include <cstdint>

#include "document/import/mtarchive.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

// The records of a MathType line at an equation version, read into a new first line of box.
inline void ReadMathTypeLine(esEquBox& box, const uint8_t* data, size_t size, int version, esStyleSheet* sheet)
{
    box.AddLines(1);
    auto* line = static_cast<esEQLine*>(box.GetFirst());
    mtArchive ar(data, (DWORD)size);
    ar.SetVersion(version);
    mtMtefReader reader(sheet, 0);
    line->mtReadMTEF(ar, sheet, &reader);
}
