#pragma once
// What every reader of the .docx import shares: the reader object oxBase, the name tables that
// turn element, attribute, value and VML style property names into identifiers, and the
// attribute conversions for lengths, line spacing and RGB colours.
//
// Handlers look a child's name up once and branch on the integer. An identifier is never 0; 0
// stands for a name the table does not hold, which no handler tests, so unknown items are skipped.
// Names are the qualified names as written in the part, prefix included, matched exactly: a part
// that binds the WordprocessingML namespace to another prefix than "w" is not recognised. The
// four tables are independent: identifiers of two tables are never compared.
//
// The tables are built once per process under std::call_once, so an import on another thread,
// or a lookup before oxInitNameTables, is safe; nothing changes them afterwards.
#include "base/zobject.h"
#include "base/zstring.h"

#include <string_view>

class zXmlNode;
class zXmlElement;
class zXmlAttribute;
class esFont;
class oxContext;
class oxFontRequest;

// The base of every reader object. Reader objects live on the stack of the method that creates
// them, or as members of their parent reader: the parent is borrowed, never owned.
class oxBase : public zObject
{
public:
    static const WCHAR classid_oxBase[];
    static const WCHAR* ID() { return classid_oxBase; }

    // mode: passed on to the reader objects this one creates (0 for the top-level readers,
    // 1 for the Office Math reader).
    oxBase(int mode, oxBase* parent);
    ~oxBase() override;

    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // className is zObject's.

    // The parent's font; without a parent, the reading context's. The context asking itself
    // (it has no parent and does not override this) answers null instead of asking itself again.
    virtual esFont* GetFont(oxContext* context);
    // The parent's answer; without a parent, 0.
    virtual BOOL QueryFont(oxFontRequest* request);

    oxBase* GetParent() const { return m_pParent; }
    int GetMode() const { return m_nMode; }

protected:
    oxBase* m_pParent;
    int m_nMode;
};

// Fills the four name tables and the language table (oxscript.h); later calls do nothing.
void oxInitNameTables();

// Identifier of the name, 0 for null or a name the table does not hold.
DWORD oxGetElementID(const zXmlElement* element);
DWORD oxGetElementID(const WCHAR* name);
DWORD oxGetAttributeID(const zXmlAttribute* attribute);
DWORD oxGetAttributeID(const WCHAR* name);
// The attribute's value looked up in the value table.
DWORD oxGetValueID(const zXmlAttribute* attribute);
DWORD oxGetValueID(const WCHAR* value);
// A property name of a VML "style" attribute, with hyphens ("mso-position-horizontal").
DWORD oxGetStylePropertyID(const zwstr& name);
// A name or value as the readers compare it; empty for none.
inline std::u16string_view oxView(const WCHAR* p)
{
    return p ? std::u16string_view(p) : std::u16string_view();
}
// The element's qualified name as the readers compare it.
std::u16string_view oxName(const zXmlElement* element);
// The attribute's value as the readers compare it; empty for no attribute or no value.
std::u16string_view oxValue(const zXmlAttribute* attribute);
// The node as an element; null for none or another kind of node.
const zXmlElement* oxElement(const zXmlNode* node);

// The attribute's length (twentieths of a point without a unit, or "pt", "mm", "cm") in
// document units (1/400 mm), divided by divisor with integer division. 0 when the value holds
// no number, or for a divisor of 0. Lengths beyond +-2^30 units are clamped there before the
// division.
int oxGetMeasure(const zXmlAttribute* attribute, int divisor);
// value * 10 / (divisor * 24): 240ths of a line to a percentage with divisor 1. 0 for a divisor
// of 0; clamped to +-2^30.
int oxLinesToPercent(int value, int divisor);
// An ARGB colour from the element's "val" (a colour name or hexadecimal digits), or else from
// its "r", "g" and "b" percentages; opaque black when neither is usable.
DWORD oxReadRGBColor(const zXmlElement* element);
