#pragma once
// The objects that sit in text, each standing on one placeholder character of its owning text
// (esText): the base esChrObj with its place in the text, esCharEx (objects with a measured box
// and a font: blanks, words, choices, embedded objects, formula templates); esTextItem, the
// base of the formula templates, is in estextitem.h.
//
// A position is a 32-bit int in memory, so an object past the 65,535th character keeps its
// place; the stored forms write what their format fixes (a WORD).
//
// esCharEx's alignment metrics measure glyphs through the GDI stand-in (ABC widths and the
// outline of a capital I), on the faces fontconfig resolves for the font. The slope cache
// (m_mapTilt) is filled and read on the document thread only.
#include <windows.h>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "base/ztypedmap.h"
#include "document/text/epos.h"
#include "document/text/estextobj.h"

class esAnchoredObj;
class esCharInfo;
class esFontTyper;
class esColumn;
class esDrawInfo;
class esRender;
class esRgnBuffer;
class esEQLine;
class elfPage;
class elfSubject;
class esFont;
class esFontExchanger;
class esFontSheet;
class esText;
class ndBuff;
class ndNode;
class zArchive;
namespace eg_gui
{
class GDC;
}

// The placeholder codes of objects in text.
enum : WCHAR
{
    ES_CHR_BOOKMARK = 4,
    ES_CHR_CANVAS_ANCHOR = 5,
    ES_CHR_TABLE_ANCHOR = 6,
    ES_CHR_NOTE = 7,
    ES_CHR_OBJECT = 8,
};

// Undo codes of esCharEx's values.
enum : WORD
{
    ES_UNDO_CHAR_FONT = 0x5050,
    ES_UNDO_CHAR_STYLE = 0xE090,
};

class esChrObj : public esTextObj
{
public:
    esChrObj() : m_nPos(0) {}
    Z_NO_COPY(esChrObj);
    ~esChrObj() override {}

    ES_TEXT_IDENTITY(esChrObj)

    // The character index of the object in its text.
    int Pos() const { return m_nPos; }
    void SetPos(int pos) { m_nPos = pos; }
    // The code of the object's character: 6 table anchor (80), 5 canvas anchor (129), 4
    // bookmark (130), 7 note (192), 8 every other object.
    WCHAR GetPlaceHolder() const;
    int IsImageObj() const { return Is(64, 129); }
    int IsFloatingObject() const { return Is(80, 129); }
    // The parent when it is a line, else null.
    esTextLine* GetOwnLine() const;
    // The place of the object (after it when after is set) with trim 2; no line outside a line.
    ePos GetOwnPos(int after) const;

    // Clears the object's slot and turns its character into a space of font 0.
    void Detach() override;
    // Storing writes the WORD type code first; loading reads only what follows it (the text
    // has read the code to create the object).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The data that brings back an object removed from text: its stored form without a sheet,
    // then the WORD position.
    virtual void SerializeForRevive(zArchive& ar);
    // The revive data in a block the caller owns (malloc), size its length.
    void* GetReviveData(int& size);
    // Removes the object from its paragraph or equation line with an undo record that brings it
    // back; the object is destroyed. Nothing without such a parent; without an open history it is
    // deleted with no record.
    void RemoveSelf();
    // The object's plain text; nothing by default.
    virtual void GetText(zArchive& ar);
    // 1 when the object's content changes by itself (automatic texts); 0 by default.
    virtual int CheckDynamicChange() { return 0; }
    // 1 when the object is taller than the text around it; 0 by default.
    virtual int IsTaller() { return 0; }
    // The drawing the object places in the text, in line or anchored beside it; null for the
    // objects that place none (the base).
    virtual esAnchoredObj* GetAnchoredObj() const { return nullptr; }
    // A copy of the same type made by the target text's factory; null when it cannot be cloned.
    virtual esChrObj* Clone(esText* text, esFontExchanger* exchanger);
    // Whether a click on the object is handled by the object (the caret's hit test asks); none
    // is in the base.
    virtual int IsClickable(esStyleSheet*) const { return 0; }
    // The character a text search sees for the object; ch is the placeholder code (8). Objects
    // that want to be found as a character answer it; the base answers ch.
    virtual WCHAR GetSearchChar(WCHAR ch) const { return ch; }
    // Passes the object's font indexes through the renumbered sheet's use information; nothing
    // by default.
    virtual void ReplaceFontIndex(esFontSheet*) {}
    // Marks the styles the object uses (its font for characters objects); nothing by default.
    virtual void CollectStyles(esStyleSheet*, WORD) const {}
    using esTextObj::CollectStyles;
    // Adds the object's own content to the word count; nothing by default.
    virtual void CountCharacters(esCharInfo*, WORD) {}
    // The correction pass of lines: an object that turns itself into simpler content answers the
    // line that takes its place (the caller owns it and puts it where the object stood); null
    // keeps the object. None by default.
    virtual esTextLine* Correction(esStyleSheet*, DWORD) { return nullptr; }

protected:
    int m_nPos;
};

class esCharEx : public esChrObj
{
public:
    esCharEx();
    ES_TEXT_IDENTITY(esCharEx)

