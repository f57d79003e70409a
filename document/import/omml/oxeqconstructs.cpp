// The Office Math constructs as formula templates: fractions, radicals, scripts, big operators,
// delimiters, functions, accents, bars, group characters, boxes and phantoms.
#include "base/zxml.h"
#include "document/formula/estemplates.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/omml/oxeqreader.h"
#include "document/import/omml/oxeqshared.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"
#include <memory>
#include <string_view>

namespace oxeq
{
// Turns Office Math construct elements into formula templates on the current line and reads their
// arguments into the template's boxes. A typical reader walks the children once, remembering
// argument pointers and folding the properties into a 32-bit word, because that word must be
// complete before AppendTemplate creates the item with it. The arguments then go through
// ReadArgument or ReadChildren, which lead back to these readers for nested constructs.
// ReadDelimiter and ReadFunction differ in reading some content during the walk itself. A result
// of 0 ends the enclosing enumeration, and 1 lets it go on.
esTextItem* AppendTemplate(esText* line, esTextItem* item, DWORD word, oxContext* context)
{
    // Ownership is taken before the null check, so an item handed in with a null line is deleted
    // too and callers can pass a fresh new expression.
    std::unique_ptr<esTextItem> own(item);
    if (!line || !item) return nullptr;
    item->CreateItem(word, context ? context->GetStyleSheet() : nullptr);
    // When the line refuses the item, own deletes it; release() is reached only once the line has
    // taken it over.
    if (!line->AppendChrObj(item)) return nullptr;
    return own.release();
}

// The cast holds because AppendTemplate hands back the very item created here, or null when the
// line refused it.
esTmplBrace* AppendGroup(esText* line, oxContext* context, DWORD word)
{
    return static_cast<esTmplBrace*>(AppendTemplate(line, new esTmplBrace(), word, context));
}
} // namespace oxeq

namespace
{
// kNaryWords and kAccentWords share this pair, but their words differ in kind: the first are
// starting words that ReadNary extends, the second either complete template words or small accent
// numbers.
struct EqCharWord
{
    WCHAR c;
    DWORD word;
};

// One character can need different words above and below its content: 0x23DE gives 0x14002001 on
// top and 0x1400A001 underneath, while 0x23DC has the same word for both.
struct EqGroupWord
{
    WCHAR c;
    DWORD top;
    DWORD bottom;
};

// clang-format off
const EqCharWord kNaryWords[] = {
    {0x220F, 0x19009081}, {0x2210, 0x1900A081}, {0x2211, 0x19000081}, {0x222C, 0x190020C1},
    {0x222D, 0x190030C1}, {0x222E, 0x190040C1}, {0x222F, 0x190050C1}, {0x2230, 0x190060C1},
    {0x22C2, 0x1900C081}, {0x22C3, 0x1900B081},
};

// A word below 0x100 is a character accent's number.
const EqCharWord kAccentWords[] = {
    {0x0303, 0x14001001}, {0x0305, 0x14003001}, {0x203E, 0x14003001}, {0x033F, 0x14003002},
    {0x20D0, 0x14004220}, {0x20D1, 0x14004022}, {0x20D6, 0x14004110}, {0x20D7, 0x14004011},
    {0x20E1, 0x14004111}, {0x0301, 0}, {0x030C, 1}, {0x0300, 2}, {0x0307, 3}, {0x0308, 4},
    {0x20DB, 5}, {0x0306, 16},
};

const EqGroupWord kGroupWords[] = {
    {0x23DE, 0x14002001, 0x1400A001}, {0x23DC, 0x14001003, 0x14001003}, {0x0302, 0x14001002, 0x14001002},
    {0x20D0, 0x14004220, 0x1400C220}, {0x20D1, 0x14004022, 0x1400C022}, {0x20D6, 0x14004110, 0x1400C110},
    {0x20D7, 0x14004011, 0x1400C011}, {0x20E1, 0x14004111, 0x14004222}, {0x2190, 0x15001200, 0x15001100},
    {0x2192, 0x15000201, 0x15000101}, {0x2194, 0x15001201, 0x15001101}, {0x21D0, 0x1500A230, 0x1500A130},
    {0x21D2, 0x1500023A, 0x1500013A}, {0x21D4, 0x1500A23A, 0x1500A13A},
};
// clang-format on

const DWORD kVectorDefault = 0x14001002;

esTextItem* EqTemplateOfType(DWORD word)
{
    // The top byte of the word picks the class, so the class and the word given to CreateItem must
    // come from the same table row. For example 0x15000201 >> 24 is 0x15 and builds an
    // esTmplArrow. The caller owns the new item until AppendTemplate takes it.
    switch (word >> 24)
    {
    case 0x14: return new esTmplVector();
    case 0x15: return new esTmplArrow();
    default: return new esTmplBrace();
    }
}

// The argument children of a construct, remembered during its one enumeration.
struct EqArgs
{
    // A pointer stays null when its child is missing; ReadArgument accepts that and leaves the box
    // as it was created.
    const zXmlElement* e = nullptr;
    const zXmlElement* a = nullptr;
    const zXmlElement* b = nullptr;
};
} // namespace

