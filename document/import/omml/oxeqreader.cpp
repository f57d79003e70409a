// The frame of the Office Math reader: equations and equation paragraphs, arguments, math runs
// and their text.
#include "base/znocopy.h"
#include "document/import/omml/oxeqreader.h"
#include "base/zxml.h"
#include "document/formula/estemplates.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxprgstyle.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/import/omml/oxeqshared.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"
#include <memory>
#include <string>
#include <string_view>

// Reads an equation into a temporary group and hands the result to the target text only when the
// whole reading succeeded. ReadMath starts the walk, ReadConstruct finds each element's reader in
// a table, and those readers come back through ReadArgument and ReadChildren until ReadRun and
// ReadMathText append the characters. m_nDepth and m_bTooDeep are shared along this recursion and
// reset for each equation. EqNormalize then cleans up the finished lines. A result of 0 stops the
// surrounding enumeration, and 1 goes on to the next sibling.
const WCHAR oxEqReader::classid_oxEqReader[] = u"oxEqReader";

// The target is borrowed, not deleted by the defaulted destructor, so it must outlive the reader.
// With a null target ReadMath returns 0.
oxEqReader::oxEqReader(esText* target) : oxBase(1, nullptr), m_pTarget(target) {}

oxEqReader::~oxEqReader() = default;

int oxEqReader::isOf(const WCHAR* name) const
{
    // Compares the text, not the pointer; a null name matches nothing.
    return name && std::u16string_view(name) == classid_oxEqReader;
}

int oxEqReader::isKindOf(const WCHAR* name) const
{
    return isOf(name) || oxBase::isKindOf(name);
}

const WCHAR* oxEqReader::className() const
{
    return classid_oxEqReader;
}

int oxEqReader::ReadMathPara(const zXmlElement* para, oxPrgStyle* builder, oxContext* context)
{
    if (!para || !context) return 0;
    int align = 2;
    const int read = oxeq::EachElement(para, [&](const zXmlElement* e) {
        const std::u16string_view name = oxeq::Name(e);
        if (name == u"m:oMath") return ReadMath(e, context);
        if (name == u"m:oMathParaPr")
            oxeq::EachElement(e, [&](const zXmlElement* p) {
                if (oxeq::Name(p) != u"m:jc") return 1;
                if (const zXmlAttribute* val = p->FindAttribute(u"m:val")) align = oxHorzAlign(val, align).code;
                return 1;
            });
        return 1;
    });
    // A failed equation stops the loop and leaves the alignment unset, but equations before it are
    // already in the target.
    if (!read) return 0;
    // Set after the loop, so m:jc counts wherever it stands among the children.
    if (builder) builder->SetHorzAlign(context, align);
    return 1;
}

namespace
{
// The clean-up of an equation line, from the innermost boxes out, so that every group left
// with a single line gives way to its content.
void EqNormalize(esTextLine* line, esStyleSheet* sheet)
{
    for (int i = 0; i < line->length(); i++)
    {
        esChrObj* obj = line->GetChrObj(i);
        if (!obj || !obj->isKindOf(esTextItem::ID())) continue;
        auto* item = static_cast<esTextItem*>(obj);
        for (int b = 0; b < item->GetBoxCount(); b++)
            for (esTextLine* l = item->box(b)->GetFirst(); l;)
            {
                // Taken before the recursion, because Correction may replace l with another line.
                esTextLine* next = l->m_pNext;
                EqNormalize(l, sheet);
                l = next;
            }
    }
    line->Correction(sheet, 0, 0);
}

// The lines of a temporary box, each normalised, in a new centred group.
esTmplBrace* EqGatherLines(esEquBox* from, esStyleSheet* sheet)
{
    auto group = std::make_unique<esTmplBrace>();
    group->CreateItem(0, sheet);
    esEquBox* box = group->First();
    if (!box) return nullptr;
    // The new group's own initial line has to go, or it would stand empty above the moved ones.
    box->RemoveAllItems();
    while (esTextLine* line = from->GetFirst())
    {
        // Detach also drives the loop: it makes the next line the first, until GetFirst() returns
        // null.
        line->Detach();
        EqNormalize(line, sheet);
        box->Append(line);
    }
    box->SetFlags((WORD)((box->GetFlags() & ~ES_EQB_ARRANGE_MASK) | 0x10));
    return group.release();
}

void EqMoveContent(esText* target, esTextLine* from)
{
    if (esTextLine* line = dynamic_cast<esTextLine*>(target))
        line->TransferAppend(from);
    else
        target->InsertText(from, target->length(), 0);
}
} // namespace