    // Held at the range's ends: a damaged file can give a line or box any extents.
    int Height() const { return zHoldL((long long)m_nAscent + m_nDescent); }
    int Width() const { return m_abc.abcA + (int)m_abc.abcB + m_abc.abcC; }
    void GetABCWidths(ABC* abc) const { *abc = m_abc; }
    WORD GetFont() const { return m_wFont; }
    WORD GetStyle() const { return m_wStyle; }
    void SetStyle(WORD style) { m_wStyle = style; }
    int GetPenWidth(int flag) const { return flag ? 50 : 500; }
    // Inside a formula: the parent is an equation line.
    int IsInBox() const;
    int IsStylizable(DWORD flag) const;
    // A new font index, recorded as 0x5050 in the given history; 0 when it is the same.
    int ResetFont(WORD font, esUndo* undo);
    // Gives the object the font the sheet rebuilds from its own with the parts of font that
    // mask names (as for the object code 0x7F), through ResetFont. A full sheet changes nothing.
    virtual void ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo);
    // Unless an embedded object, and when the typer's kind may style it: the font the typer gives
    // the object code 0x7F, through ResetFont with undo.
    virtual void StylizeFonts(esFontTyper* typer, esUndo* undo);
    // Under the same conditions the typer's label font for the digit one, without undo.
    virtual void StylizeForLable(esFontTyper* typer);
    // Finishes a new object on the sheet once its boxes are built; nothing by default.
    virtual void OnCreate(esStyleSheet*) {}
    // Appends the object's own text (its GetText) to str.
    virtual void AppendContnts(zwstr& str);
    // Appends the object's arithmetic text to out; 0 for objects that have none.
    virtual int GetArithmeticType(zwstr& out) const;
    virtual int IsDependObject() { return 0; }
    // The character class line breaking and spacing give the object.
    virtual int GetObjType(DWORD flag) const;
    // Adds A to x.
    virtual void OffXY(int& x, int& y) const;
    // Draws the object with its top-left at (x, y); level is the nesting depth and zoom the scale
    // of its text. Objects without a look of their own draw nothing.
    virtual void Draw(esRender*, esDrawInfo*, int, int, int, float) {}
    // The play scene's form of Draw, into the subject; nothing by default.
    virtual void Load(elfPage*, elfSubject*, int, int, int, float) {}
    // The object's EML mark-up added to the buffer; the group made, or null when there is none
    // (the base writes nothing, a mark adds a tag).
    virtual ndNode* MakeEml(ndBuff*, DWORD) { return nullptr; }
    // A template that keeps the ink of its own lines (the tree) adds it to the buffer of the
    // line holding it, its body's left at x: 1 when it did, 0 when it keeps none.
    virtual int GetRgnInfo(esRgnBuffer*, const esEQLine*, int) const { return 0; }
    // Such a template draws the ink of one of its lines (its origin at x, y): filled as the
    // selection in mode when selected, else as the edited node's highlight; 0 when it keeps none.
    virtual int DrawRgns(esRender*, const esEQLine*, int, int, int, int) const { return 0; }
    // The vertical offset plus the placement for the alignment code.
    int GetVerAlignH(int align, int lineAscent) const;
    // The point of a position inside the object, in the object's coordinates: equation lines
    // and their boxes add their offsets on the way up through the formulas nested in it; a
    // position in any other line is at the origin.
    virtual SIZE GetPosOffset(const ePos& pos) const;
    // Adds the object's origin: in a paragraph the row that holds it places it and its column
    // is answered; in an equation line the line's offsets are added and null answered; else
    // nothing is added.
    esColumn* OffXYEx(int& x, int& y) const;

    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void ReplaceFontIndex(esFontSheet* fonts) override;
    // Marks the font index with flags & 0x22.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;
    using esChrObj::CollectStyles;
    // The base part, then the WORD font index and the WORD style word; with a sheet the font
    // index read is mapped to the reading sheet's.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    esChrObj* Clone(esText* text, esFontExchanger* exchanger) override;
    virtual void OnClone(esCharEx* copy, esFontExchanger* exchanger);
    // 1 when an answer embedded here is shown: 0 when the sheet hides embedded answers, else
    // the nearest paragraph above decides by its composition; without a paragraph, while
    // answers are shown. Without a sheet it is shown.
    virtual int IsAnswerVisiable(esStyleSheet* sheet);

    // How far a script moves because of the letter ch before it (after an object: 0), measured
    // on the font selected into dc; italic selects the italic rules.
    static int GetScriptIndent(HDC dc, WCHAR ch, int advance, const LOGFONTW& font, int hscale, int after,
                               int upper);
    // The lean of the face: from the outline of a capital I at height -10000, cached per face
    // identifier; 0 when no display context can be made.
    static int GetSlopeMetric(WORD faceId, const LOGFONTW& face);
    static void ResetSlopeCache();
    // A script's ascent and descent from its nearest neighbour (eschrmetrics.cpp): the ink of
    // the first letter met, or the size an object beside it reports; forward looks right,
    // else left (at a box's start, a big operator in limits style above it gives its own).
    // Scanning left stops at an object whose layout is stale; scanning right lays it out.
    // Both 0 when nothing decides.
    void SetAsLastAscAndDesc(int forward, eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // How far a script moves because of the letter or object beside it: in text (all of it,
    // from its end, or its start with after), else in the owner text beside the object.
    int CalcScriptIndent(esText* text, int after, int upper, eg_gui::GDC* gdc, esFontSheet* sheet, float zoom);

    // Measured box.
    int m_nAscent;
    int m_nDescent;
    // Extra baseline shift added by GetVerAlignH.
    int m_nVertOffset;
    // Horizontal shift the subclasses store from their script indent.
    int m_nScriptIndent;
    ABC m_abc;

protected:
    // The object's own part of a script's indent beside it.
    int calc_script_indent(int after, int upper, eg_gui::GDC* gdc, esFontSheet* sheet, float zoom);
    // Reports the height a script beside the object takes: 1 stops the asker's scan (copying
    // ascent and descent for most objects), 0 lets it go on past the object.
    virtual int GetObjSize(esCharEx* asker);

    WORD m_wStyle;
    WORD m_wFont;

private:
    static zMapWordToInt m_mapTilt;
};

// The formula templates' base has its own header; included here for the users of this one.
#include "document/text/estextitem.h"