// An unlisted character returns keep, so the caller's word survives: ReadNary passes its current
// word, which starts as 0x190010C1.
DWORD oxNaryWord(WCHAR c, DWORD keep)
{
    for (const EqCharWord& w : kNaryWords)
        if (w.c == c) return w.word;
    return keep;
}

// A result of 0 is a real hit (0x0301 is accent number 0), so a miss cannot be reported as 0. It
// returns kVectorDefault instead, which is also what a missing m:chr gets, since ReadAccent then
// passes 0.
DWORD oxAccentWord(WCHAR c)
{
    for (const EqCharWord& w : kAccentWords)
        if (w.c == c) return w.word;
    return kVectorDefault;
}

DWORD oxGroupCharWord(WCHAR c, bool top)
{
    for (const EqGroupWord& w : kGroupWords)
        if (w.c == c) return top ? w.top : w.bottom;
    // A miss has the top byte 0x13, which EqTemplateOfType turns into an esTmplBrace, so the
    // content is kept without its character.
    return 0x13000000;
}

int oxEqReader::ReadFraction(esText* line, const zXmlElement* e, oxContext* context)
{
    EqArgs args;
    // This word stays when m:type is absent or has a value not listed below.
    DWORD word = 0x11000000;
    oxeq::EachElement(e, [&](const zXmlElement* c) {
        const std::u16string_view name = oxeq::Name(c);
        if (name == u"m:num") args.a = c;
        else if (name == u"m:den") args.b = c;
        else if (name == u"m:fPr")
            oxeq::EachElement(c, [&](const zXmlElement* p) {
                if (oxeq::Name(p) != u"m:type") return 1;
                const std::u16string_view v = oxeq::ValView(p);
                if (v == u"bar") word = 0x11000000;
                else if (v == u"skw") word = 0x11000001;
                else if (v == u"lin") word = 0x11000002;
                else if (v == u"noBar") word = 0x11000004;
                return 1;
            });
        return 1;
    });
    esTextItem* t = oxeq::AppendTemplate(line, new esTmplFrac(), word, context);
    if (!t) return 1;
    // The results of ReadArgument are ignored: a failure inside the numerator does not stop the
    // denominator. Only excessive nesting still ends the equation, through m_bTooDeep.
    ReadArgument(t->box(0), args.a, context);
    ReadArgument(t->box(1), args.b, context);
    return 1;
}

int oxEqReader::ReadRadical(esText* line, const zXmlElement* e, oxContext* context)
{
    EqArgs args;
    bool hide = false;
    oxeq::EachElement(e, [&](const zXmlElement* c) {
        const std::u16string_view name = oxeq::Name(c);
        if (name == u"m:deg") args.a = c;
        else if (name == u"m:e") args.e = c;
        else if (name == u"m:radPr")
            oxeq::EachElement(c, [&](const zXmlElement* p) {
                if (oxeq::Name(p) == u"m:degHide") hide = oxeq::IsOn(p);
                return 1;
            });
        return 1;
    });
    // The last digit follows the number of boxes to fill: 1 for the radicand alone, 2 with a
    // degree. That is why m:radPr has to be read before the template is created.
    esTextItem* t = oxeq::AppendTemplate(line, new esTmplRoot(), hide ? 0x12000301 : 0x12000302, context);
    if (!t) return 1;
    // A hidden degree is dropped even if m:deg has content; with a single box, First() and Last()
    // would be the same and the degree would land in front of the radicand.
    if (!hide) ReadArgument(t->First(), args.a, context);
    ReadArgument(t->Last(), args.e, context);
    return 1;
}

