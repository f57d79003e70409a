#pragma once
// The records the dictionary targets' seeds share: a formatted phrase that names a font and a
// text block, added to a set before its files are built.
#include <vector>

#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"

// A phrase "xy" of one letter in the "Serif" font into the first dictionary and a text block
// "blk" into dictionary blocks; then the set's main file, as the program builds it.
inline std::vector<BYTE> BuildWithPhraseAndBlock(esDictManager& set, int blocks)
{
    const WORD font = set.GetFonts()->GetFontIndex(u"Serif");
    const BYTE record[] = {0x18, 1, 'x', 0, 0, 0, 0x01, (BYTE)font, 0};
    set.GetAt(0)->Add(1, u"xy", record, (int)sizeof record);
    set.GetAt(blocks)->Add(3, u"blk", "\x02\x41\x00\x00\x00\x00\x00\x07", 8);
    std::vector<BYTE> second;
    return set.BuildFiles(1, &second);
}
