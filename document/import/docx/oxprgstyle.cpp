// Paragraph properties and the style part of the .docx import.
#include "document/import/docx/oxprgstyle.h"
#include "document/import/docx/esoxmlreader.h"
#include "base/zxml.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxnumbering.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include <algorithm>
#include <string_view>
#include <vector>

// Builds paragraph formatting for the import and keeps the styles that paragraphs inherit from. A
// builder edits private clones of tab, indent, bullet and paragraph styles; Commit hands them to
// the style sheet, and from then on they are shared by index. Reading a style stores its builder
// under its id with the clones still pending, and they are registered at the latest when another
// builder inherits from it. Inheriting throws away what a builder had pending, so the base must be
// named before the properties laid over it.
const WCHAR oxPrgStyle::classid_oxPrgStyle[] = u"oxPrgStyle";
const WCHAR oxStyles::classid_oxStyles[] = u"oxStyles";

ZOBJECT_IDENTITY(oxPrgStyle, oxBase)
ZOBJECT_IDENTITY(oxStyles, oxBase)

namespace
{
// Gives the maps a key that owns its characters, so an entry does not depend on the XML text its
// id was read from.
std::u16string PrgKey(const WCHAR* p)
{
    return std::u16string(oxView(p));
}

// Clamps where a plain cast would wrap: 40000 becomes 32767, not -25536. It takes a long long so
// that callers can negate or subtract first without overflow.
short PrgShort(long long v)
{
    return (short)std::clamp(v, -32768LL, 32767LL);
}

const WORD ParaImported = 1;
const WORD ParaHanging = 2;
const size_t MaxTabStops = 255;
} // namespace

// ---------------------------------------------------------------- oxIndentRecord

void oxIndentRecord::Read(const zXmlElement* ind)
{
    if (!ind) return;
    for (const zXmlAttribute* a = ind->Attributes().GetHead(); a; a = a->Next())
    {
        std::u16string_view name = oxView(a->GetName());
        if (name == u"w:left" || name == u"w:start")
        {
            left = PrgShort(oxGetMeasure(a, 40));
            absoluteMask |= 1;
        }
        else if (name == u"w:right" || name == u"w:end")
        {
            right = PrgShort(oxGetMeasure(a, 40));
            absoluteMask |= 8;
        }
        else if (name == u"w:firstLine")
        {
            // w:firstLine and w:hanging share one field; the mask bit (4 or 2) tells them apart,
            // and the value read last stays.
            first = PrgShort(oxGetMeasure(a, 40));
            absoluteMask |= 4;
        }
        else if (name == u"w:hanging")
        {
            first = PrgShort(oxGetMeasure(a, 40));
            absoluteMask |= 2;
        }
        else if (name == u"w:leftChars" || name == u"w:startChars")
        {
            leftChars = PrgShort(a->toInt(0));
            charsMask |= 1;
        }
        else if (name == u"w:rightChars" || name == u"w:endChars")
        {
            rightChars = PrgShort(a->toInt(0));
            charsMask |= 8;
        }
        else if (name == u"w:firstLineChars")
        {
            firstChars = PrgShort(a->toInt(0));
            charsMask |= 4;
        }
        else if (name == u"w:hangingChars")
        {
            firstChars = PrgShort(a->toInt(0));
            charsMask |= 2;
        }
    }
}

