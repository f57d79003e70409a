#pragma once
// Dimension and engineering-symbol segments as the dimension shape makes and asks them: each
// starts at the point where the user began it, carries its type code (and, for the kinds that
// have variants, the tool code that chose the variant) and stands on the dimension base. Every
// kind lives in its own file, included here, and the segment factory makes them all.
#include "document/segments/esdimbase.h"
#include "document/segments/esdiffer.h"
#include "document/segments/esdimseg_rough.h"
#include "document/segments/esdimseg_tolerance.h"
#include "document/segments/eshdim.h"
#include "document/segments/esvdim.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegcuttingline.h"
#include "document/segments/esseganybz.h"
#include "document/segments/essegnumberbz.h"
#include "document/segments/essegradius.h"
#include "document/segments/essegyxbz.h"
#include "document/segments/essegot.h"
#include "document/segments/essegparen.h"

// Type codes of the family (the two dimensions are the segment base's).
enum : WORD
{
    ES_SEG_ANYBZ = 0x8003,
    ES_SEG_NUMBERBZ = 0x8004,
    ES_SEG_DIAMETER = 0x8006,
    ES_SEG_RADIUS = 0x8007,
    ES_SEG_DJBZ = 0x8008,
    ES_SEG_YXBZ = 0x8009,
    ES_SEG_OI = 0x800A,
    ES_SEG_PAREN = 0x800B,
    ES_SEG_ROUGH = 0x800C,
    ES_SEG_OT = 0x800D,
    ES_SEG_CUTTINGLINE = 0x800E,
    ES_SEG_TOLERANCE = 0x800F,
    ES_SEG_HVBZ = 0x8103,
};