// The caller supplies the word from kEqConstructs, and its last digit matches the boxes filled
// here: 0x160020D3 for m:sSubSup, 0x16002092 for m:sSub.
int oxEqReader::ReadScript(esText* line, const zXmlElement* e, oxContext* context, DWORD word)
{
    // m:sSubSup fills three boxes (base, superscript, subscript); the others two.
    EqArgs args;
    const zXmlElement* sup = nullptr;
    const zXmlElement* sub = nullptr;
    oxeq::EachElement(e, [&](const zXmlElement* c) {
        const std::u16string_view name = oxeq::Name(c);
        if (name == u"m:e") args.e = c;
        else if (name == u"m:sup") sup = c;
        else if (name == u"m:sub") sub = c;
        else if (name == u"m:lim") sup = sub = c;
        return 1;
    });
    esTextItem* t = oxeq::AppendTemplate(line, new esTmplScript(), word, context);
    if (!t) return 1;
    ReadArgument(t->First(), args.e, context);
    // The element's own name decides which script is read. m:limLow and m:limUpp hold their limit
    // in m:lim and take the sup path into the last box; their position comes from the word alone,
    // 0x16002292 or 0x16002252.
    const std::u16string_view name = oxeq::Name(e);
    if (name == u"m:sSubSup")
    {
        ReadArgument(t->box(1), sup, context);
        ReadArgument(t->box(2), sub, context);
    }
    else
        ReadArgument(t->Last(), name == u"m:sSub" ? sub : sup, context);
    return 1;
}

int oxEqReader::ReadPreScript(esText* line, const zXmlElement* e, oxContext* context)
{
    EqArgs args;
    oxeq::EachElement(e, [&](const zXmlElement* c) {
        const std::u16string_view name = oxeq::Name(c);
        if (name == u"m:e") args.e = c;
        else if (name == u"m:sup") args.a = c;
        else if (name == u"m:sub") args.b = c;
        return 1;
    });
    esTextItem* t = oxeq::AppendTemplate(line, new esTmplScript(), 0x160000E2, context);
    if (!t) return 1;
    // The box order is the reverse of m:sSubSup: here the subscript is box 0 and the superscript
    // box 1.
    ReadArgument(t->GetBox(1), args.a, context);
    ReadArgument(t->GetBox(0), args.b, context);
    // The base gets no box. It is read straight into the line after the template, so the scripts
    // stand in front of it.
    ReadChildren(line, args.e, context);
    return 1;
}

int oxEqReader::ReadNary(esText* line, const zXmlElement* e, oxContext* context)
{
    EqArgs args;
    const zXmlElement* sup = nullptr;
    const zXmlElement* sub = nullptr;
    // Used for an operator without m:chr or with one that kNaryWords does not list.
    DWORD word = 0x190010C1;
    bool under = false, hideSub = false, hideSup = false;
    oxeq::EachElement(e, [&](const zXmlElement* c) {
        const std::u16string_view name = oxeq::Name(c);
        if (name == u"m:e") args.e = c;
        else if (name == u"m:sub") sub = c;
        else if (name == u"m:sup") sup = c;
        else if (name == u"m:naryPr")
            oxeq::EachElement(c, [&](const zXmlElement* p) {
                const std::u16string_view prop = oxeq::Name(p);
                if (prop == u"m:chr") word = oxNaryWord(oxeq::FirstChar(p), word);
                else if (prop == u"m:limLoc" && oxeq::ValView(p) == u"undOvr") under = true;
                else if (prop == u"m:subHide") hideSub = oxeq::IsOn(p);
                else if (prop == u"m:supHide") hideSup = oxeq::IsOn(p);
                return 1;
            });
        return 1;
    });
    // Each limit adds its position bit and one box.
    if (hideSup) sup = nullptr;
    else word = (word | (under ? 0x100 : 0x400)) + 1;
    if (hideSub) sub = nullptr;
    else word = (word | (under ? 0x200 : 0x800)) + 1;
    esTextItem* t = oxeq::AppendTemplate(line, new esTmplGiant(), word, context);
    if (!t) return 1;
    // The upper limit comes first; when it is hidden, the lower limit moves up to box 0. The
    // operand is always in the last box.
    int i = 0;
    if (sup) ReadArgument(t->box(i++), sup, context);
    if (sub) ReadArgument(t->box(i), sub, context);
    ReadArgument(t->Last(), args.e, context);
    return 1;
}