// Absolute measures are stored as they are and character counts negated, so the sign in the indent
// style tells the unit. Right is settled on its own; left and first line come from the first
// branch that fits, absolute values before character counts. Fields the record does not give keep
// what the style already holds.
BOOL oxIndentRecord::Apply(esIndentStyle* style) const
{
    if (absoluteMask & 8)
        style->m_nRight = right;
    else if (charsMask & 8)
        style->m_nRight = PrgShort(-(long long)rightChars);
    // With left and hanging both given, the hang is taken off the left. Converted values of 720
    // and 360 give m_nSpecial 360 and m_nLeft 360; a left of 200 would give -160 and is held at 0,
    // since a negative value would read as a character count.
    if ((absoluteMask & 3) == 3)
    {
        style->m_nSpecial = first;
        style->m_nLeft = PrgShort(std::max<long long>((long long)left - first, 0));
        return first != 0;
    }
    // The same split in character counts, negated after the subtraction: leftChars 200 and
    // hangingChars 100 give m_nLeft -100 and m_nSpecial -100. The limit of 0 is applied before the
    // negation, so the result cannot turn positive and pass for an absolute measure.
    if ((charsMask & 3) == 3)
    {
        style->m_nSpecial = PrgShort(-(long long)firstChars);
        style->m_nLeft = PrgShort(-std::max<long long>((long long)leftChars - firstChars, 0));
        return firstChars != 0;
    }
    if (absoluteMask & 7)
    {
        if (absoluteMask & 1) style->m_nLeft = left;
        if (absoluteMask & 6) style->m_nSpecial = first;
        // A first-line indent has a non-zero value too, so bit 2 must be set as well before the
        // paragraph counts as hanging.
        return first != 0 && (absoluteMask & 2);
    }
    if (charsMask & 7)
    {
        if (charsMask & 1) style->m_nLeft = PrgShort(-(long long)leftChars);
        if (charsMask & 6) style->m_nSpecial = PrgShort(-(long long)firstChars);
        return firstChars != 0 && (charsMask & 2);
    }
    return 0;
}

// Mask bits are only added and values the source lacks stay, so one record can be laid over
// another.
void oxIndentRecord::Merge(const oxIndentRecord& source)
{
    absoluteMask |= source.absoluteMask;
    charsMask |= source.charsMask;
    if (source.absoluteMask & 1) left = source.left;
    if (source.absoluteMask & 8) right = source.right;
    if (source.absoluteMask & 6) first = source.first;
    if (source.charsMask & 1) leftChars = source.leftChars;
    if (source.charsMask & 8) rightChars = source.rightChars;
    if (source.charsMask & 6) firstChars = source.firstChars;
}

// ---------------------------------------------------------------- oxHorzAlign

oxHorzAlign::oxHorzAlign(const zXmlAttribute* attribute, int def) : oxBase(0, nullptr), code(def)
{
    // A missing attribute or an unknown word leaves the caller's default. ReadProperties passes 1,
    // so an unknown w:jc gives justified text.
    if (!attribute) return;
    std::u16string_view v = oxView(attribute->toString());
    if (v == u"left" || v == u"start")
        code = 0;
    else if (v == u"both")
        code = 1;
    else if (v == u"center")
        code = 2;
    else if (v == u"right" || v == u"end")
        code = 3;
    else if (v == u"distribute")
        code = 4;
}

// ---------------------------------------------------------------- oxPrgStyle

oxPrgStyle::oxPrgStyle(int mode, oxBase* parent) : oxBase(mode, parent), runStyle(mode, this) {}

oxPrgStyle::~oxPrgStyle()
{
    DropPending();
}

// Frees the clones that never reached a sheet. Commit clears each pointer once the object is
// handed over, so what is still set here belongs to this builder alone. The reset lets the builder
// be used again and keeps the destructor from deleting twice.
void oxPrgStyle::DropPending()
{
    delete pendingTabs;
    delete pendingPara;
    delete pendingIndent;
    delete pendingBullet;
    pendingTabs = nullptr;
    pendingPara = nullptr;
    pendingIndent = nullptr;
    pendingBullet = nullptr;
}

const WCHAR* oxPrgStyle::GetStyleId() const
{
    const WCHAR* id = styleId;
    return id && id[0] ? id : nullptr;
}

// Gives the one editable copy. Registered styles are shared by index, so an edit in place would
// change other paragraphs too. The first call clones the style at paraStyleIndex, or starts blank
// if there is none, and later calls return that clone until Commit or InheritFrom gives it up.
// Even a call that changes nothing leaves pendingPara set, so the next Commit has work to do.
esParaStyle* oxPrgStyle::GetParaStyle(oxContext* context)
{
    if (pendingPara) return pendingPara;
    esStyleSheet* sheet = context ? context->GetStyleSheet() : nullptr;
    esParaStyle* registered = sheet ? sheet->m_paraSheet[paraStyleIndex] : nullptr;
    pendingPara = registered ? registered->Clone() : new esParaStyle();
    return pendingPara;
}

