#pragma once
// The objects that sit in text, each standing on one placeholder character of its owning text
// (esText): the base esChrObj with its place in the text, esCharEx (objects with their own
// content: blanks, words, choices, embedded objects) and esTextItem, the base of the formula
// templates. This share holds what the character store relies on; the objects' layout,
// drawing and stored forms come with their areas.
//
// A position is a 32-bit int in memory, so an object past the 65,535th character keeps its
// place; the stored forms write what their format fixes.
#include <windows.h>
#include "base/zstring.h"
#include "document/text/estextobj.h"

// The placeholder codes of objects in text.
enum : WCHAR
{
    ES_CHR_BOOKMARK = 4,
    ES_CHR_CANVAS_ANCHOR = 5,
    ES_CHR_TABLE_ANCHOR = 6,
    ES_CHR_NOTE = 7,
    ES_CHR_OBJECT = 8,
};

class esChrObj : public esTextObj
{
public:
    esChrObj() : m_nPos(0) {}
    esChrObj(const esChrObj&) = delete;
    esChrObj& operator=(const esChrObj&) = delete;
    ~esChrObj() override {}

    ES_TEXT_IDENTITY(esChrObj)

    // The character index of the object in its text.
    int Pos() const { return m_nPos; }
    void SetPos(int pos) { m_nPos = pos; }
    // The code of the object's character: 6 table anchor (80), 5 canvas anchor (129), 4
    // bookmark (130), 7 note (192), 8 every other object.
    WCHAR GetPlaceHolder() const;

protected:
    int m_nPos;
};

class esCharEx : public esChrObj
{
public:
    esCharEx() {}
    ES_TEXT_IDENTITY(esCharEx)

    // Appends the object's own text to str; objects without text content append nothing.
    virtual void AppendContnts(zwstr& str) const;
    // Appends the object's arithmetic text to out; 0 for objects that have none.
    virtual int GetArithmeticType(zwstr& out) const;
};

class esTextItem : public esCharEx
{
public:
    esTextItem() {}
    ES_TEXT_IDENTITY(esTextItem)
};
