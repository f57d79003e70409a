#pragma once
// The dimension base (esDimBase): every dimension and engineering symbol is a segment that
// holds its dimension style as a 16-bit index into the dimension list of a style sheet, and
// answers three questions about its text. esDimBaseEx adds the symbol's label boxes: owned,
// stored, copied, drawn and hit-tested with the segment.
//
// Stored form after the segment's own: WORD style index; esDimBaseEx then a BYTE label count
// and each label (in an undo snapshot a label writes its WORD type code first, which the
// reader skips). Files before 0x0106080C keep a fixed layout word in each label.
//
// Styles in the list are shared: a property-bag edit never changes the listed style, it hands
// an edited clone to the list and takes the clone's index, the old index recorded for undo.
// The label boxes live in this folder because a label and its dimension find each other.
#include <windows.h>
#include <memory>
#include "base/zstring.h"
#include "document/segments/eslablebox.h"
#include "document/segments/esseg.h"

class esDimenStyle;
class esSnapManager;
class esDS_HV;

// Declares in a dimension mark the overrides of its handles (moved, placed step by step, listed),
// its drag snapshot, its drawing and its scene figures.
#define ES_DIM_MARK_OVERRIDES                                                                                \
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;                            \
    int SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m) override;                 \
    void unMPSave(zArchive& ar) override;                                                                    \
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;                       \
    int GetCtlPts(esVertexList* list, int) override;                                                         \
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override

// Undo code of a changed style index.
const WORD ES_UNDO_DIM_STYLE = 1792;
// Files written before this version keep the labels' layout word fixed.
const DWORD ES_DIM_LABEL_LAYOUT_VERSION = 0x0106080C;
// The curly brace label, whose labels keep no fixed layout word in old files.
const WORD ES_SEG_PAREN_CODE = 0x800B;

class esDimBase : public esSeg
{
public:
    esDimBase();
    // One vertex at pt; the code; the tool code that chose the variant (0 for none).
    esDimBase(const zPoint& pt, WORD code, WORD tool);

    ZOBJECT_IDENTITY_DECL(esDimBase);

    // ------------------------------------------------ object slots
    void CollectStyles(esStyleSheet* sheet) const override;
    void LoadProp(esPropManager* bag, DWORD flags) override;
    // A style edit hands an edited clone to the list and records the old index.
    void SaveProp(esPropManager* bag, DWORD flags) override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Level 14 answers the dimension itself.
    esObject* SearchUp(UINT level) override;

    // ------------------------------------------------ the text
    // Takes the sheet and marks the text initialised.
    virtual void InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower, long);
    // 1 and the measured value as text for segments that show one; 0 here.
    virtual int GetValueInfo(esStyleSheet* sheet, zwstr& out);
    // The label box the user last clicked; none here.
    virtual esLableBox* GetActiveTextObj() const { return nullptr; }

    // ------------------------------------------------ the style
    // A style of the kind from the application's manager, indexed in the sheet; nothing when
    // the segment has a style.
    void CreateBzStyle(BYTE kind, esStyleSheet* sheet);
    // The listed style (the list's first for an index outside it); null for an empty list.
    esDimenStyle* GetBzStyle() const;
    // The style a label places and draws with when the sheet lists none.
    static esDS_HV* DefaultStyle();

    WORD GetTool() const { return m_wTool; }
    WORD GetDimStyle() const { return m_wDimStyle; }
    esStyleSheet* GetSheet() const { return m_pSheet; }
    int IsInited() const { return m_bInited; }

    // The listed extension-line style at index in sheet, or the defaults.
    static esDS_HV* HVStyleIn(esStyleSheet* sheet, WORD index);

protected:
    // Sets the label's text in the dimension font of the segment's style (or the defaults).
    void InitLabelText(esLableBox* box, esStyleSheet* sheet, const zwstr& main, const zwstr& upper,
                       const zwstr& lower);
    // The own outline (GetPts) into list as one object; with no list the points are let go.
    int AddOutline(esLineList* list);
    // A placing step of a polyline mark: vertex step (a new last one when step is the count) to
    // the snap point in the mark's space; 1.
    int PlaceVertex(esSnapManager* snap, int step);

    WORD m_wDimStyle;
    int m_bInited;
    // Borrowed.
    esStyleSheet* m_pSheet;
    // The tool code that chose the variant of the kinds that have variants.
    WORD m_wTool;
};

class esDimBaseEx : public esDimBase
{
public:
    esDimBaseEx();
    esDimBaseEx(const zPoint& pt, WORD code, WORD tool);
    ~esDimBaseEx() override;

    ZOBJECT_IDENTITY_DECL(esDimBaseEx);

    void CollectStyles(esStyleSheet* sheet) const override;
    void SaveProp(esPropManager* bag, DWORD flags) override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void* Undata(WORD& code, void* data, int& size) override;
    // The style's undo, and every label set up again with the history's sheet.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void RecalcLayout() override;
    int LoadObjPoints(esLineList* list, int close) override;
    // The own points, then each placed label's points.
    int GetPts(POINT*& pts, BYTE*& types) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // The own lines first (no label active), then the labels; a click makes the hit label active.
    int HitTest(esHitTest* test, int mode) override;
    void InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower,
                     long) override;
    esLableBox* GetActiveTextObj() const override { return m_pActiveLable; }

    int GetLableCount() const { return m_byLableCount; }
    esLableBox* GetLable(int i) const { return i >= 0 && i < m_byLableCount ? m_ppLables[i] : nullptr; }

protected:
    // count label boxes, each with the segment as parent; nothing for 0.
    void CreateTextObj(BYTE count);
    void FreeLables();
    // The mark's pen in style, with every label drawn, framed, in it.
    std::unique_ptr<eg_graphics::egPen> PenWithLablesDrawn(esRender* render, const Gdiplus::Matrix* m,
                                                           esDimenStyle* style) const;

    // Owned, as is every box.
    esLableBox** m_ppLables;
    BYTE m_byLableCount;
    // Borrowed: one of the labels.
    esLableBox* m_pActiveLable;
};