int oxEqReader::ReadMath(const zXmlElement* math, oxContext* context)
{
    if (!math || !context || !m_pTarget) return 0;
    esStyleSheet* sheet = context->GetStyleSheet();
    // Building in a temporary group leaves the target untouched when the reading fails; whatever
    // was read goes with it.
    esTmplBrace temporary;
    temporary.CreateItem(0, sheet);
    esEquBox* box = temporary.First();
    esTextLine* first = box ? box->GetFirst() : nullptr;
    if (!first) return 0;
    first->m_wFont = m_pTarget->m_wFont;
    // ReadMathPara uses one reader for several equations, so an equation that was too deep must
    // not block the next.
    m_nDepth = 0;
    m_bTooDeep = false;
    const int read = oxeq::EachElement(math, [&](const zXmlElement* e) {
        if (oxeq::Name(e) == u"m:mathPr") return 1;
        return ReadConstruct(first, e, context);
    });
    // Past the nesting bound the equation is discarded even where an argument's failure alone
    // would not end it.
    if (!read || m_bTooDeep) return 0;
    // Several lines cannot be merged into the target's line, so they go in as one group object,
    // deleted here if the target refuses it. A single line is moved in without a wrapper.
    if (box->GetLineCount() > 1)
    {
        esTmplBrace* group = EqGatherLines(box, sheet);
        if (group && !m_pTarget->AppendChrObj(group)) delete group;
        return 1;
    }
    if (first->length() > 0)
    {
        EqNormalize(first, sheet);
        // The correction may put a replacement line in the first line's place.
        esTextLine* line = box->GetFirst();
        if (line && line->length() > 0) EqMoveContent(m_pTarget, line);
    }
    return 1;
}

int oxEqReader::ReadChildren(esText* line, const zXmlElement* parent, oxContext* context)
{
    if (!parent) return 1;
    return oxeq::EachElement(parent, [&](const zXmlElement* e) { return ReadConstruct(line, e, context); });
}

int oxEqReader::ReadArgument(esEquBox* box, const zXmlElement* argument, oxContext* context)
{
    if (!box || !argument) return 1;
    // Writing to the last line is what lets ReadMatrix append a line to its box and then fill it
    // through this method.
    return ReadChildren(box->GetLast(), argument, context);
}

namespace
{
using EqReaderFn = int (oxEqReader::*)(esText*, const zXmlElement*, oxContext*);

// A null reader marks a construct for ReadScript, whose extra word parameter does not fit
// EqReaderFn.
struct EqConstruct
{
    std::u16string_view name;
    EqReaderFn reader;
    DWORD scriptWord; // for the script constructs, read by ReadScript
};

// clang-format off
const EqConstruct kEqConstructs[] = {
    {u"m:acc", &oxEqReader::ReadAccent, 0},
    {u"m:bar", &oxEqReader::ReadBar, 0},
    {u"m:borderBox", &oxEqReader::ReadBorderBox, 0},
    {u"m:box", &oxEqReader::ReadBox, 0},
    {u"m:d", &oxEqReader::ReadDelimiter, 0},
    {u"m:eqArr", &oxEqReader::ReadEquationArray, 0},
    {u"m:f", &oxEqReader::ReadFraction, 0},
    {u"m:func", &oxEqReader::ReadFunction, 0},
    {u"m:groupChr", &oxEqReader::ReadGroupChar, 0},
    {u"m:limLow", nullptr, 0x16002292},
    {u"m:limUpp", nullptr, 0x16002252},
    {u"m:m", &oxEqReader::ReadMatrix, 0},
    {u"m:nary", &oxEqReader::ReadNary, 0},
    {u"m:phant", &oxEqReader::ReadPhantom, 0},
    {u"m:r", &oxEqReader::ReadRun, 0},
    {u"m:rad", &oxEqReader::ReadRadical, 0},
    {u"m:sPre", &oxEqReader::ReadPreScript, 0},
    {u"m:sSub", nullptr, 0x16002092},
    {u"m:sSubSup", nullptr, 0x160020D3},
    {u"m:sSup", nullptr, 0x16002052},
};
// clang-format on

// Leaves one level of nesting when it goes.
struct EqDepthGuard
{
    // A reference to the reader's own counter, so the level is given back on every return path.
    int& depth;
    explicit EqDepthGuard(int& d) : depth(d) { ++depth; }
    ~EqDepthGuard() { --depth; }
    Z_NO_COPY(EqDepthGuard);
};
} // namespace

