#pragma once
// Stored pictures as a document holds them: the file's bytes in a movable block, decoded on first use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <windows.h>

#include "document/core/esdtimg.h"
#include "testsupport/testsupport.h"

namespace storedpicture
{
// A stored picture over the given bytes (they need not decode).
inline esDtImg* OverBytes(const std::string& bytes, DWORD kind = 0)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return new esDtImg(block, kind);
}

// A w x h PNG of one colour, stored.
inline esDtImg* FilledPng(int w, int h, DWORD argb)
{
    testsupport::TempDir dir;
    {
        testsupport::DibSurface picture(w, h);
        picture.Fill(argb);
        EXPECT_TRUE(picture.SavePng(dir.Native("p.png")));
    }
    return OverBytes(dir.Read("p.png"));
}
} // namespace storedpicture
