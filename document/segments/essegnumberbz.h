#pragma once
// Part-number marks (esSegNumberBZ): a leader from a part to its item numbers, the label box's
// lines, side by side or one above the other, underlined and ruled or each in a circle.
//
// Stored points: 0 on the part, the last the anchor of the numbers (a middle one is a bend).
// Stored form after esDimBaseEx: BYTE kind (bits 0-1 the style, 0x40 and 0x80 the bend kept in
// line with the first point). A record with fewer than two points raises the memory exception.
#include <windows.h>
#include <gdiplus.h>
#include "document/segments/esdimbase.h"
#include "document/segments/esownfields.h"

class esFontSheet;
class esSnapManager;

// Undo code of the kind byte.
const WORD ES_UNDO_NUMBERBZ_KIND = 0xF2DB;

class esSegNumberBZ : public esDimBaseEx
{
public:
    esSegNumberBZ();
    // Two points at pt, one label box, the style from the code's low two bits.
    esSegNumberBZ(const zPoint& pt, WORD code);

    ZOBJECT_IDENTITY_DECL(esSegNumberBZ);

    ES_SEG_STORED_OVERRIDES;
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    int SetPointPos(esSnapManager* snap, int step, UINT keys, Gdiplus::Matrix* m) override;
    // The outline alone, without the label's points.
    int GetPts(POINT*& pts, BYTE*& types) override;
    void unMPSave(zArchive& ar) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

    // A preview mark of the style showing 1, 2 and 3.
    void Init123(esStyleSheet* sheet, int style);
    // The next number from the counter into the first line; the counter moves on.
    void InitText(esFontSheet* fonts);

    BYTE GetKind() const { return m_byKind; }
    int GetLines() const { return m_nLines; }

    // The next number to hand out; process-wide state of the UI thread.
    static int m_nBaseNumber;

protected:
    void Build(int) override;
    void InitType(int code);
    // The underlines and separators (style 0), rules (1) or circles (2, 3) from index n on; r0.
    int BuildHorizontal(POINT* pts, BYTE* kinds, int n, POINT A, int leftward, int g, int b);
    int BuildVertical(POINT* pts, BYTE* kinds, int n, POINT A, int leftward, int g, int b);
    int BuildCircles(POINT* pts, BYTE* kinds, int n, POINT A, int leftward, int g, int b, int h);

    BYTE m_byKind;
    // Not stored, not copied.
    int m_nLines;

private:
    ES_OWN_FIELDS(s.m_byKind);
};