// Starts from the indent the paragraph style refers to, so that setting the space before keeps the
// inherited left, right and space after. The paragraph clone is made on the way; Commit needs it
// to store the new indent's index.
esIndentStyle* oxPrgStyle::GetIndentStyle(oxContext* context)
{
    if (pendingIndent) return pendingIndent;
    esParaStyle* para = GetParaStyle(context);
    esStyleSheet* sheet = context ? context->GetStyleSheet() : nullptr;
    esIndentStyle* registered = sheet ? sheet->m_indentSheet[para->m_wIndent] : nullptr;
    pendingIndent = registered ? registered->Clone() : new esIndentStyle();
    return pendingIndent;
}

void oxPrgStyle::SetHorzAlign(oxContext* context, int code)
{
    GetParaStyle(context)->SetHorzAlign(code);
}

void oxPrgStyle::ReadRunProperties(const zXmlElement* rPr, oxContext* context)
{
    runStyle.Read(rPr, context);
}

// Committing the base first turns its pending clones into an index, so the two builders share a
// number and no object. A null base, or the builder itself, changes nothing.
void oxPrgStyle::InheritFrom(oxPrgStyle* base, oxContext* context)
{
    if (!base || base == this) return;
    lineSpacing = base->lineSpacing;
    paraStyleIndex = base->Commit(context);
    breaks = 0;
    DropPending();
    runStyle.CopyFrom(&base->runStyle);
}

// Children are handled in document order, with later ones laid over earlier ones. This builder's
// own changes stay pending until Commit; a w:pStyle registers its base.
int oxPrgStyle::ReadProperties(const zXmlElement* pPr, oxContext* context)
{
    if (!pPr) return 1;
    for (const zXmlNode* n = pPr->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (!e) continue;
        std::u16string_view name = oxName(e);
        const zXmlAttribute* val = e->FindAttribute(u"w:val");
        if (name == u"w:pStyle")
        {
            if (!val || !context) continue;
            styleId = val->toString();
            oxPrgStyle* base = context->FindParaStyle(styleId);
            // InheritFrom would refuse this builder as its own base, but ApplyRestart below would
            // still run on it, so the test is needed here too.
            if (!base || base == this) continue;
            InheritFrom(base, context);
            // Must follow InheritFrom, which has just taken the index that carries the start
            // number. This paragraph starts the list, and the base moves on to a continuing
            // variant for the paragraphs after it.
            base->ApplyRestart(context);
        }
        else if (name == u"w:rPr")
            ReadRunProperties(e, context);
        else if (name == u"w:jc")
        {
            if (val) SetHorzAlign(context, oxHorzAlign(val, 1).code);
        }
        else if (name == u"w:ind")
        {
            indent.Read(e);
            // Commit's early exit looks at the pending pointers and not at the indent record, so a
            // w:ind on its own needs this object to be registered at all.
            if (!pendingIndent) pendingIndent = new esIndentStyle();
        }
        else if (name == u"w:spacing")
            ReadSpacing(e, context);
        else if (name == u"w:tabs")
            ReadTabs(e, context);
        else if (name == u"w:numPr")
            ReadNumbering(e, context);
        else if (name == u"w:outlineLvl")
        {
            if (!val) continue;
            esParaStyle* para = GetParaStyle(context);
            // A nature that is already set, such as a heading's from ApplyName, stays; nature 0
            // alone turns into 5.
            if (para->GetNature() == 0) para->SetNature(5);
            para->SetLevel(std::clamp(val->toInt(0), 0, 7));
        }
        else if (name == u"w:sectPr")
        {
            // Only a paragraph of the body ends a section: never a style's properties, nor a
            // paragraph of a table cell or of a header, which would add pages while they are read.
            if (context && m_pParent && m_pParent->isKindOf(esOxmlReader::ID())) context->ReadSectPr(0, 0, e);
        }
    }
    return 1;
}

