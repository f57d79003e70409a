#pragma once
// Helpers the document area's sources share (one definition each: the library is unity-built).
#include "base/zarchive.h"
#include "base/zsystem.h"

class esEQLine;
class esRender;

// From this version a format page carries its own page-number mark; older files keep it in
// the master's record.
const DWORD kVerFmtPageNumber = 0x0109092D;

// An empty canvas list: its count. A stored canvas cannot be read until canvases exist, and
// is refused rather than skipped.
inline void esSerializeEmptyCanvasList(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(0);
        return;
    }
    if (ar.ReadWord() != 0) zApiThrowMemoryException();
}

// Draws a laid-out page-number line with the render (espagedraw.cpp): each run of one format at
// the line's place, on its baseline.
void esDrawPageNumberLine(esRender* render, esEQLine* line);
