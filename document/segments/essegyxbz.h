#pragma once
// Leader notes (esSegYxbz): an arrow on a feature, an elbow and a horizontal or vertical shelf
// with one text, or two texts on both sides of the shelf. The fixed-angle note (esSegDjbz) keeps
// the direction of its first leg: its elbow slides along it.
//
// Stored points: 0 the arrow point, 1 the elbow, 2 the shelf end. Stored form after esDimBaseEx:
// nothing for the note; a float angle for the fixed-angle note. A record without the three
// points raises the memory exception.
#include <windows.h>
#include <gdiplus.h>
#include "document/segments/esdimbase.h"

class esSnapManager;

// Undo code of the fixed-angle note's direction.
const WORD ES_UNDO_DJBZ_ANGLE = 0xF2D0;
// The tool code of the note with one text.
const WORD ES_TOOL_YXBZ_ONE_TEXT = 0x880B;

class esSegYxbz : public esDimBaseEx
{
public:
    esSegYxbz();
    // Three points at pt; two label boxes unless code is the one-text tool.
    esSegYxbz(const zPoint& pt, WORD code);

    ZOBJECT_IDENTITY_DECL(esSegYxbz);

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    int SetPointPos(esSnapManager* snap, int step, UINT keys, Gdiplus::Matrix* m) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

protected:
    void Build(int) override;
    // The shelf end from pt (local): 5000 to the right on the elbow, else horizontal or vertical.
    void PlaceShelf(POINT pt);
};

class esSegDjbz : public esSegYxbz
{
public:
    esSegDjbz();
    explicit esSegDjbz(const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esSegDjbz);

    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Flag 8 on the elbow turns the first leg; without it the elbow slides along the leg.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    int SetPointPos(esSnapManager* snap, int step, UINT keys, Gdiplus::Matrix* m) override;
    void unMPSave(zArchive& ar) override;

    float GetAngle() const { return m_fAngle; }
    void SetAngle(float a) { m_fAngle = a; }

protected:
    // A second point of the first leg's line.
    POINT LegPoint() const;

    float m_fAngle;
};