// Follows the sign rule of the indents: w:beforeLines of 100 gives m_nBefore -100, while w:before
// is stored as a measure. Both write the same field, so the later attribute wins. A line spacing
// given as a measure is negated, which sets it apart from a percentage.
void oxPrgStyle::ReadSpacing(const zXmlElement* e, oxContext* context)
{
    // Looked up before the loop, because w:line may stand before w:lineRule and its unit depends
    // on the rule.
    const bool proportional = e->CheckAttribute(u"w:lineRule", u"auto") != 0;
    for (const zXmlAttribute* a = e->Attributes().GetHead(); a; a = a->Next())
    {
        std::u16string_view name = oxView(a->GetName());
        if (name == u"w:before")
            GetIndentStyle(context)->m_nBefore = PrgShort(oxGetMeasure(a, 40));
        else if (name == u"w:beforeLines")
            GetIndentStyle(context)->m_nBefore = PrgShort(-(long long)a->toInt(0));
        else if (name == u"w:after")
            GetIndentStyle(context)->m_nAfter = PrgShort(oxGetMeasure(a, 40));
        else if (name == u"w:afterLines")
            GetIndentStyle(context)->m_nAfter = PrgShort(-(long long)a->toInt(0));
        else if (name == u"w:line")
            lineSpacing = proportional ? oxLinesToPercent(a->toInt(0), 1) : -oxGetMeasure(a, 1);
    }
}

// Packs a stop into one word: position in the low 24 bits, leader from bit 24, kind from bit 28. A
// right stop with dots at position 0x2490 becomes 0x21002490. Clears are gathered apart, because a
// list of clears alone has to be worked out from the inherited stops.
void oxPrgStyle::ReadTabs(const zXmlElement* e, oxContext* context)
{
    std::vector<DWORD> words;
    std::vector<DWORD> cleared;
    for (const zXmlNode* n = e->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* tab = oxElement(n);
        if (!tab || oxName(tab) != u"w:tab") continue;
        DWORD kind = 0, leader = 0;
        int position = 0;
        bool clear = false;
        for (const zXmlAttribute* a = tab->Attributes().GetHead(); a; a = a->Next())
        {
            std::u16string_view name = oxView(a->GetName());
            std::u16string_view v = oxView(a->toString());
            if (name == u"w:val")
            {
                if (v == u"center")
                    kind = 1;
                else if (v == u"right" || v == u"end")
                    kind = 2;
                else if (v == u"decimal")
                    kind = 4;
                else
                    kind = 0;
                // The word clear falls into the last branch above and would pass for a stop of
                // kind 0 without this flag.
                clear = v == u"clear";
            }
            else if (name == u"w:leader")
            {
                if (v == u"dot")
                    leader = 1;
                else if (v == u"hyphen")
                    leader = 2;
                else if (v == u"underscore" || v == u"heavy")
                    leader = 3;
                else if (v == u"middleDot")
                    leader = 4;
                else
                    leader = 0;
            }
            else if (name == u"w:pos")
                position = oxGetMeasure(a, 1);
        }
        // Drops a missing, zero or negative position; a negative one would become a huge offset
        // under the 24-bit mask.
        if (position <= 0) continue;
        // A tab list holds at most 255 stops; more would wrap its count.
        if (words.size() + cleared.size() >= MaxTabStops) break;
        // A cleared stop removes an inherited one; it is no stop of its own.
        if (clear)
            cleared.push_back((DWORD)position & 0xFFFFFF);
        else
            words.push_back(((DWORD)position & 0xFFFFFF) | (leader << 24) | (kind << 28));
    }
    if (words.empty() && cleared.empty()) return;
    if (words.empty())
    {
        // Only clears: the inherited stops without the cleared positions.
        const esTabStyle* inherited = pendingTabs;
        esStyleSheet* sheet = context ? context->GetStyleSheet() : nullptr;
        // Stops pending from an earlier w:tabs are the newest state; the registered list is used
        // when there are none. Index 0 stands for no list.
        if (!inherited && sheet)
        {
            WORD index = GetParaStyle(context)->m_wTab;
            inherited = index ? sheet->m_tabSheet[index] : nullptr;
        }
        if (inherited)
            for (int i = 0; i < inherited->GetCount(); ++i)
            {
                // Leader and kind are masked off for the comparison, since a clear names just a
                // position: 0x2490 removes 0x21002490.
                DWORD stop = inherited->GetStop(i);
                if (std::find(cleared.begin(), cleared.end(), stop & 0xFFFFFF) == cleared.end())
                    words.push_back(stop);
            }
    }
    // The stops in words are copies, so the old list can be deleted even where inherited points to
    // it. If all inherited stops were cleared, the new list is empty but still pending, and so
    // replaces them.
    esTabStyle* tabs = new esTabStyle(words.data(), (int)words.size());
    delete pendingTabs;
    pendingTabs = tabs;
}

