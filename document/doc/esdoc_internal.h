#pragma once
// Helpers the document area's sources share (one definition each: the library is unity-built).
#include "base/zarchive.h"
#include "base/zsystem.h"

class esEQLine;
class esRender;

// From this version a format page carries its own page-number mark; older files keep it in
// the master's record.
const DWORD kVerFmtPageNumber = 0x0109092D;

// Draws a laid-out page-number line with the render (espagedraw.cpp): each run of one format at
// the line's place, on its baseline.
void esDrawPageNumberLine(esRender* render, esEQLine* line);
