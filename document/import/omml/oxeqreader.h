#pragma once
// The Office Math reader of the .docx import: an m:oMath or m:oMathPara element becomes the
// document's own formula, equation lines whose characters and formula templates are appended to
// a paragraph's text. Math runs take the document's default run properties and their w:rPr;
// the m: run styles (m:sty and the like) change nothing.
//
// Constructs nest (an m:f in an m:sSup in an m:d ...): a .docx is outside input, so past
// MaxDepth levels a construct fails and its whole equation is discarded, never a stack overflow.
#include "base/znocopy.h"
#include "document/import/docx/oxbase.h"
#include <windows.h>

class esEquBox;
class esText;
class oxContext;
class oxPrgStyle;
class oxRunStyle;
class zXmlElement;

class oxEqReader : public oxBase
{
public:
    static const WCHAR classid_oxEqReader[];
    static const WCHAR* ID() { return classid_oxEqReader; }

    // Constructs nest at most this deep.
    static constexpr int MaxDepth = 200;
    // Matrix rows past this many are not collected.
    static constexpr int MaxMatrixRows = 65535;

    // The text that receives the finished equations is borrowed.
    explicit oxEqReader(esText* target);
    ~oxEqReader() override;
    Z_NO_COPY(oxEqReader);
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Each m:oMath of the element, then the paragraph's alignment (centred unless m:jc says
    // otherwise); 1, or 0 (the alignment untouched) when an equation failed.
    int ReadMathPara(const zXmlElement* para, oxPrgStyle* builder, oxContext* context);
    // The equation appended to the target: an inline one as plain characters and templates, one
    // of several lines as one centred group. 0 (nothing appended) when a construct failed.
    int ReadMath(const zXmlElement* math, oxContext* context);

    // ------------------------------------------------ the construct readers (1 done, 0 failed)
    int ReadChildren(esText* line, const zXmlElement* parent, oxContext* context);
    int ReadArgument(esEquBox* box, const zXmlElement* argument, oxContext* context);
    // 0 for a null line; 1 for an element that is no construct.
    int ReadConstruct(esText* line, const zXmlElement* element, oxContext* context);
    int ReadRun(esText* line, const zXmlElement* run, oxContext* context);
    int ReadMathText(esText* line, oxRunStyle* style, const zXmlElement* text, oxContext* context);

    int ReadFraction(esText* line, const zXmlElement* e, oxContext* context);
    int ReadRadical(esText* line, const zXmlElement* e, oxContext* context);
    int ReadScript(esText* line, const zXmlElement* e, oxContext* context, DWORD word);
    int ReadPreScript(esText* line, const zXmlElement* e, oxContext* context);
    int ReadNary(esText* line, const zXmlElement* e, oxContext* context);
    int ReadDelimiter(esText* line, const zXmlElement* e, oxContext* context);
    int ReadFunction(esText* line, const zXmlElement* e, oxContext* context);
    int ReadFunctionName(esText* line, const zXmlElement* e, oxContext* context);
    int ReadAccent(esText* line, const zXmlElement* e, oxContext* context);
    int ReadBar(esText* line, const zXmlElement* e, oxContext* context);
    int ReadGroupChar(esText* line, const zXmlElement* e, oxContext* context);
    int ReadBox(esText* line, const zXmlElement* e, oxContext* context);
    int ReadBorderBox(esText* line, const zXmlElement* e, oxContext* context);
    int ReadPhantom(esText* line, const zXmlElement* e, oxContext* context);
    // Matrices and equation arrays (oxeqmatrix.cpp).
    int ReadEquationArray(esText* line, const zXmlElement* e, oxContext* context);
    int ReadMatrix(esText* line, const zXmlElement* e, oxContext* context);

    esText* GetTarget() const { return m_pTarget; }

private:
    esText* m_pTarget;
    int m_nDepth = 0;
    // Set when a construct met the nesting bound: the equation is then discarded.
    bool m_bTooDeep = false;
};

// The accent template word of an m:acc character: a vector template's word (type byte 0x14), or
// the character accent's number (0 to 16) for the accents set over a single letter.
DWORD oxAccentWord(WCHAR c);
// The template word of an m:groupChr character above (top) or below its content.
DWORD oxGroupCharWord(WCHAR c, bool top);
// The big operator word of an m:nary character before its limits; keep for any other one.
DWORD oxNaryWord(WCHAR c, DWORD keep);