// Turns a list id and level into a pending bullet. The first numbering that yields one stands; a
// second would overwrite the pointer and leak the clone.
void oxPrgStyle::ReadNumbering(const zXmlElement* e, oxContext* context)
{
    if (pendingBullet || !context) return;
    int level = 0;
    int numId = 0;
    for (const zXmlNode* n = e->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* child = oxElement(n);
        if (!child) continue;
        const zXmlAttribute* val = child->FindAttribute(u"w:val");
        std::u16string_view name = oxName(child);
        if (name == u"w:ilvl")
            // A negative level asks for level 0 or the first level (oxAbstractNumbring::GetLevel).
            level = std::clamp(val ? val->toInt(0) : 0, -1, 8);
        else if (name == u"w:numId")
            numId = val ? val->toInt(-1) : -1;
    }
    // Id 0 takes the paragraph out of the list its style put it in. A w:numId without a value was
    // read as -1, so it does not end up here.
    if (numId == 0)
    {
        GetParaStyle(context)->m_wBullet = 0;
        return;
    }
    oxAbstractNumbring* numbering = context->GetNumbering(numId);
    oxLVL* lvl = numbering ? numbering->GetLevel(level) : nullptr;
    if (!lvl) return;
    pendingBullet = lvl->GetBulletStyle(context);
    // For numbers the flags come from the numbering and not from the level; a plain bullet keeps
    // its own.
    if (pendingBullet && pendingBullet->IsNumber()) pendingBullet->m_byFlags = (BYTE)(numbering->flags & 0xF4);
    // Goes into the record and not yet into a style, so a w:ind further on in the same properties
    // can still override single values before Commit applies them.
    indent.Merge(lvl->indent);
}

// Registers the parts before the paragraph style, because that style refers to them by index. Each
// pointer is cleared once GetIndex has the object, which must not be deleted here afterwards. A
// negative index is not stored, so the inherited reference stays. With nothing new pending, a
// further call returns the same index.
WORD oxPrgStyle::Commit(oxContext* context)
{
    if (!pendingTabs && !pendingPara && !pendingIndent && !pendingBullet && !breaks) return paraStyleIndex;
    esStyleSheet* sheet = context ? context->GetStyleSheet() : nullptr;
    if (!sheet)
    {
        DropPending();
        return paraStyleIndex;
    }
    // Makes a clone even when just tabs, an indent, a bullet or a break is pending, as their
    // values have to be written into one.
    esParaStyle* para = GetParaStyle(context);
    para->Set(ParaImported);
    if (!indent.IsEmpty())
    {
        // Reached, for example, when the indent came from a numbering level and no w:ind or
        // w:spacing made a pending indent.
        if (!pendingIndent) pendingIndent = new esIndentStyle();
        para->Set(ParaHanging, indent.Apply(pendingIndent));
    }
    if (pendingIndent)
    {
        int index = sheet->m_indentSheet.GetIndex(pendingIndent);
        pendingIndent = nullptr;
        if (index >= 0) para->m_wIndent = (WORD)index;
    }
    if (pendingTabs)
    {
        int index = sheet->m_tabSheet.GetIndex(pendingTabs);
        pendingTabs = nullptr;
        if (index >= 0) para->m_wTab = (WORD)index;
    }
    if (pendingBullet)
    {
        // Taken before the bullet is handed over. ApplyRestart reads it later to see whether this
        // style starts a count.
        if (pendingBullet->IsNumber()) restartNumber = pendingBullet->m_wStart;
        int index = sheet->m_bulletSheet.GetIndex(pendingBullet);
        pendingBullet = nullptr;
        if (index >= 0) para->m_wBullet = (WORD)index;
    }
    if (breaks) para->SetBreaks((WORD)breaks);
    // Cleared so that the next edit begins with a fresh clone of the style registered here.
    pendingPara = nullptr;
    int index = sheet->m_paraSheet.GetIndex(para);
    if (index >= 0) paraStyleIndex = (WORD)index;
    return paraStyleIndex;
}