int oxEqReader::ReadDelimiter(esText* line, const zXmlElement* e, oxContext* context)
{
    esTmplBrace* brace = static_cast<esTmplBrace*>(oxeq::AppendTemplate(line, new esTmplBrace(), 0x130044C4, context));
    if (!brace || !brace->Last()) return 1;
    // All arguments and separators share this one line between the braces.
    esText* current = brace->Last()->GetLast();
    esStyleSheet* sheet = context->GetStyleSheet();
    // Arguments are read while the children are enumerated, so a separator counts only from the
    // point where m:dPr has been seen. With 0, nothing is put between the arguments.
    WCHAR separator = 0;
    int count = 0;
    return oxeq::EachElement(e, [&](const zXmlElement* c) {
        const std::u16string_view name = oxeq::Name(c);
        if (name == u"m:dPr")
            oxeq::EachElement(c, [&](const zXmlElement* p) {
                const std::u16string_view prop = oxeq::Name(p);
                if (prop == u"m:begChr") brace->SetLeftBrace(oxeq::FirstChar(p));
                else if (prop == u"m:endChr") brace->SetRightBrace(oxeq::FirstChar(p));
                else if (prop == u"m:sepChr") separator = oxeq::FirstChar(p);
                return 1;
            });
        else if (name == u"m:e")
        {
            // The separator goes before every argument but the first: with a comma, two arguments
            // give group, comma, group.
            if (count > 0 && separator) current->AppendChar(separator, sheet);
            esTmplBrace* group = oxeq::AppendGroup(current, context, 0x13000000);
            count++;
            // The result of ReadChildren is passed on, so a failure within an argument ends the
            // whole delimiter, unlike in ReadFraction.
            return group && group->Last() ? ReadChildren(group->Last()->GetLast(), c, context) : 1;
        }
        return 1;
    });
}

int oxEqReader::ReadFunction(esText* line, const zXmlElement* e, oxContext* context)
{
    const zXmlElement* argument = nullptr;
    // The name is read into the line as soon as it is met, while the argument is only remembered,
    // so it follows the name whatever their order in the element.
    const int read = oxeq::EachElement(e, [&](const zXmlElement* c) {
        const std::u16string_view name = oxeq::Name(c);
        if (name == u"m:fName") return ReadFunctionName(line, c, context);
        if (name == u"m:e") argument = c;
        return 1;
    });
    // A failed name ends the equation before the argument's group is opened.
    if (!read) return 0;
    if (argument)
        if (esTmplBrace* group = oxeq::AppendGroup(line, context)) ReadArgument(group->First(), argument, context);
    return 1;
}

int oxEqReader::ReadFunctionName(esText* line, const zXmlElement* e, oxContext* context)
{
    // Each m:r or m:eqArr moves current into a new group, and later siblings go in there as well.
    // Other constructs are read into current without opening one.
    esText* current = line;
    int opened = 0;
    return oxeq::EachElement(e, [&](const zXmlElement* c) {
        const std::u16string_view name = oxeq::Name(c);
        if (name == u"m:r" || name == u"m:eqArr")
        {
            // Each run opens a group inside the last one: these count as nesting too.
            if (++opened + m_nDepth > MaxDepth)
            {
                m_bTooDeep = true;
                return 0;
            }
            esTmplBrace* group = oxeq::AppendGroup(current, context);
            // A group that could not be made leaves current null, and ReadConstruct then returns
            // 0, which ends the equation.
            current = group && group->First() ? group->First()->GetFirst() : nullptr;
        }
        return ReadConstruct(current, c, context);
    });
}

int oxEqReader::ReadAccent(esText* line, const zXmlElement* e, oxContext* context)
{
    WCHAR accent = 0;
    const zXmlElement* argument = oxeq::ArgumentAndProps(e, u"m:accPr", [&](const zXmlElement* p) {
        if (oxeq::Name(p) == u"m:chr") accent = oxeq::FirstChar(p);
    });
    const DWORD word = oxAccentWord(accent);
    // A nonzero top byte means a complete template word, drawn over content of any length;
    // otherwise the word is a character accent's number.
    if (word >> 24)
    {
        if (esTextItem* t = oxeq::AppendTemplate(line, new esTmplVector(), word, context))
            ReadArgument(t->First(), argument, context);
        return 1;
    }
    // The argument is read into a group first, because only the finished content shows whether it
    // is a single letter.
    esTmplBrace* group = oxeq::AppendGroup(line, context);
    if (!group) return 1;
    esEquBox* box = group->First();
    ReadArgument(box, argument, context);
    esTextLine* only = box ? box->GetFirst() : nullptr;
    // Only a single letter takes the accent; anything else keeps its group unaccented.
    if (!only || only != box->GetLast() || only->length() != 1 || only->GetAt(0) <= 0x20) return 1;
    // Character and font are copied now because the range delete below removes the group, and with
    // it the line that only points to.
    const WCHAR ch = only->GetAt(0);
    const WORD font = only->GetFontAt(0);
    auto acc = std::make_unique<esTmplAcc>();
    // Accent number in the high half, letter in the low half: 0x0308 (number 4) over the letter a
    // (0x61) gives 0x00040061.
    acc->CreateItem((word << 16) | ch, nullptr);
    acc->ResetFont(font, nullptr);
    // The group is one position long and still the last in the line, since its argument went into
    // its own box.
    const int at = line->length() - 1;
    line->DeleteForRange(at, at + 1, 1);
    if (line->AppendChrObj(acc.get())) acc.release();
    return 1;
}

