#pragma once
// Ruler texts: the scale numbers of a ruler on a canvas. esSegRulerTextA (0x600A) lays them out
// along a horizontal line, esSegRulerTextB (0x600B) along a vertical one. They keep the straight
// ruler's two vertices (vertex 0 the zero mark; vertex 1 the two ends along the direction), its
// spacing (numbers ten times it apart), its flag byte (bits 0-1 the alignment on the mark, bit 2
// fixed decimals) and its pending turn. The number at the zero mark is the start value; each
// further mark adds the step (both in hundredths). Only the numbers are drawn; the line shows as
// a dashed guide in the editing view.
//
// Stored after the ruler's record: int32 start value, int32 value step. Files before 1.9.3.38
// keep the step in the mark length (in whole units, bit 3 of the flags negating it) and the
// start value in whole units.
#include <string>
#include <vector>

#include "document/segments/esownfields.h"
#include "document/segments/essegruler.h"

const WORD ES_SEG_RULER_TEXT_A = 0x600A;
const WORD ES_SEG_RULER_TEXT_B = 0x600B;
// The property group and its items; 0x2101 to 0x2104 are also the undo codes.
const WORD ES_PROP_RULER_TEXT = 0x2100;
const WORD ES_PROP_RULER_TEXT_START = 0x2101;
const WORD ES_PROP_RULER_TEXT_STEP = 0x2102;
const WORD ES_PROP_RULER_TEXT_SPACING = 0x2103;
const WORD ES_PROP_RULER_TEXT_ALIGN = 0x2104;
const WORD ES_PROP_RULER_TEXT_FIXED = 0x2105;

class esSegRulerTextA : public esSegRuler
{
public:
    // The type code only; the rest comes from storage.
    esSegRulerTextA();
    // Spacing 400, start 0, step 100, flags 0; the zero mark at pt, both ends at pt's x.
    explicit esSegRulerTextA(zPoint pt);
    esSegRulerTextA& operator=(const esSegRulerTextA& other);

    ZOBJECT_IDENTITY_DECL(esSegRulerTextA);

    ES_SEG_PROP_OVERRIDES;
    ES_SEG_STORED_OVERRIDES;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // Hits the outline's lines; never builds.
    int HitTest(esHitTest* test, int flag) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

    // One mark: where it sits (unrotated, local) and the value it carries.
    struct Mark
    {
        POINT at;
        int value;
    };
    // The marks in layout order, and how many lie before the zero mark. A zero spacing gives the
    // zero mark alone, and so do more marks than damaged data could ever mean.
    std::vector<Mark> GetMarks(int* before = nullptr) const;
    // The text of one value.
    std::u16string NumberToText(int value) const;

    int GetStartValue() const { return m_nStartValue; }
    int GetValueStep() const { return m_nValueStep; }
    void SetValues(int start, int step)
    {
        m_nStartValue = start;
        m_nValueStep = step;
        SetModifiedFlags(0);
    }
    void SetFlagByte(BYTE flags)
    {
        m_btStyle = flags;
        SetModifiedFlags(0);
    }
    void SetSpacing(WORD spacing)
    {
        m_wUnit = spacing;
        SetModifiedFlags(0);
    }

protected:
    // Flag 0: long marks and room for the numbers; else a compact outline.
    void Build(int flag) override;
    // Vertical layouts (B) lay the marks down y and their values fall.
    virtual int IsVertical() const { return 0; }
    // The dashed guide along the line of the numbers, in the editing view only.
    void DrawVertualLine(esRender* render, const Gdiplus::Matrix* m);
    // Rotates by the pending turn and hands the outline over.
    void FinishOutline(std::vector<POINT>& pts);
    // A new ruler at pt: its unit, no mark length, its style, and the line's two ends both at end.
    void PlaceNew(zPoint pt, WORD unit, BYTE style, LONG end);
    // The marks and the count of those before the origin; false (the outline emptied) without two
    // vertices.
    bool MarksToBuild(std::vector<Mark>& marks, int& before);

    int m_nStartValue = 0;
    int m_nValueStep = 100;

private:
    ES_OWN_FIELDS(s.m_nStartValue, s.m_nValueStep);
};

class esSegRulerTextB : public esSegRulerTextA
{
public:
    esSegRulerTextB();
    // Spacing 200, flags 2 (numbers end at the line); both ends at pt's y.
    explicit esSegRulerTextB(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegRulerTextB);

    // 0 the zero mark, 1 the top end, 2 the bottom end; free mode (8) turns about the zero mark.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // The creation drag from the top end; without the free mode the ruler lies along an axis.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // The zero mark and both ends.
    int GetCtlPts(esVertexList* list, int active) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

protected:
    void Build(int flag) override;
    int IsVertical() const override { return 1; }
    // The zero mark, the top end and the bottom end, turned by a pending turn.
    void GetThreeB(POINT* three) const;
};