// Lets a numbered style start its count once. If the first paragraph took an index whose bullet
// starts at 1, the style now switches to clones with m_wStart 0, and the next paragraph inherits
// those and continues. The first one keeps the old index and its start number.
void oxPrgStyle::ApplyRestart(oxContext* context)
{
    // While clones are pending, paraStyleIndex does not describe this style yet, so restartNumber
    // is kept for a later call.
    if (pendingBullet || pendingPara || restartNumber == 0) return;
    restartNumber = 0;
    esStyleSheet* sheet = context ? context->GetStyleSheet() : nullptr;
    if (!sheet) return;
    esParaStyle* para = sheet->m_paraSheet[paraStyleIndex];
    esBultStyle* bullet = para && para->m_wBullet ? sheet->m_bulletSheet[para->m_wBullet] : nullptr;
    if (!bullet || !bullet->IsNumber() || bullet->m_wStart == 0) return;
    esBultStyle* continued = bullet->Clone();
    continued->m_wStart = 0;
    int bulletIndex = sheet->m_bulletSheet.GetIndex(continued);
    // The paragraph style is cloned after this test, so a failure here leaves nothing to free and
    // the old style in use.
    if (bulletIndex < 0) return;
    esParaStyle* next = para->Clone();
    next->m_wBullet = (WORD)bulletIndex;
    int index = sheet->m_paraSheet.GetIndex(next);
    if (index >= 0) paraStyleIndex = (WORD)index;
}

// ---------------------------------------------------------------- oxStyles

oxStyles::oxStyles(oxContext* context) : oxBase(0, nullptr), defaults(0, this), defaultRun(0, nullptr)
{
    // The defaults' run properties must own a font before anything asks this object for one.
    esStyleSheet* sheet = context ? context->GetStyleSheet() : nullptr;
    // Font 0 belongs to the sheet, so it is cloned: changes to the defaults must not reach the
    // registered font.
    esFont* model = sheet ? sheet->GetFont(0, 1.0f) : nullptr;
    defaults.runStyle.font = model ? model->Clone() : new esFont();
    defaults.runStyle.font->m_wIndex = 0xFFFF;
}

oxStyles::~oxStyles() {}

esFont* oxStyles::GetFont(oxContext* context)
{
    return defaults.runStyle.GetFont(context);
}

// Slots other than East Asian take m_wRefFont2. If defaultRun has no font, the fallback leaves
// faceId alone and still reports success.
BOOL oxStyles::QueryFont(oxFontRequest* request)
{
    if (defaultRun.QueryFont(request)) return 1;
    if (esFont* font = defaultRun.font)
        request->faceId = request->slot == oxRunStyle::SlotEastAsian ? font->m_wRefFont1 : font->m_wRefFont2;
    return 1;
}

// Never gives null. The pointer stays good while more styles are added, since the map holds the
// builders through unique_ptr and a rehash does not move them.
oxPrgStyle* oxStyles::FindParaStyle(const WCHAR* id)
{
    if (id)
    {
        auto it = m_paraStyles.find(PrgKey(id));
        if (it != m_paraStyles.end()) return it->second.get();
    }
    return &defaults;
}

oxRunStyle* oxStyles::FindCharStyle(const WCHAR* id)
{
    if (id)
    {
        auto it = m_charStyles.find(PrgKey(id));
        if (it != m_charStyles.end()) return it->second.get();
        auto para = m_paraStyles.find(PrgKey(id));
        if (para != m_paraStyles.end()) return &para->second->runStyle;
    }
    return &defaults.runStyle;
}

// Works in one pass, so a style sees the defaults and styles that stand above it; inheriting
// copies their state at that moment. Styles of other types or without an id are skipped.
int oxStyles::Read(const zXmlElement* styles, oxContext* context)
{
    for (const zXmlNode* n = styles ? styles->FirstChild() : nullptr; n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (!e) continue;
        std::u16string_view name = oxName(e);
        if (name == u"w:style")
        {
            const zXmlAttribute* id = e->FindAttribute(u"w:styleId");
            if (!id || !id->toString()[0]) continue;
            if (e->CheckAttribute(u"w:type", u"paragraph"))
                ReadParaStyle(e, id->toString(), context);
            else if (e->CheckAttribute(u"w:type", u"character"))
                ReadCharStyle(e, id->toString(), context);
        }
        else if (name == u"w:docDefaults")
        {
            for (const zXmlNode* d = e->FirstChild(); d; d = d->NextSibling())
            {
                const zXmlElement* part = oxElement(d);
                if (!part) continue;
                std::u16string_view partName = oxName(part);
                for (const zXmlNode* p = part->FirstChild(); p; p = p->NextSibling())
                {
                    const zXmlElement* props = oxElement(p);
                    if (!props) continue;
                    // Run defaults are kept in defaultRun, apart from defaults.runStyle, and
                    // QueryFont asks them first.
                    if (partName == u"w:rPrDefault" && oxName(props) == u"w:rPr")
                        defaultRun.Read(props, context);
                    else if (partName == u"w:pPrDefault" && oxName(props) == u"w:pPr")
                        defaults.ReadProperties(props, context);
                }
            }
        }
    }
    defaultRun.GetFont(context);
    return 1;
}