int oxEqReader::ReadBar(esText* line, const zXmlElement* e, oxContext* context)
{
    // Without m:pos, or with any value other than top, the bar is at the bottom.
    DWORD word = 0x1400B001;
    const zXmlElement* argument = oxeq::ArgumentAndProps(e, u"m:barPr", [&](const zXmlElement* p) {
        if (oxeq::Name(p) == u"m:pos") word = oxeq::ValView(p) == u"top" ? 0x14003001 : 0x1400B001;
    });
    if (esTextItem* t = oxeq::AppendTemplate(line, new esTmplVector(), word, context))
        ReadArgument(t->First(), argument, context);
    return 1;
}

int oxEqReader::ReadGroupChar(esText* line, const zXmlElement* e, oxContext* context)
{
    // The character gives only the shape and m:pos the side: with neither present, the lookup
    // yields 0x1400A001, the bottom word of 0x23DE.
    WCHAR ch = 0x23DE;
    bool top = false;
    const zXmlElement* argument = oxeq::ArgumentAndProps(e, u"m:groupChrPr", [&](const zXmlElement* p) {
        const std::u16string_view prop = oxeq::Name(p);
        if (prop == u"m:chr") ch = oxeq::FirstChar(p);
        else if (prop == u"m:pos") top = oxeq::ValView(p) == u"top";
    });
    const DWORD word = oxGroupCharWord(ch, top);
    if (esTextItem* t = oxeq::AppendTemplate(line, EqTemplateOfType(word), word, context))
        ReadArgument(t->First(), argument, context);
    return 1;
}

int oxEqReader::ReadBox(esText* line, const zXmlElement* e, oxContext* context)
{
    const zXmlElement* argument = oxeq::ArgumentOf(e);
    if (!argument) return 1;
    // Only direct children count. An equation array adds its rows as further lines of the box it
    // is in, so it gets a group of its own here to keep them out of the surrounding box.
    bool rows = false;
    oxeq::EachElement(argument, [&](const zXmlElement* c) {
        rows = rows || oxeq::Name(c) == u"m:eqArr";
        return 1;
    });
    if (rows)
    {
        if (esTmplBrace* group = oxeq::AppendGroup(line, context)) ReadArgument(group->First(), argument, context);
    }
    else
        ReadChildren(line, argument, context);
    return 1;
}

int oxEqReader::ReadBorderBox(esText* line, const zXmlElement* e, oxContext* context)
{
    // One bit per side: 0x10 left, 0x20 top, 0x40 right, 0x80 bottom. Hiding top and bottom leaves
    // 0x50. A hide property that is switched off leaves its side in place.
    DWORD mask = 0xF0;
    const zXmlElement* argument = oxeq::ArgumentAndProps(e, u"m:borderBoxPr", [&](const zXmlElement* p) {
        if (!oxeq::IsOn(p)) return;
        const std::u16string_view prop = oxeq::Name(p);
        if (prop == u"m:hideTop") mask &= ~0x20u;
        else if (prop == u"m:hideBot") mask &= ~0x80u;
        else if (prop == u"m:hideLeft") mask &= ~0x10u;
        else if (prop == u"m:hideRight") mask &= ~0x40u;
    });
    if (esTextItem* t = oxeq::AppendTemplate(line, new esTmplBox(), mask, context))
        ReadArgument(t->First(), argument, context);
    return 1;
}

int oxEqReader::ReadPhantom(esText* line, const zXmlElement* e, oxContext* context)
{
    const zXmlElement* argument = oxeq::ArgumentOf(e);
    // No template is made and the phantom's properties are not read: its content joins the line as
    // ordinary content, and a failure in it is passed on.
    return argument ? ReadChildren(line, argument, context) : 1;
}
