#pragma once
// The base of everything that holds or sits in text: character stores, lines, boxes, cells and
// the objects placed in text. It adds no data to esObject; what it adds are walks up the owner
// chain that find what a piece of text belongs to, decided by the owners' 16-bit type codes.
//
// Type codes decide the walks: 1 document, 2 page list, 3 equation line, 4 paragraph, 5 equation
// box, low byte 6 cell, 7 text box, 8 note box, 80 table anchor, 128 data table, 129 canvas
// anchor, 261 formula box, 384 frame table, 896 top table.
#include <windows.h>
#include "document/core/esobject.h"

class esMainColumn;
class esSeatTicket;
class esStyleSheet;
class esTable;
class esTextLine;
class esTextSink;
class esTextUI;

// Identity declarations of a class of the text family; ZOBJECT_IDENTITY defines them.
#define ES_TEXT_IDENTITY(CLASS)                                                                              \
    static const WCHAR classid_##CLASS[];                                                                    \
    static const WCHAR* ID() { return classid_##CLASS; }                                                     \
    int isOf(const WCHAR* name) const override;                                                              \
    int isKindOf(const WCHAR* name) const override;                                                          \
    const WCHAR* className() const override;

// Owner type codes the walks test.
enum : WORD
{
    ES_TYPE_DOCUMENT = 1,
    ES_TYPE_PAGELIST = 2,
    ES_TYPE_EQLINE = 3,
    ES_TYPE_PARA = 4,
    ES_TYPE_EQUBOX = 5,
    ES_TYPE_TEXTBOX = 7,
    ES_TYPE_NOTEBOX = 8,
    ES_TYPE_TABLE_ANCHOR = 80,
    ES_TYPE_DATATABLE = 128,
    ES_TYPE_CANVAS_ANCHOR = 129,
    ES_TYPE_FORMULABOX = 261,
    ES_TYPE_FRAMETABLE = 384,
    ES_TYPE_TOPTABLE = 896,
    // Tables and formula boxes carry this bit in their type code.
    ES_TYPE_MAINBIT = 0x100,
};

class esTextObj : public esObject
{
public:
    esTextObj() {}
    // Copies the object part only.
    esTextObj(const esTextObj&) = default;
    esTextObj& operator=(const esTextObj&) = default;
    ~esTextObj() override {}

    ES_TEXT_IDENTITY(esTextObj)

    // 1 when this object's or its parent's type code has the main-object bit.
    int IsMainObj() const;
    // Whether object is this one or lies within it (in a formula or table it holds, at any
    // depth); false for null.
    bool HoldsObject(const esObject* object) const;
    // The sheet of the open undo history while one is open; else the document's sheet found up
    // the chain; null when the chain ends without one. Borrowed.
    esStyleSheet* GetStyleSheet() const;

    // The nearest line at or after (forward not 0) or before line that shows: a paragraph that
    // is neither hidden nor shielded, or a line whose paragraph (found through its owning
    // lines) shows or that has none; null when the walk runs out.
    static esTextLine* GetVisiableLine(esTextLine* line, int forward);
    // Adds the offsets of every level from character index of this object up to the column
    // that places it; that column's page-level column, or null when the chain ends first (in a
    // formula box, text box or main table, or without layout).
    esMainColumn* GetObjOffset(int& x, int& y, int index) const;
    // A new seat ticket for this object: the page's index (0 outside a text page), then per
    // level down to this object its place in its container. depth is the number of levels below
    // asking for room. The caller owns it.
    esSeatTicket* GetLongPos(int depth) const;
    // The edit controller of the page list, formula box, text box or frame table that holds
    // this text; null when none does.
    esTextUI* GetTextUI() const;
    // The same controller as the model tells it (estextsink.h); defined with the controller.
    esTextSink* GetTextSink() const;
    // The origin of character 0 in page coordinates; (0, 0) outside any main table.
    POINT GetObjTopLeft() const;
    // The nearest table, this object included; null outside tables and in a frame table.
    esTable* GetOwneTable() const;
    // The nearest frame (384) or top (896) table up the chain; with top not 0 a frame table met
    // first answers null. Frame tables are no esTable here, hence the object.
    esObject* GetMainTable(int top) const;
};