// The builder enters the map last, so chains of w:basedOn cannot form a loop.
void oxStyles::ReadParaStyle(const zXmlElement* style, const WCHAR* id, oxContext* context)
{
    auto builder = std::make_unique<oxPrgStyle>(0, nullptr);
    const zXmlAttribute* styleName = nullptr;
    for (const zXmlNode* n = style->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (!e) continue;
        std::u16string_view name = oxName(e);
        const zXmlAttribute* val = e->FindAttribute(u"w:val");
        if (name == u"w:basedOn")
        {
            // A base that is not defined yet (or this very style) gives the defaults.
            builder->InheritFrom(FindParaStyle(val ? val->toString() : nullptr), context);
        }
        else if (name == u"w:pPr")
            builder->ReadProperties(e, context);
        else if (name == u"w:rPr")
            builder->ReadRunProperties(e, context);
        else if (name == u"w:name")
            styleName = val;
    }
    // The name comes first in the schema's order, before w:basedOn restarts the style from its
    // base and w:outlineLvl marks it: applied last, "heading 1" stays a heading.
    if (styleName) ApplyName(builder->GetParaStyle(context), styleName->toString());
    // A repeated id keeps its first definition: try_emplace then leaves builder unmoved, and it is
    // freed with its clones on return.
    m_paraStyles.try_emplace(PrgKey(id), std::move(builder));
}

// CopyFrom takes over the base's run properties, so w:basedOn has to stand before w:rPr for the
// style's own values to remain on top. Through FindCharStyle the base may also be a paragraph
// style.
void oxStyles::ReadCharStyle(const zXmlElement* style, const WCHAR* id, oxContext* context)
{
    auto run = std::make_unique<oxRunStyle>(0, nullptr);
    for (const zXmlNode* n = style->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (!e) continue;
        std::u16string_view name = oxName(e);
        if (name == u"w:rPr")
            run->Read(e, context);
        else if (name == u"w:basedOn")
        {
            const zXmlAttribute* val = e->FindAttribute(u"w:val");
            run->CopyFrom(FindCharStyle(val ? val->toString() : nullptr));
        }
    }
    m_charStyles.try_emplace(PrgKey(id), std::move(run));
}

void oxStyles::ApplyName(esParaStyle* style, const WCHAR* name)
{
    std::u16string_view v = oxView(name);
    // Takes nine characters ending in 1 to 9, so "heading 10" does not match, nor does a capital
    // H. Headings 1 and 2 get nature 1 with levels 1 and 2; headings 3 to 9 get nature 2 with
    // levels 0 to 6, so "heading 5" has level 2.
    if (v.size() == 9 && v.substr(0, 8) == u"heading " && v[8] >= u'1' && v[8] <= u'9')
    {
        int d = v[8] - u'0';
        style->SetNature(d <= 2 ? 1 : 2);
        style->SetLevel(d <= 2 ? d : d - 3);
        return;
    }
    // Ignores case for A to Z alone. The sizes are compared first, because this form of std::equal
    // reads as many characters from word as v has.
    auto same = [&](std::u16string_view word)
    {
        return v.size() == word.size() &&
               std::equal(v.begin(), v.end(), word.begin(),
                          [](char16_t a, char16_t b)
                          {
                              auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? (char16_t)(c + 32) : c; };
                              return lower(a) == lower(b);
                          });
    };
    if (same(u"title") || same(u"subtitle")) style->SetNature(3);
}
