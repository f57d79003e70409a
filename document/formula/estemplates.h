#pragma once
// The formula templates as objects in text: each has its type code, by which stored text
// creates it, and its identity. Their boxes, layout and editing come with the formula area.
#include "document/text/eschrobj.h"

// Fraction (type 17).
class esTmplFrac : public esTextItem
{
public:
    esTmplFrac() { m_wType = 17; }
    ES_TEXT_IDENTITY(esTmplFrac)
};

// Root (type 18).
class esTmplRoot : public esTextItem
{
public:
    esTmplRoot() { m_wType = 18; }
    ES_TEXT_IDENTITY(esTmplRoot)
};

// Brackets (type 19).
class esTmplBrace : public esTextItem
{
public:
    esTmplBrace() { m_wType = 19; }
    ES_TEXT_IDENTITY(esTmplBrace)
};

// Vector (type 20).
class esTmplVector : public esTextItem
{
public:
    esTmplVector() { m_wType = 20; }
    ES_TEXT_IDENTITY(esTmplVector)
};

// Arrow (type 21).
class esTmplArrow : public esTextItem
{
public:
    esTmplArrow() { m_wType = 21; }
    ES_TEXT_IDENTITY(esTmplArrow)
};

// Sub- and superscripts (type 22).
class esTmplScript : public esTextItem
{
public:
    esTmplScript() { m_wType = 22; }
    ES_TEXT_IDENTITY(esTmplScript)
};

// Matrix (type 23).
class esTmplMatrix : public esTextItem
{
public:
    esTmplMatrix() { m_wType = 23; }
    ES_TEXT_IDENTITY(esTmplMatrix)
};

// Function name with its argument (type 24).
class esTmplFunc : public esTextItem
{
public:
    esTmplFunc() { m_wType = 24; }
    ES_TEXT_IDENTITY(esTmplFunc)
};

// Large operator (type 25).
class esTmplGiant : public esTextItem
{
public:
    esTmplGiant() { m_wType = 25; }
    ES_TEXT_IDENTITY(esTmplGiant)
};

// Horizontal brace (type 26).
class esTmplHorzBrace : public esTextItem
{
public:
    esTmplHorzBrace() { m_wType = 26; }
    ES_TEXT_IDENTITY(esTmplHorzBrace)
};

// Column arithmetic (type 27).
class esTmplArith : public esTextItem
{
public:
    esTmplArith() { m_wType = 27; }
    ES_TEXT_IDENTITY(esTmplArith)
};

// Tree diagram (type 28).
class esTmplTree : public esTextItem
{
public:
    esTmplTree() { m_wType = 28; }
    ES_TEXT_IDENTITY(esTmplTree)
};

// Chemistry (type 29).
class esTmplChem : public esTextItem
{
public:
    esTmplChem() { m_wType = 29; }
    ES_TEXT_IDENTITY(esTmplChem)
};

// Pinyin over characters (type 30).
class esTmplPinYin : public esTextItem
{
public:
    esTmplPinYin() { m_wType = 30; }
    ES_TEXT_IDENTITY(esTmplPinYin)
};

// Boxed text (type 48).
class esTmplBox : public esTextItem
{
public:
    esTmplBox() { m_wType = 48; }
    ES_TEXT_IDENTITY(esTmplBox)
};