int oxEqReader::ReadConstruct(esText* line, const zXmlElement* element, oxContext* context)
{
    // Without a line there is nowhere to put content, so the enumeration ends; an element the
    // table does not list is merely skipped with 1.
    if (!line) return 0;
    const std::u16string_view name = oxeq::Name(element);
    for (const EqConstruct& c : kEqConstructs)
    {
        if (c.name != name) continue;
        // A run holds no constructs: it is no level of nesting.
        if (c.reader == &oxEqReader::ReadRun) return ReadRun(line, element, context);
        // The guard counts this construct before the test, so MaxDepth levels are accepted and the
        // next is refused.
        EqDepthGuard guard(m_nDepth);
        if (m_nDepth > MaxDepth || m_bTooDeep)
        {
            // The flag stays set because readers such as ReadFraction ignore a failed argument; it
            // makes later constructs fail at once and ReadMath discard the equation.
            m_bTooDeep = true;
            return 0;
        }
        return c.reader ? (this->*c.reader)(line, element, context) : ReadScript(line, element, context, c.scriptWord);
    }
    return 1;
}

int oxEqReader::ReadRun(esText* line, const zXmlElement* run, oxContext* context)
{
    // The math run inherits the document's defaults, not the paragraph's run properties.
    oxRunStyle style(GetMode(), context);
    // Children are handled in order, so w:rPr affects only the text after it.
    return oxeq::EachElement(run, [&](const zXmlElement* e) {
        const std::u16string_view name = oxeq::Name(e);
        if (name == u"w:rPr")
            style.Read(e, context);
        else if (name == u"m:t")
            return ReadMathText(line, &style, e, context);
        else if (name == u"w:br")
            line->AppendLineBreak();
        return 1;
    });
}

int oxEqReader::ReadMathText(esText* line, oxRunStyle* style, const zXmlElement* text, oxContext* context)
{
    text->EnumText([&](const zXmlText* node) {
        const auto& chars = node->GetText();
        std::u16string copy;
        copy.reserve(chars.length());
        for (size_t i = 0; i < chars.length(); i++)
        {
            const WCHAR c = chars[i];
            // Alignment marks and control characters go.
            if (c != u'&' && c >= 0x20) copy.push_back(c);
        }
        if (!copy.empty()) style->AppendText(line, copy.data(), (int)copy.size(), context);
    });
    return 1;
}

// ---------------------------------------------------------------- the import's shared operation

void oxReader::AppendEquation(esTextLine* line, esTextItem* formula, oxContext*)
{
    if (!line || !formula) return;
    // A formula without boxes is deleted and leaves a space in its place.
    if (!formula->First())
    {
        delete formula;
        line->AppendChar(u' ', (WORD)0);
        return;
    }
    if (formula->Is(19) && formula->First() == formula->Last())
    {
        esEquBox* box = formula->First();
        esTextLine* only = box->GetFirst();
        if (only && only == box->GetLast())
        {
            // The content is moved out before the formula is deleted, because only belongs to its
            // box.
            line->TransferAppend(only);
            delete formula;
            return;
        }
    }
    // The line owns the formula once it accepts it; otherwise it is deleted here, so the caller
    // must not use it afterwards.
    if (!line->AppendChrObj(formula)) delete formula;
}
