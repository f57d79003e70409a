// The font sheet's settings and their stored block.
#include "document/style/esfontsheet.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include <memory>
#include "document/core/esobject.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "document/exam/esphrase.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "graphics/render/gdc.h"

namespace
{
// Percentages, turned into the float factors by UpdateObjectSizes: 130 becomes 1.3.
const WORD kRatiosA[ES_RATIOS_A] = {200, 130, 60, 60, 60, 80, 40, 200, 100, 50};
const WORD kRatiosB[ES_RATIOS_B] = {180, 120, 65, 65, 65, 90, 60, 100};

// The starting face and style of one math slot. Bits 0 and 1 of the style are ORed into the flags
// of a format that uses the slot: 1 is bold, 2 is italic.
struct DefaultSlot
{
    const WCHAR* name;
    WORD style;
};
// The position is the slot number that GetMathCharType and GetMathSlot return, so the order must
// not change: 3 serves lower-case letters in math mode, 7 digits, 8 the bold letters, 10 capitals.
const DefaultSlot kDefaultSlots[ES_MATH_SLOTS] = {
    {u"VY Math Type", 0}, {u"宋体", 0},         {u"VY Math Type", 0}, {u"VY Math Type", 2},
    {u"VY Math Type", 2}, {u"VY Math Type", 0}, {u"RI Zadez", 0},     {u"VY Math Type", 0},
    {u"VY Math Type", 1}, {u"VY Math Type", 0}, {u"VY Math Type", 2},
};

// Versions at which the block changed.
const DWORD kVerCustom2 = 0x02000735;
// Blocks below this version carry one integer that is read and dropped, or two from
// kVerSecondSkippedInt on. Version 0x01080000, for example, has both.
const DWORD kVerNoSkippedInts = 0x01090528;
const DWORD kVerSecondSkippedInt = 0x0106070B;
const DWORD kVerLayoutWords = 0x01060208;
const DWORD kVerOldFlagRule = 0x0200002E;
const DWORD kVerOldColourRule = 0x0109082B;

// The sheet flag that stays with its own sheet when another sheet's settings are taken over.
const DWORD kFontSheetOwnFlags = 0x100;

// The installed-font list's id for a face; 0 before the list exists (font 0 is always there).
WORD SlotFontID(const WCHAR* name)
{
    // An empty name gives 0 without a search of the list.
    return name[0] ? esFontSheet::GetFontID(name, nullptr) : 0;
}

} // namespace

esFontSheet::esFontSheet(esStyleSheet* owner)
    : esStyleList<esFont>(owner), m_crMath(0), m_crCustom1(0), m_crCustom2(0), m_wLayoutOptions(122),
      m_wPunctuationRatio(500), m_wFormulaSpacing(20), m_dwFormulaOptions(0xDD65), m_dwFlags(14), m_nImeFont(-1),
      m_wFontMode(0), m_nDimMode(0)
{
    // The slots must be filled before FinishConstruct, because font 0, which it may create, takes
    // its faces from slots 1 and 0.
    Initialize();
    FinishConstruct();
}

esFontSheet::esFontSheet(esFontSheet* model)
    : esStyleList<esFont>(model->GetOwner()), m_crMath(0), m_crCustom1(0), m_crCustom2(0), m_wLayoutOptions(122),
      m_wPunctuationRatio(500), m_wFormulaSpacing(20), m_dwFormulaOptions(0xDD65), m_dwFlags(14), m_nImeFont(-1),
      m_wFontMode(0), m_nDimMode(0)
{
    // Takes over the settings of the model but none of its formats; CopyFontSheetFrom is the call
    // that clones those too. The model must not be null, since its owner is read before this
    // point.
    UpdateForm(model);
    FinishConstruct();
}

esFontSheet::~esFontSheet() {}

void esFontSheet::FinishConstruct()
{
    // The active font is a separate copy of font 0, so changes to it do not reach the format table
    // until GetIndex registers a clone.
    m_activeFont.CopyFrom(*CheckMakeFont0());
    // Typing never starts bold, italic, in the symbol font or locked.
    m_activeFont.m_dwFlags &= 0x1FFFF0;
}

void esFontSheet::Initialize()
{
    if (const esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet())
    {
        // UpdateForm, reached through this call, also recomputes the float ratios, so nothing
        // below is needed on this path.
        CopyStyleFrom(global);
        return;
    }
    for (int i = 0; i < ES_RATIOS_A; i++)
        m_wRatiosA[i] = kRatiosA[i];
    for (int i = 0; i < ES_RATIOS_B; i++)
        m_wRatiosB[i] = kRatiosB[i];
    for (int i = 0; i < ES_MATH_SLOTS; i++)
        SetSlot(i, kDefaultSlots[i].name, kDefaultSlots[i].style);
    // Runs after the slots are filled, since it overrides the styles of slots 2, 3 and 8.
    NormatlFontFormats();
    m_crMath = m_crCustom1 = m_crCustom2 = 0;
    m_dwFlags = 14;
    m_wFormulaSpacing = 20;
    m_wLayoutOptions = 122;
    m_wPunctuationRatio = 500;
    m_dwFormulaOptions = 0xDD65;
    UpdateObjectSizes();
}

void esFontSheet::CopyStyleFrom(const esFontSheet* other)
{
    // UpdateForm dereferences its argument, so null has to be stopped here.
    if (other && other != this) UpdateForm(other);
}

// ---------------------------------------------------------------- the format table

DWORD esFontSheet::g_dwStyleShield = 0x80038054;
DWORD esFontSheet::g_dwEditOption = 0xD3;
DWORD esFontSheet::g_dwLanguage = 0x10;
DWORD esFontSheet::g_crMathType = 0xFF7B4B23;
DWORD esFontSheet::g_crCustType1 = 0xFF008000;
DWORD esFontSheet::g_crCustType2 = 0xFF000080;
// This and the Bz values below are static: SetDimFontMode on one sheet overwrites them for every
// sheet, and GetDimenFont reads them when it builds a format. Set the dimension mode right before
// building dimension text.
DWORD esFontSheet::g_crBzText = ES_FONT_AUTO_COLOR;
int esFontSheet::g_nBzFontHeight = 1050;
WORD esFontSheet::g_wBzFontID1 = 0;
WORD esFontSheet::g_wBzFontID2 = 0;
WORD esFontSheet::g_wBzFontWidth1 = 0;
WORD esFontSheet::g_wBzFontWidth2 = 0;
DWORD esFontSheet::g_dwBzFontStyle1 = 0;
DWORD esFontSheet::g_dwBzFontStyle2 = 0;

WORD esFontSheet::GetFontID(const WCHAR* name, const WCHAR* alias)
{
    return esSetting::m_pFontList ? esSetting::m_pFontList->GetFontID(name, alias) : 0;
}

// Picks the colour to draw with. The mask isolates the kind, bits 18 to 20. Bit 0x2, 0x4 or 0x8 of
// the sheet flags replaces the format's own colour by the shared one for that kind; ModifyFontType
// is the counterpart and stores a sheet colour only while that bit is clear.
DWORD esFontSheet::GetColorEx(const esFont* font) const
{
    switch (font->m_dwFlags & 0x1C0000)
    {
    case 0x40000:
        if (m_dwFlags & 0x2) return g_crMathType;
        break;
    case 0x80000:
        if (m_dwFlags & 0x4) return g_crCustType1;
        break;
    case 0x100000:
        if (m_dwFlags & 0x8) return g_crCustType2;
        break;
    }
    return font->m_crColor;
}

// Registers a format and returns its index. Callers hand the object over and must go on with the
// index, not with their pointer. The result can be negative on failure, which most callers turn
// into font 0. Missing values are filled in before the lookup, so that formats meaning the same
// are also stored the same.
int esFontSheet::GetIndex(esFont* font)
{
    if (!font) return 0;
    if (font->m_wFontID == 0xFFFF) font->m_wFontID = 0;
    if (font->m_wRefFont1 == 0xFFFF || font->m_wRefFont2 == 0xFFFF)
    {
        // One missing reference face resets both to the format's own face, and the text colour
        // falls back to the base colour.
        font->m_wRefFont1 = font->m_wRefFont2 = font->m_wFontID;
        font->m_crColor = font->m_crBase;
    }
    // After this, 0 no longer occurs in these three colours. The background is left out on purpose
    // of the loop: 0 there means no background, as GetSubFont tests it.
    for (DWORD* c : {&font->m_crColor, &font->m_crBase, &font->m_crUnderline})
        if (*c == 0) *c = ES_FONT_AUTO_COLOR;
    return esStyleList<esFont>::GetIndex(font);
}

// Makes sure index 0 exists, since failed lookups throughout the sheet fall back to it. It does
// nothing when the table already has entries.
esFont* esFontSheet::CheckMakeFont0()
{
    if (GetCount() == 0)
    {
        esFont* font = new esFont;
        // Slot 1 gives the face and the first reference, slot 0 the second. MakeSafeFont uses the
        // first reference for characters above 0xFF and the second for the rest.
        font->m_wFontID = font->m_wRefFont1 = m_slots[1].m_wFontID;
        font->m_wRefFont2 = m_slots[0].m_wFontID;
        font->m_dwFlags = 0;
        GetIndex(font);
    }
    return GetStyleObj(0);
}

esFont* esFontSheet::GetFont(int index, float scale)
{
    // An index outside the table yields font 0, whose scale is left as it was.
    if (index < 0 || index >= GetCount()) return GetStyleObj(0);
    esFont* font = GetStyleObj(index);
    // The scale is written into the shared format itself, so a later GetFont for the same index
    // changes it for whoever still holds the pointer.
    font->m_fScale = scale;
    return font;
}

esFontMetrics* esFontSheet::GetMetrics() const
{
    // The pointer is borrowed: the sheet does not delete it, and CopyFontSheetFrom hands the same
    // one to the copy. Metrics set on a sheet must therefore outlive it and its copies.
    return m_pMetrics ? m_pMetrics : esFontMetrics::GetDefault();
}

void esFontSheet::GetAscDesc(int index, int& ascent, int& descent)
{
    ascent = descent = 0;
    if (index < 0 || index >= GetCount()) return;
    // Measures at scale 1. GetFont stores that scale in the format, so a caller that draws
    // afterwards has to ask for its own scale again.
    GetMetrics()->GetAscDesc(GetFont(index, 1.0f), ascent, descent);
}

int esFontSheet::GetCharAdvance(eg_gui::GDC* dc, int index, WCHAR c)
{
    ABC abc;
    if (!GetMetrics()->GetCharABC(dc, GetFont(index, 1.0f), c, &abc)) return 0;
    // The side bearings can be negative, so abcB, which is unsigned, is cast to keep the sum
    // signed: -1, 10 and 1 give an advance of 10.
    return abc.abcA + (int)abc.abcB + abc.abcC;
}

int esFontSheet::GetFontHeight(int index, float scale)
{
    esFont* font = GetStyleObj(index);
    if (!font) return 0;
    // Truncates twice, first after the unit factor and again after the scale: a height of 1050
    // gives 1481, and at scale 0.5 the result is 740.
    return (int)((int)(font->m_nHeight * 1.41111111) * scale);
}

int esFontSheet::GetFontPound(int index) const
{
    esFont* font = GetStyleObj(index);
    return font ? font->m_nHeight : 0;
}

DWORD esFontSheet::GetTextColor(int index) const
{
    esFont* font = GetStyleObj(index);
    return font ? font->m_crColor : 0;
}

DWORD esFontSheet::GetBackColor(int index) const
{
    return index >= 0 && index < GetCount() ? GetStyleObj(index)->m_crBack : 0;
}

void esFontSheet::ResetFontSize(int height)
{
    // Heights are changed in place, so indexes already held by text stay valid. Formats that
    // differed only in height become equal here but keep their separate entries.
    EnumStyle([height](esFont* f) {
        f->m_nHeight = height;
        f->ClearPatternInfo();
    });
}

WORD esFontSheet::ConvertIndex(WORD index, const esFontSheet* other)
{
    const esFont* style = other ? other->GetStyleObj(index) : nullptr;
    if (!style) return 0;
    // The other sheet keeps its format, so a clone is registered here. A missing style or a failed
    // registration gives font 0.
    const int got = GetIndex(style->Clone());
    return got < 0 ? 0 : (WORD)got;
}

esFont* esFontSheet::GetRegisteredFont(esFont* font)
{
    // An index of 0xFFFF marks a format that no table holds yet; anything else is returned as it
    // is.
    if (!font || font->m_wIndex != 0xFFFF) return font;
    const int got = GetIndex(font->Clone());
    if (got < 0) return nullptr;
    esFont* registered = GetStyleObj(got);
    // Registration may answer with an equal format that was already there, with another scale, so
    // the caller's scale is carried over.
    registered->m_fScale = font->m_fScale;
    return registered;
}

// Moves the formats into target and leaves the use buffer as a map from old to new indexes: if
// format 3 here becomes entry 17 in target, m_pBuffer[3] is 17.
void esFontSheet::BeginSubmitFonts(esFontSheet* target)
{
    if (!target || target == this) return;
    const int count = GetCount();
    // The pointers are collected before the count is set to 0, because the table can no longer be
    // walked by count after that.
    std::vector<esFont*> fonts;
    EnumStyle([&fonts](esFont* f) { fonts.push_back(f); });
    // The formats change hands here: from now on only target may delete them.
    m_nCount = 0;
    CreateBuffer(count);
    for (int i = 0; i < count; i++)
    {
        // The old index belongs to this sheet, so the format is marked as unregistered before
        // target takes it.
        fonts[i]->m_wIndex = 0xFFFF;
        const int got = target->GetIndex(fonts[i]);
        m_pBuffer[i] = got < 0 ? 0 : (WORD)got;
    }
}

// Appends the distinct text colours in table order. Colours the caller already put in the vector
// count towards the limit of 24 and are not repeated.
void esFontSheet::GetFontColors(std::vector<DWORD>* colours) const
{
    const size_t kMaxColours = 24;
    for (int i = 0; i < GetCount() && colours->size() < kMaxColours; i++)
    {
        const DWORD c = GetStyleObj(i)->m_crColor;
        if (c == ES_FONT_NO_COLOR) continue;
        if (std::find(colours->begin(), colours->end(), c) == colours->end()) colours->push_back(c);
    }
}

namespace
{
// The parts GetMatchedInfo compares: the mask bit, and whether two formats differ in that part.
struct MatchPart
{
    DWORD bit;
    bool (*differs)(const esFont&, const esFont&);
};

bool FlagsDiffer(const esFont& a, const esFont& b, DWORD bits)
{
    return (a.m_dwFlags & bits) != (b.m_dwFlags & bits);
}

// A part is compared only when its bit is in the mask, and one difference is enough to reject a
// format. A new entry needs a bit that neither ExtraFontBit nor KindBit uses.
const MatchPart kMatchParts[] = {
    {0x1, [](const esFont& a, const esFont& b) { return a.m_wFontID != b.m_wFontID; }},
    {0x10, [](const esFont& a, const esFont& b) { return a.m_nHeight != b.m_nHeight; }},
    {0x4, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_BOLD); }},
    {0x40000, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_TYPE_BOLD); }},
    {0x2, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_ITALIC); }},
    {0x8, [](const esFont& a, const esFont& b) { return a.m_crColor != b.m_crColor; }},
    {0x20, [](const esFont& a, const esFont& b) { return a.m_crBack != b.m_crBack; }},
    {0x4000, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, 0x1F00); }},
    {0x8000, [](const esFont& a, const esFont& b) { return a.m_crUnderline != b.m_crUnderline; }},
    {0x40, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_STRIKE); }},
    {0x80, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_DSTRIKE); }},
    {0x400, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_SHADOW); }},
    {0x800, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_HOLLOW); }},
    {0x1000, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_EMBOSS); }},
    {0x2000, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_ENGRAVE); }},
    {0x200, [](const esFont& a, const esFont& b) { return FlagsDiffer(a, b, ES_FONT_EMPHASIS); }},
};

// The mask bit an extra-font format's code needs.
DWORD ExtraFontBit(WORD code)
{
    // Three groups by the top four bits of the code: 0x0005 needs 0x4000000, 0x1000 needs
    // 0x8000000 and 0x9000, with bit 15 set, needs 0x20000000.
    if (!(code & 0xF000)) return 0x4000000;
    return (code & 0x8000) ? 0x20000000 : 0x8000000;
}

// The mask bit of a text kind; 0 for dimension text, which never matches.
DWORD KindBit(DWORD kind)
{
    switch (kind)
    {
    case ES_FONT_KIND_PLAIN:
        return 0x100000;
    case ES_FONT_KIND_MATH:
        return 0x200000;
    case ES_FONT_KIND_CUSTOM1:
        return 0x400000;
    case ES_FONT_KIND_CUSTOM2:
        return 0x800000;
    }
    return 0;
}
} // namespace

int esFontSheet::GetMatchedInfo(const esFont* model, WORD* out, DWORD mask, int count) const
{
    // out must have one entry for each format. When the caller's count no longer fits the table,
    // the answer is 0 and out is left untouched.
    if (!model || count != GetCount()) return 0;
    int matches = 0;
    for (int i = 0; i < count; i++)
    {
        const esFont& f = *GetStyleObj(i);
        bool match;
        // An extra-font format is chosen by its code alone; the model plays no part in it.
        if (f.IsExtraFont())
            match = (mask & ExtraFontBit(f.m_wEdge)) != 0;
        else
        {
            const DWORD kind = KindBit(f.GetType());
            // The kind is a gate before the comparison: a mask without the bit of the format's
            // kind rejects it however well the rest agrees.
            match = kind && (mask & kind);
            for (const MatchPart& part : kMatchParts)
                if (match && (mask & part.bit) && part.differs(f, *model)) match = false;
        }
        out[i] = match ? 1 : 0;
        matches += match ? 1 : 0;
    }
    return matches;
}

// ---------------------------------------------------------------- derived formats

int esFontSheet::RebuildFont(const esTypedObject* object, WCHAR c, const esFont* source, DWORD what, DWORD options,
                             int index)
{
    // Works on a clone, since other text may share the format at index. An index without a format
    // starts from a fresh one.
    esFont* font = GetStyleObj(index) ? GetStyleObj(index)->Clone() : new esFont;
    font->WriteProp(c, source, what, options);
    if (object)
    {
        // The flag bits an object's code may keep. For code 0 an object of type 4 also loses the
        // kind, bits 18 to 20, which is the whole difference between 0x360C0 and 0x1F60C0. Codes 1
        // to 8 lose bits 0 to 3, and the other control codes lose bold, italic and the kind.
        DWORD keep;
        if (c == 0)
            keep = object->type() == 4 ? 0x360C0 : 0x1F60C0;
        else if (c <= 8)
            keep = 0x1FFFF0;
        else
            keep = 0x43FFFC;
        // Codes from 32 up are characters: nothing of them is masked.
        if (c < 32) font->m_dwFlags &= keep;
    }
    // A negative result is passed on here, so the caller has to check for it.
    return GetIndex(font);
}

// Returns one member object that the next call reuses: the caller must not delete it or keep it
// across calls. The format comes from index and the height from font.
esFont* esFontSheet::MakeTagFont(WORD index, const esFont* font)
{
    if (m_tagFont.m_wTag != index)
    {
        if (const esFont* style = GetStyleObj(index)) m_tagFont.CopyFrom(*style);
        m_tagFont.m_wTag = index;
    }
    if (font) m_tagFont.m_nHeight = font->m_nHeight;
    return &m_tagFont;
}

// For the five exam kinds this fills a private font from the exam style and fits it to the text it
// stands in; other kinds get the plain format at index. The result belongs to the sheet and is
// overwritten by the next call for the same kind.
esFont* esFontSheet::GetGivenFont(eGivenFont kind, WORD index, float scale)
{
    // A sheet of settings only has no exam style of its own: the default one names font 0.
    static const esQuesStyle kDefaultExam;
    const esQuesStyle* exam = GetOwner() ? GetOwner()->GetExamStyle() : &kDefaultExam;
    // Stays -1 for kinds without an exam font, which are answered by GetFont below.
    int slot = -1;
    WORD examFont = 0;
    switch (kind)
    {
    case ES_GIVEN_ANSWER_BOX: slot = 0, examFont = exam->m_wFonts[esQuesStyle::kBracketFont]; break;
    case ES_GIVEN_ANSWER: slot = 1, examFont = exam->m_wFonts[esQuesStyle::kChoiceFont]; break;
    case ES_GIVEN_CHOICE_LABEL: slot = 2, examFont = exam->m_wFonts[esQuesStyle::kChoiceFont]; break;
    case ES_GIVEN_RIGHT_MARK: slot = 3, examFont = exam->m_wFonts[esQuesStyle::kRightMarkFont]; break;
    case ES_GIVEN_WRONG_MARK: slot = 4, examFont = exam->m_wFonts[esQuesStyle::kWrongMarkFont]; break;
    default: break;
    }
    // GetFont falls back to index 0, so an empty table needs its first format before that.
    if (GetCount() == 0) CheckMakeFont0();
    if (slot < 0) return GetFont(index, scale);

    const esFont* sized = GetStyleObj(index);
    esFont& given = m_givenFonts[slot];
    if (const esFont* source = GetStyleObj(examFont)) given.CopyFrom(*source);
    given.m_fScale = scale;
    // Only bold and italic survive; the kind bits and effects of the exam font are dropped.
    given.m_dwFlags &= ES_FONT_BOLD | ES_FONT_ITALIC;
    given.m_wTag = examFont;
    // The height follows the surrounding text and falls back to the exam font's own. With the
    // large-mark switch on, a right or wrong mark grows by a fifth: 1050 becomes 1260.
    int height = sized ? sized->m_nHeight : given.m_nHeight;
    // The large-mark switch of the exam style (settings word 3, bit 25).
    if ((kind == ES_GIVEN_RIGHT_MARK || kind == ES_GIVEN_WRONG_MARK) && (exam->m_dwLayout[2] & 0x2000000))
        height = height * 12 / 10;
    given.m_nHeight = height;
    // Choice-box answers are what a teacher's key marks: they take the exam style's first extra
    // colour (red by default); the underline and choice-label colours belong to other parts.
    if (kind == ES_GIVEN_ANSWER) given.SetColor(exam->m_crExtra1);
    // A colour of 0 counts as none here, so the font then takes the colour of the surrounding
    // text.
    if (given.m_crColor == 0 && sized) given.SetColor(sized->m_crColor);
    return &given;
}

// Changes the kind and recomputes the colour to match it. The font is written in place, so this is
// meant for the active font or for one not yet registered.
void esFontSheet::ModifyFontType(esFont* font, DWORD kind) const
{
    font->SetType(kind);
    // Starts from the base colour, so a format that leaves a coloured kind gets its plain colour
    // back.
    DWORD colour = font->m_crBase;
    switch (font->GetType())
    {
    case ES_FONT_KIND_MATH:
        // With bit 0x2 set, GetColorEx supplies the shared colour when drawing, so the sheet's own
        // is not stored. A sheet colour of 0 means none is set. The two custom kinds follow the
        // same rule with their own bits.
        if (m_crMath && !(m_dwFlags & 0x2)) colour = m_crMath;
        break;
    case ES_FONT_KIND_CUSTOM1:
        if (m_crCustom1 && !(m_dwFlags & 0x4)) colour = m_crCustom1;
        break;
    case ES_FONT_KIND_CUSTOM2:
        if (m_crCustom2 && !(m_dwFlags & 0x8)) colour = m_crCustom2;
        break;
    }
    font->m_crColor = colour;
}

// ---------------------------------------------------------------- the active font

void esFontSheet::SetActiveFont(int index)
{
    // With no format at index the active font stays as it is, apart from the bold and italic
    // cleared below. This overload does not touch the font mode.
    if (esFont* font = GetStyleObj(index)) m_activeFont.CopyFrom(*font);
    m_activeFont.m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
}

void esFontSheet::SetActiveFont(const esFont* font, DWORD kind)
{
    if (font) m_activeFont.CopyFrom(*font);
    m_activeFont.m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
    // 0xFFFFFFFF keeps the kind that came with the font.
    if (kind != 0xFFFFFFFF) m_activeFont.SetType(kind);
    // Has to come last: the mode is derived from the kind the active font has at this moment.
    SetFontMode(ES_FMODE_FROM_ACTIVE);
}

void esFontSheet::OnModifyActiveFont(const std::function<void(esFont*)>& modify)
{
    // The kind is read before the callback runs, so the mode set at the end follows the old kind
    // even when the callback changes it.
    const DWORD kind = m_activeFont.GetType();
    modify(&m_activeFont);
    m_activeFont.m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
    // A kind shifted right by 18 is the mode of the same meaning: 0x80000 becomes 2.
    SetFontMode((WORD)(kind >> 18));
}

void esFontSheet::SetActiveFontType(DWORD kind)
{
    // Only the kind bits of the argument are compared. When the kind is already right, the mode
    // and the styles stay untouched.
    if (m_activeFont.GetType() == (kind & ES_FONT_KIND_MASK)) return;
    m_activeFont.m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
    ModifyFontType(&m_activeFont, kind);
    SetFontMode(ES_FMODE_FROM_ACTIVE);
}

void esFontSheet::SetActiveFontProp(const esFont* font, DWORD what)
{
    // Bits 1 to 3 of what are never passed on, so these properties of the given font cannot reach
    // the active font.
    m_activeFont.WriteProp(0, font, what & ~0xEu, 0);
    m_activeFont.m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
}

WORD esFontSheet::GetCurFontIndex(DWORD kind)
{
    // Registers a new format made from the active font in the given kind; the active font itself
    // does not change.
    const int got = GetIndex(new esFont(&m_activeFont, kind));
    return got < 0 ? 0 : (WORD)got;
}

// Starts from a fixed mask and adds one bit for each kind whose own sheet colour is in force, by
// the same test as ModifyFontType uses.
DWORD esFontSheet::GetLocalizeShield() const
{
    DWORD shield = 0x80038054;
    if (m_crMath && !(m_dwFlags & 0x2)) shield |= 0x8;
    if (m_crCustom1 && !(m_dwFlags & 0x4)) shield |= 0x20;
    if (m_crCustom2 && !(m_dwFlags & 0x8)) shield |= 0x80;
    return shield;
}

// Only bit 0x800 of the argument counts. The answer is 1 when the sheet flag really changed,
// otherwise 0.
int esFontSheet::SetNumSep(DWORD sep)
{
    DWORD flags = (m_dwFlags & ~0x800u) | (sep & 0x800);
    if (flags == m_dwFlags) return 0;
    m_dwFlags = flags;
    return 1;
}

// ---------------------------------------------------------------- the property bag

void esFontSheet::LoadFontProp(esPropManager* manager) const
{
    const WORD level = m_wHighMark;
    // Nothing is loaded unless the highest mark reaches 16; the loop then takes just the formats
    // that carry exactly that mark.
    if (!manager || !m_pBuffer || level < 16) return;
    esPropGroup* group = manager->GetPropGroup(20480, nullptr);
    // The use buffer and the format table can differ in length, so both limits are needed.
    for (int i = 0; i < m_wBufSize && i < GetCount(); i++)
        if (m_pBuffer[i] == level) GetStyleObj(i)->ReadFontProp(group, level, 0);
}

void esFontSheet::LoadCurFontProp(esPropManager* manager) const
{
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(20480, nullptr);
    // The buffer is tested inside the loop condition, so that without a buffer the active font
    // below is still read.
    for (int i = 0; m_pBuffer && i < m_wBufSize && i < GetCount(); i++)
        if (m_pBuffer[i]) GetStyleObj(i)->ReadFontProp(group, 7, 0);
    m_activeFont.ReadFontProp(group, 7, 0);
}

// ---------------------------------------------------------------- font-id table

void esFontSheet::InitDDxTable(int n)
{
    // Zero or less asks for one entry per installed face.
    if (n <= 0) n = esSetting::m_pFontList ? esSetting::m_pFontList->GetFontCount() : 0;
    // The table has two uses: while storing, a 1 marks a face in use; while loading, it maps a
    // stored face id to the id on this machine.
    m_ddx.assign((size_t)n, 0);
}

void esFontSheet::SetDDX(WORD id)
{
    // Ids beyond the table, such as the missing face 0xFFFF, are ignored.
    if (id < m_ddx.size()) m_ddx[id] = 1;
}

WORD esFontSheet::GetDDX(WORD id) const
{
    return id < m_ddx.size() ? m_ddx[id] : 0;
}

void esFontSheet::SerializeFontList(zArchive& ar, esStyleSheet* sheet)
{
    esFontList* list = esSetting::m_pFontList;
    if (ar.IsStoring())
    {
        // The number of records has to be written before them, so the marks are counted first. A
        // table of 50 with marks at 3 and 7 is written as 2, 50 and two records of id, name and
        // alias.
        WORD marked = 0;
        for (WORD m : m_ddx)
            marked += m ? 1 : 0;
        ar.WriteWord(marked);
        ar.WriteWord((WORD)m_ddx.size());
        for (size_t id = 0; id < m_ddx.size(); id++)
        {
            if (!m_ddx[id]) continue;
            // A face that is no longer found is still written, with empty names, so that the
            // number of records matches the count.
            esFontItem* item = list ? list->GetFont((WORD)id) : nullptr;
            ar.WriteWord((WORD)id);
            ar << (item ? item->GetDisplayName() : zwstr());
            ar << (item ? item->GetAliasName() : zwstr());
        }
        return;
    }
    WORD count = ar.ReadWord();
    m_ddx.assign(ar.ReadWord(), 0);
    // Blocks up to version 0x0106070A hold no alias; reading one there would shift everything that
    // follows.
    const bool aliases = esStyleSheet::version(sheet) > 0x0106070A;
    for (WORD i = 0; i < count; i++)
    {
        WORD id = ar.ReadWord();
        zwstr name, alias;
        ar >> name;
        if (aliases) ar >> alias;
        if (id >= m_ddx.size()) zApiThrowMemoryException();
        // Faces are matched by name because ids depend on the installed list: GetDDX of a stored
        // id gives the local one from here on.
        m_ddx[id] = list ? list->GetFontID(name, alias.IsEmpty() ? nullptr : alias.GetString()) : 0;
    }
}

void esFontSheet::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    // The translation table lives for this call only, whatever it ends with.
    struct DDxScope
    {
        std::vector<WORD>& table;
        ~DDxScope() { table.clear(); }
    } scope{m_ddx};
    if (ar.IsStoring())
    {
        // Without a use buffer no format is marked, and a count of 0 is the whole block.
        if (!m_pBuffer)
        {
            ar.WriteWord(0);
            return;
        }
        InitDDxTable(0);
        WORD used = 0, highest = 0;
        // Only marked formats are stored. This first pass collects their faces, because the face
        // list goes into the archive before the formats.
        for (int i = 0; i < m_wBufSize && i < GetCount(); i++)
        {
            if (!m_pBuffer[i]) continue;
            const esFont* f = GetStyleObj(i);
            for (WORD id : {f->m_wFontID, f->m_wRefFont1, f->m_wRefFont2})
                SetDDX(id);
            used++;
            highest = (WORD)i;
        }
        ar.WriteWord(used);
        // The loader also stops after a count of 0, so nothing more may be written here.
        if (!used) return;
        SerializeFontList(ar, sheet);
        // Indexes are stored with their gaps, so the loader needs the highest one to size its
        // buffer: formats 2 and 9 give a count of 2 and a highest index of 9.
        ar.WriteWord(highest);
        for (int i = 0; i <= highest; i++)
        {
            if (!m_pBuffer[i]) continue;
            ar.WriteWord((WORD)i);
            GetStyleObj(i)->Serialize(ar, sheet, 0);
        }
        return;
    }
    WORD count = ar.ReadWord();
    if (!count) return;
    SerializeFontList(ar, sheet);
    WORD highest = ar.ReadWord();
    // The use buffer has highest + 1 entries and no more than a WORD counts; a table that
    // announces more styles than it has places is damaged.
    if (highest == 0xFFFF || count > highest + 1) zApiThrowMemoryException();
    CreateBuffer(highest + 1);
    const bool exam = sheet && sheet->IsExamMode();
    for (WORD i = 0; i < count; i++)
    {
        // The stored index addresses the use buffer: one past it would write beyond it.
        WORD index = ReadBlockIndex(ar);
        // The pointer owns the format until release hands it to GetIndex, so an exception while
        // reading does not leak it.
        std::unique_ptr<esFont> font(new esFont);
        font->Serialize(ar, sheet, 0);
        // Exam items are set at the exam text size whatever size they were stored with.
        if (exam) font->m_nHeight = sheet->GetDefaultExamFontheight();
        int at = GetIndex(font.release());
        // Maps the stored index to the one in this sheet, which may differ: if stored format 5
        // equals entry 2, m_pBuffer[5] becomes 2.
        m_pBuffer[index] = (WORD)(at < 0 ? 0 : at);
    }
}

void esFontSheet::SetSlot(int i, const WCHAR* name, WORD style)
{
    esMathSlot& slot = m_slots[i];
    int n = 0;
    // At most 31 characters are copied, which leaves room for the terminator; a null name gives an
    // empty slot.
    for (; name && name[n] && n < 31; n++)
        slot.m_szName[n] = name[n];
    // The whole tail is zeroed, not just one terminator, because UpdateForm compares the names
    // over the full array.
    for (int k = n; k < 32; k++)
        slot.m_szName[k] = 0;
    // Looked up by the name as cut, so that the id and the stored name belong together.
    slot.m_wFontID = SlotFontID(slot.m_szName);
    slot.m_wStyle = style;
}

void esFontSheet::ClearSlots()
{
    for (esMathSlot& slot : m_slots)
        slot = esMathSlot();
}

// Forces the styles the math code relies on: slot 2 upright, slot 3 italic, slot 8 bold with its
// italic bit kept, so 0 becomes 1 and 2 becomes 3. Run it after the slots are set or loaded.
void esFontSheet::NormatlFontFormats()
{
    m_slots[2].m_wStyle = 0;
    m_slots[3].m_wStyle = 2;
    m_slots[8].m_wStyle = (WORD)((m_slots[8].m_wStyle & 3) | 1);
}

// The words are what is stored and the floats are derived from them, so this must follow each
// change of the words.
void esFontSheet::UpdateObjectSizes()
{
    for (int i = 0; i < ES_RATIOS_A; i++)
        m_fRatiosA[i] = m_wRatiosA[i] / 100.0f;
    for (int i = 0; i < ES_RATIOS_B; i++)
        m_fRatiosB[i] = m_wRatiosB[i] / 100.0f;
}

// Takes over the settings of another sheet, leaving the formats alone, and reports what changed:
// bit 1 for the line rules, 2 for formulas, 4 for colours and flags. An answer of 5 means rules
// and colours.
WORD esFontSheet::UpdateForm(const esFontSheet* from)
{
    const esFontSheet& other = *from;
    // Assigns and tells whether the value differed.
    auto take = [](auto& mine, const auto& theirs) {
        if (mine == theirs) return false;
        mine = theirs;
        return true;
    };
    bool rules = false, formulas = false, colours = false;
    // The results are joined with |= because take also assigns: a short-circuiting || would skip
    // the remaining copies after the first difference.
    rules |= take(m_wPunctuationRatio, other.m_wPunctuationRatio);
    rules |= take(m_wLayoutOptions, other.m_wLayoutOptions);
    rules |= take(m_kinsoku, other.m_kinsoku);
    for (int i = 0; i < ES_MATH_SLOTS; i++)
    {
        esMathSlot& mine = m_slots[i];
        const esMathSlot& theirs = other.m_slots[i];
        if (memcmp(mine.m_szName, theirs.m_szName, sizeof(mine.m_szName)) == 0 && mine.m_wFontID == theirs.m_wFontID &&
            mine.m_wStyle == theirs.m_wStyle)
            continue;
        mine = theirs;
        formulas = true;
    }
    for (int i = 0; i < ES_RATIOS_A; i++)
        formulas |= take(m_wRatiosA[i], other.m_wRatiosA[i]);
    for (int i = 0; i < ES_RATIOS_B; i++)
        formulas |= take(m_wRatiosB[i], other.m_wRatiosB[i]);
    formulas |= take(m_dwFormulaOptions, other.m_dwFormulaOptions);
    formulas |= take(m_wFormulaSpacing, other.m_wFormulaSpacing);
    colours |= take(m_crMath, other.m_crMath);
    colours |= take(m_crCustom1, other.m_crCustom1);
    colours |= take(m_crCustom2, other.m_crCustom2);
    // Bit 0x100 stays as it is in this sheet: own flags 0x102 and foreign flags 0x00E give 0x10E.
    colours |= take(m_dwFlags, (m_dwFlags & kFontSheetOwnFlags) | (other.m_dwFlags & ~kFontSheetOwnFlags));
    UpdateObjectSizes();
    return (WORD)((rules ? 1 : 0) | (formulas ? 2 : 0) | (colours ? 4 : 0));
}

void esFontSheet::CopyFontSheetFrom(const esFontSheet& src)
{
    if (&src == this) return;
    // The formats are cloned at their places, so indexes into src mean the same format here.
    CopyEntriesFrom(src, [](const esFont& font) { return font.Clone(); });
    UpdateForm(&src);
    // UpdateForm kept this sheet's own bit 0x100; a full copy takes that one too.
    m_dwFlags = src.m_dwFlags;
    std::copy(src.m_fRatiosA, src.m_fRatiosA + ES_RATIOS_A, m_fRatiosA);
    std::copy(src.m_fRatiosB, src.m_fRatiosB + ES_RATIOS_B, m_fRatiosB);
    m_pMetrics = src.m_pMetrics;
    m_ddx = src.m_ddx;
    m_activeFont.CopyFrom(src.m_activeFont);
    m_tagFont.CopyFrom(src.m_tagFont);
    m_otherFont.CopyFrom(src.m_otherFont);
    m_nImeFont = src.m_nImeFont;
    m_wFontMode = src.m_wFontMode;
    m_nDimMode = src.m_nDimMode;
}

// Stores or loads the settings block. The writer has one layout, while the reader follows the
// version field by field, so a change in the order has to be made in both halves and guarded by a
// version.
void esFontSheet::SerializeStyles(zArchive& ar, DWORD version)
{
    if (ar.IsStoring())
    {
        for (esMathSlot& slot : m_slots)
        {
            int n = 0;
            // Stops at 31 characters, the most SetSlot keeps, so the length fits the byte written
            // next.
            while (n < 31 && slot.m_szName[n])
                n++;
            ar.WriteByte((BYTE)n);
            ar.WriteText(slot.m_szName, n);
            ar.WriteWord(slot.m_wStyle);
        }
        for (WORD w : m_wRatiosA)
            ar.WriteWord(w);
        for (WORD w : m_wRatiosB)
            ar.WriteWord(w);
        ar.WriteDWord(m_dwFormulaOptions);
        ar.WriteWord(m_wFormulaSpacing);
        ar.WriteDWord(m_crMath);
        ar.WriteDWord(m_crCustom1);
        ar.WriteDWord(m_crCustom2);
        ar.WriteDWord(m_dwFlags);
        ar.WriteWord(m_wLayoutOptions);
        ar.WriteWord(m_wPunctuationRatio);
        m_kinsoku.Serialize(ar, version);
        return;
    }

    ClearSlots();
    for (esMathSlot& slot : m_slots)
    {
        BYTE n = ar.ReadByte();
        // The length is one byte, at most 255, so 256 zeroed characters always hold the name and
        // its terminator.
        WCHAR name[256] = {};
        for (int i = 0; i < n; i++)
            name[i] = (WCHAR)ar.ReadWord();
        // Longer names than the slot holds are cut rather than refused.
        SetSlot((int)(&slot - m_slots), name, (WORD)(ar.ReadWord() & 3));
        if (n == 0) slot.m_wFontID = 0;
    }
    // Before this version slot 10 did not have a setting of its own; the entry read for it is
    // replaced by slot 4.
    if (version < kVerCustom2) m_slots[10] = m_slots[4];
    for (WORD& w : m_wRatiosA)
        w = ar.ReadWord();
    for (WORD& w : m_wRatiosB)
        w = ar.ReadWord();
    // These values are dropped, but they must be read so that the fields behind them are found at
    // the right place.
    if (version < kVerNoSkippedInts)
    {
        ar.ReadInt32();
        if (version >= kVerSecondSkippedInt) ar.ReadInt32();
    }
    m_dwFormulaOptions = ar.ReadDWord();
    m_wFormulaSpacing = ar.ReadWord();
    m_crMath = ar.ReadDWord();
    m_crCustom1 = ar.ReadDWord();
    if (version >= kVerCustom2) m_crCustom2 = ar.ReadDWord();
    // Bit 0x100 belongs to the sheet and is never taken from a stored block.
    m_dwFlags = ar.ReadDWord() & ~0x100u;
    if (version <= kVerOldFlagRule)
    {
        if (m_dwFlags & 0x10)
        {
            // Bits 0 to 2 are what remains in practice, as 0x100 was removed above; the old flag
            // 0x10 lives on as formula option 0x8000.
            m_dwFlags &= 0x107;
            m_dwFormulaOptions |= 0x8000;
        }
        // In blocks this old, a set flag clears the matching sheet colour as well.
        if (version < kVerOldColourRule)
        {
            if (m_dwFlags & 0x2) m_crMath = 0;
            if (m_dwFlags & 0x4) m_crCustom1 = 0;
            if (m_dwFlags & 0x8) m_crCustom2 = 0;
        }
    }
    if (version >= kVerLayoutWords)
    {
        m_wLayoutOptions = ar.ReadWord();
        m_wPunctuationRatio = ar.ReadWord();
        m_kinsoku.Serialize(ar, version);
    }
    // Loaded styles can break the rule for slots 2, 3 and 8, so it is restored before use.
    NormatlFontFormats();
    UpdateObjectSizes();
}

// ---------------------------------------------------------------- font modes and typed characters

namespace
{
// Whether the installed face id holds c (never without a font list).
bool SheetFaceHasChr(WORD id, WCHAR c)
{
    return id != 0xFFFF && esSetting::m_pFontList && esSetting::m_pFontList->IsHasChr(id, c);
}

// The installed list's face for c, preferring p; font 0 when none holds it.
WORD SheetCheckCharFont(WCHAR c, WORD p)
{
    // 0xFFFF serves as the answer for no face, and also as the preference for none.
    WORD id = esSetting::m_pFontList ? esSetting::m_pFontList->CheckCharFont(c, p) : 0xFFFF;
    return id == 0xFFFF ? 0 : id;
}

// The math symbols slot 6 draws; the private-use brackets count only where asked.
bool IsMathSymbol(WCHAR c, bool privateUse)
{
    static const WCHAR ranges[][2] = {
        {0x2016, 0x2017}, {0x2022, 0x2057}, {0x2102, 0x2135}, {0x2190, 0x23D1}, {0x24B6, 0x24CF},
        {0x25A1, 0x25FF}, {0x2663, 0x2666}, {0x27F0, 0x27FF}, {0x2900, 0x297F},
    };
    // Both ends of each range are included.
    for (const auto& r : ranges)
        if (c >= r[0] && c <= r[1]) return true;
    return privateUse && c >= 0xF00A && c <= 0xF00D;
}

WORD IndexOrZero(int got)
{
    return got < 0 ? 0 : (WORD)got;
}
} // namespace

WORD esFontSheet::SetFontMode(WORD mode)
{
    // The previous mode is returned so that a caller can put it back later.
    const WORD was = m_wFontMode;
    // This value is a request and is never stored: it becomes the mode that matches the active
    // font's kind, for example 0x100000 gives 4.
    if (mode == ES_FMODE_FROM_ACTIVE) mode = (WORD)(m_activeFont.GetType() >> 18);
    m_wFontMode = mode;
    // A dimension kind has a meaning only in dimension mode, so leaving that mode drops it.
    if (mode != ES_FMODE_DIMENSION) m_nDimMode = 0;
    return was;
}

DWORD esFontSheet::ModeToType(WORD mode) const
{
    const DWORD active = m_activeFont.GetType();
    switch (mode)
    {
    case ES_FMODE_MATH:
    case ES_FMODE_MATH_TEXT:
    case ES_FMODE_MATH_VECTOR:
        return ES_FONT_KIND_MATH;
    case ES_FMODE_CUSTOM1:
        return ES_FONT_KIND_CUSTOM1;
    case ES_FMODE_DIMENSION:
        return ES_FONT_KIND_DIMENSION;
    case ES_FMODE_CUSTOM2:
        return ES_FONT_KIND_CUSTOM2;
    case ES_FMODE_OTHER:
    case ES_FMODE_ACTIVE:
    case ES_FMODE_OTHER_PLAIN:
        return active;
    case ES_FMODE_AFTER_ACTIVE:
        // The two custom kinds are kept; plain and dimension text turn into math.
        return active == ES_FONT_KIND_CUSTOM1 || active == ES_FONT_KIND_CUSTOM2 ? active : ES_FONT_KIND_MATH;
    }
    return ES_FONT_KIND_PLAIN;
}

// Gives the slot for a typed character, or -1 when no slot applies. The tests run upwards through
// the codes, so several of them check just an upper bound and rely on the earlier returns.
int esFontSheet::GetMathCharType(WCHAR c, WORD mode)
{
    if (c < 0x20) return -1;
    // A space belongs to a slot only in the three math modes.
    if (c == 0x20) return mode == ES_FMODE_MATH || mode == ES_FMODE_MATH_TEXT || mode == ES_FMODE_MATH_VECTOR ? 2 : -1;
    if (c == u'/') return 2;
    // In vector mode zero goes to the bold slot, so that a zero vector can be typed; the other
    // digits stay in slot 7.
    if (c == u'0') return mode == ES_FMODE_MATH_VECTOR ? 8 : 7;
    if (c == u'.' || (c >= u'1' && c <= u'9')) return 7;
    if (c >= u'A' && c <= u'Z') return 10;
    if (c >= u'a' && c <= u'z')
    {
        switch (mode)
        {
        case ES_FMODE_MATH:
        case ES_FMODE_AFTER_ACTIVE:
            return 3;
        case ES_FMODE_MATH_TEXT:
            return 2;
        case ES_FMODE_MATH_VECTOR:
            return 8;
        }
        return -1;
    }
    // What is left up to 0xFE, such as the plus sign, counts as a symbol.
    if (c <= 0xFE) return 6;
    if (c <= 0x36F) return -1;
    // Up to 0x3AB goes to slot 5 and the rest of the block to slot 4: capital alpha, 0x391, gives
    // 5 and small alpha, 0x3B1, gives 4.
    if (c <= 0x3AB) return 5;
    if (c <= 0x3FF) return 4;
    return IsMathSymbol(c, true) ? 6 : -1;
}

int esFontSheet::IsCustSymbolChar(WCHAR c) const
{
    if (c <= 0xFE)
    {
        static const WCHAR symbols[] = u"+-±÷×=()[]{}<>/|";
        // The ASCII and Latin symbols count only while bit 0x1 of the sheet flags is set; Greek
        // letters and math symbols above count regardless.
        if (!(m_dwFlags & 0x1)) return 0;
        for (const WCHAR* p = symbols; *p; p++)
            if (*p == c) return 1;
        return 0;
    }
    if (c >= 0x391 && c <= 0x3D6) return 1;
    return IsMathSymbol(c, false) ? 1 : 0;
}

// Answers with the face id, not with the slot number, or -1 when the slot does not exist or its
// face lacks the character. Test for a negative value, since 0 is a valid face.
int esFontSheet::SlotHolding(int slot, WCHAR c) const
{
    if (slot < 0 || slot >= ES_MATH_SLOTS) return -1;
    const WORD id = m_slots[slot].m_wFontID;
    return SheetFaceHasChr(id, c) ? id : -1;
}

WORD esFontSheet::GetSafeFontID(WCHAR c, const esFont* font, int mathFallback)
{
    if (!font) font = &m_activeFont;
    const WORD own = font->GetFontID(c);
    if (own != 0xFFFF) return own;
    // With no input-method font set, -1 becomes 0xFFFF here, which the face test rejects and the
    // list search takes as no preference.
    const WORD ime = (WORD)m_nImeFont;
    if (SheetFaceHasChr(ime, c)) return ime;
    if (mathFallback)
    {
        // The variable receives a face id from SlotHolding and is returned as one.
        const int slot = SlotHolding(GetMathCharType(c, ES_FMODE_MATH), c);
        if (slot >= 0) return (WORD)slot;
    }
    return SheetCheckCharFont(c, ime);
}

WORD esFontSheet::RegisterWithFace(const esFont* font, WORD face)
{
    // A registered format that already has the face keeps its index, and no clone is made.
    if (face == font->m_wFontID && font->m_wIndex != 0xFFFF) return font->m_wIndex;
    esFont* copy = font->Clone();
    copy->m_wFontID = face;
    return IndexOrZero(GetIndex(copy));
}

WORD esFontSheet::MakeFont(WCHAR c, const esFont* font)
{
    if (!font) font = &m_activeFont;
    WORD face = font->GetFontID(c);
    if (face == 0xFFFF) face = SheetCheckCharFont(c, 0xFFFF);
    return RegisterWithFace(font, face);
}

WORD esFontSheet::MakeSafeFont(WCHAR c, const esFont* font)
{
    if (c < 0x20) return 0;
    if (!font) font = &m_activeFont;
    // Characters above 0xFF try the first reference face, the others the second. If neither this
    // nor the own face has the character, the list is asked with the remaining reference as its
    // preference.
    const WORD second = c > 0xFF ? font->m_wRefFont1 : font->m_wRefFont2;
    WORD face;
    if (SheetFaceHasChr(font->m_wFontID, c))
        face = font->m_wFontID;
    else if (SheetFaceHasChr(second, c))
        face = second;
    else
        face = SheetCheckCharFont(c, c > 0xFF ? font->m_wRefFont2 : font->m_wRefFont1);
    return RegisterWithFace(font, face);
}

WORD esFontSheet::MakeExtraFont(const esFont* font, WORD code)
{
    if (!font) font = &m_activeFont;
    // A format already registered with this code is reused as it is.
    if (font->IsExtraFont() && font->m_wEdge == code && font->m_wIndex != 0xFFFF) return font->m_wIndex;
    esFont* copy = font->Clone();
    // The face, width, spacing and colour are set to fixed values, so extra fonts with the same
    // code do not multiply over differences that do not matter to them. The code itself is kept in
    // m_wEdge.
    copy->m_wFontID = 0;
    copy->m_wWidth = 0;
    copy->m_nSpacing = 0;
    copy->m_dwFlags |= ES_FONT_EXTRA;
    copy->m_wEdge = code;
    copy->m_crColor = ES_FONT_AUTO_COLOR;
    return IndexOrZero(GetIndex(copy));
}

WORD esFontSheet::MakeMathFont(WCHAR c, int slot, WORD index, DWORD clearMask)
{
    esFont* copy = GetStyleObj(index) ? GetStyleObj(index)->Clone() : new esFont;
    copy->m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC | clearMask);
    copy->SetType(ES_FONT_KIND_MATH);
    // A slot outside the table is allowed and gives face 0 with an upright style.
    if (slot < 0 || slot >= ES_MATH_SLOTS)
        copy->m_wFontID = 0;
    else
    {
        copy->m_wFontID = m_slots[slot].m_wFontID;
        copy->m_dwFlags |= m_slots[slot].m_wStyle & 3;
        // Digits are never italic, whatever the slot's style says.
        if (c >= u'0' && c <= u'9') copy->m_dwFlags &= ~(DWORD)ES_FONT_ITALIC;
    }
    if (m_crMath && !(m_dwFlags & 0x2)) copy->m_crColor = m_crMath;
    return IndexOrZero(GetIndex(copy));
}

// Finds the format for one typed character in the current mode: first the kind, then the slot,
// then a face that really holds the character. In math mode an x picks slot 3, so it gets that
// slot's face and italic style, in the math kind.
WORD esFontSheet::BuildFont(WCHAR c, int, int plainFallback)
{
    if (c < 0x20) return 0;
    const WORD mode = m_wFontMode;
    if (mode == ES_FMODE_ACTIVE || c == 0x7F) return MakeSafeFont(c, &m_activeFont);
    if (mode == ES_FMODE_OTHER) return MakeSafeFont(c, &m_otherFont);
    // Modes not listed below, dimension mode among them, keep the plain kind.
    DWORD kind = ES_FONT_KIND_PLAIN;
    switch (mode)
    {
    case ES_FMODE_AFTER_ACTIVE:
    case ES_FMODE_MATH:
    case ES_FMODE_MATH_TEXT:
    case ES_FMODE_MATH_VECTOR:
        kind = ModeToType(mode);
        break;
    case ES_FMODE_CUSTOM1:
        kind = ES_FONT_KIND_CUSTOM1;
        break;
    case ES_FMODE_CUSTOM2:
        kind = ES_FONT_KIND_CUSTOM2;
        break;
    }
    int slot = -1;
    if (kind == ES_FONT_KIND_MATH)
        slot = GetMathCharType(c, mode);
    else if (mode == ES_FMODE_CUSTOM1)
        slot = IsCustSymbolChar(c) ? 6 : 9;
    else if (mode == ES_FMODE_CUSTOM2)
        slot = c > 0xFF ? 1 : 0;
    // A slot whose face lacks the character is given up, and the active font's faces are tried
    // instead.
    if (SlotHolding(slot, c) < 0) slot = -1;
    const esFont& base = mode == ES_FMODE_OTHER_PLAIN ? m_otherFont : m_activeFont;
    esFont* font;
    if (slot < 0)
    {
        // The caller decides whether a character that no slot can show still counts as math or
        // custom text, or becomes plain.
        if (plainFallback) kind = ES_FONT_KIND_PLAIN;
        font = base.InheritClone(kind);
        font->m_wFontID = GetSafeFontID(c, &base, 0);
    }
    else
    {
        font = base.InheritClone(kind);
        font->m_wFontID = SheetCheckCharFont(c, m_slots[slot].m_wFontID);
        font->m_dwFlags |= m_slots[slot].m_wStyle;
    }
    // Called last, as it sets the colour for the final kind.
    ModifyFontType(font, kind);
    return IndexOrZero(GetIndex(font));
}

WORD esFontSheet::CheckFont(WCHAR c, WORD index, int plainFallback)
{
    // Keeps the current format as long as its face has the character, which lets a run of text
    // continue in one format; otherwise the mode decides.
    if (index != 0xFFFF && index < GetCount() && SheetFaceHasChr(GetStyleObj(index)->m_wFontID, c)) return index;
    return BuildFont(c, 0, plainFallback);
}

// ---------------------------------------------------------------- phrases, objects, strings

namespace
{
// The kind of text a slot's characters are: what BuildFont(esPhrase*) gives when the mode is
// plain.
DWORD SlotKind(int slot)
{
    switch (slot)
    {
    case 0:
        return ES_FONT_KIND_PLAIN;
    case 1:
        return ES_FONT_KIND_CUSTOM2;
    case 9:
        return ES_FONT_KIND_CUSTOM1;
    }
    return ES_FONT_KIND_MATH;
}
} // namespace

WORD esFontSheet::BuildFont(const esPhrase* phrase)
{
    std::unique_ptr<esFont> font(m_activeFont.Clone());
    // Without a phrase the active font is registered unchanged.
    if (!phrase) return IndexOrZero(GetIndex(font.release()));
    const BYTE faceKind = phrase->m_byFaceKind;
    // The slot (or, for a named face and the default font, the face kind standing for it) that
    // decides the kind of text when the mode does not.
    int slot;
    WORD style = 0;
    if (faceKind == ES_PHRASE_FACE_NAMED)
    {
        font->m_wFontID = GetFontID(phrase->m_strFace.GetString(), nullptr);
        slot = faceKind;
    }
    else if (faceKind > ES_PHRASE_FACE_LAST_SLOT)
    {
        font->m_wFontID = esFontList::GetDefaultFontID();
        slot = faceKind;
    }
    else
    {
        if (faceKind >= ES_PHRASE_FACE_SLOT0)
            slot = faceKind - ES_PHRASE_FACE_SLOT0;
        else
        {
            // Face kinds below the first slot name no face, so the mode chooses the slot.
            switch (m_wFontMode)
            {
            case ES_FMODE_PLAIN:
                // Plain mode keeps the active font's own face and styles, and the style of the
                // phrase is not applied.
                ModifyFontType(font.get(), ES_FONT_KIND_PLAIN);
                return IndexOrZero(GetIndex(font.release()));
            case ES_FMODE_MATH:
                slot = 2;
                break;
            case ES_FMODE_CUSTOM1:
                slot = 9;
                break;
            case ES_FMODE_MATH_VECTOR:
                slot = 8;
                break;
            default:
                slot = 0;
                break;
            }
        }
        font->m_wFontID = m_slots[slot].m_wFontID;
        style = m_slots[slot].m_wStyle & 3;
    }
    // The mode decides the kind first; the slot is consulted only when the mode says plain.
    DWORD kind = ModeToType(m_wFontMode);
    if (kind == ES_FONT_KIND_PLAIN) kind = SlotKind(slot);
    // The phrase stores its style plus one, with 0 for none: 1 means upright, 2 bold, 3 italic and
    // 4 both.
    if (phrase->m_byStyle) style = (WORD)((phrase->m_byStyle - 1) & 3);
    font->m_dwFlags = (font->m_dwFlags & ~0x1C0003u) | style;
    ModifyFontType(font.get(), kind);
    return IndexOrZero(GetIndex(font.release()));
}

// Builds the format of an object rather than of a character, so the face is 0. With keepStyle only
// bold, italic and the bits above the kind are dropped; otherwise the underline goes too.
WORD esFontSheet::GetBuiltFont(const esCharEx* object, int keepStyle, WORD index)
{
    const esFont* base = index == 0xFFFF ? &m_activeFont : GetStyleObj(index);
    if (!base) base = CheckMakeFont0();
    esFont* font = base->Clone();
    font->m_wFontID = 0;
    if (keepStyle)
        font->m_dwFlags &= 0x1FFFFC;
    else
    {
        font->m_dwFlags &= 0x1F60C0;
        font->m_crUnderline = ES_FONT_NO_COLOR;
    }
    DWORD kind = ModeToType(m_wFontMode);
    // An object that does not accept the mode's kind is set as plain text.
    if (object && !object->IsStylizable(kind)) kind = ES_FONT_KIND_PLAIN;
    ModifyFontType(font, kind);
    return IndexOrZero(GetIndex(font));
}

WORD esFontSheet::GetSubFont(WORD index)
{
    const DWORD kParagraphBits = 0x360C0;
    const esFont* style = GetStyleObj(index);
    if (!style) return 0;
    // A format with nothing but these bits and no background is already bare, so its index is
    // returned and no clone is made.
    if (!(style->m_dwFlags & ~kParagraphBits) && !style->m_crBack) return index;
    esFont* font = style->Clone();
    font->m_dwFlags &= kParagraphBits;
    font->m_crBack = 0;
    font->m_crUnderline = ES_FONT_NO_COLOR;
    font->m_nShift = 0;
    font->m_nSpacing = 0;
    font->m_wEdge = 0;
    // The kind bits were masked away above, so the kind is set again from the mode.
    ModifyFontType(font, ModeToType(m_wFontMode));
    return IndexOrZero(GetIndex(font));
}

void esFontSheet::SetupFonts(const WCHAR* text, WORD* indexes, int count, int plainFallback)
{
    if (!text || !indexes || count <= 0) return;
    // Dimension text without a dimension kind in force takes kind 1's settings for this string.
    const bool borrowDimension = m_wFontMode == ES_FMODE_DIMENSION && !m_nDimMode;
    if (borrowDimension) SetDimFontMode((BYTE)1);
    // Read after the borrowing above. If no kind 1 settings were found, GetDimenFont returns the
    // index it is given, here 0.
    const bool dimension = m_wFontMode == ES_FMODE_DIMENSION;
    const int height = m_activeFont.m_nHeight;
    for (int i = 0; i < count; i++)
    {
        const WCHAR c = text[i];
        // Tabs and line feeds get an extra font with code 0. The entries of other control
        // characters are left as the caller had them.
        if (c >= 0x20)
            indexes[i] = dimension ? GetDimenFont(c, 0) : BuildFont(c, height, plainFallback);
        else if (c == u'\t' || c == u'\n')
            indexes[i] = MakeExtraFont(&m_activeFont, 0);
    }
    if (borrowDimension) m_nDimMode = 0;
}

// ---------------------------------------------------------------- math characters

int esFontSheet::GetMathCharTypeEx(WCHAR c, WORD index) const
{
    const esFont* style = GetStyleObj(index);
    // The style matters only for bold characters from 0x21 to 0x7E; the rest are classified as in
    // math mode.
    if (!style || !style->Is(ES_FONT_BOLD) || c < 0x21 || c > 0x7E) return GetMathCharType(c, ES_FMODE_MATH);
    const WORD bits = (WORD)(style->m_dwFlags & 3);
    // With the default styles, a bold lower-case a matches slot 8, while a bold 5 does not match
    // upright slot 7 and so ends in slot 8 too.
    int slot;
    if (c >= u'0' && c <= u'9')
        slot = 7;
    else if (c >= u'a' && c <= u'z')
        slot = bits == m_slots[8].m_wStyle ? 8 : bits == m_slots[3].m_wStyle ? 3 : 2;
    else if (c >= u'A' && c <= u'Z')
        return 10;
    else
        return GetMathCharType(c, ES_FMODE_MATH);
    // Digits and letters keep their slot only in its own style; otherwise the bold slot.
    return bits == m_slots[slot].m_wStyle ? slot : 8;
}

// Classifies by the style a format already has instead of by a typing mode. The table is a
// parameter so that ApplySlotChange can ask about the settings from before a change.
int esFontSheet::GetMathSlot(const esMathSlot* slots, WCHAR c, const esFont* font)
{
    if (c < 0xFF)
    {
        const WORD bits = (WORD)(font->m_dwFlags & 3);
        if (c >= u'a' && c <= u'z')
        {
            // Exact matches come first, in the order 3, 2, 8. Without one, bold italic goes to
            // slot 8, italic to 3 and the rest to 2.
            if (bits == slots[3].m_wStyle) return 3;
            if (bits == slots[2].m_wStyle) return 2;
            if (bits == slots[8].m_wStyle) return 8;
            return bits == 3 ? 8 : bits == 2 ? 3 : 2;
        }
        if (c >= u'A' && c <= u'Z') return 10;
        if ((c >= u'0' && c <= u'9') || c == u'.') return 7;
        return c > 0x20 ? 6 : -1;
    }
    if (c >= 0x391 && c <= 0x3AB) return 5;
    if (c >= 0x3AC && c <= 0x3D6) return 4;
    return IsMathSymbol(c, false) ? 6 : -1;
}

WORD esFontSheet::GetMathFontID(WCHAR c, const esFont* font) const
{
    const int slot = GetMathSlot(m_slots, c, font);
    // Characters without a slot keep the face of their format.
    return slot < 0 ? font->m_wFontID : m_slots[slot].m_wFontID;
}

// Moves one character's format from the old slot settings to the current ones and returns the
// index to use, the same one if nothing applies. before has to be a copy of the slots taken before
// the change.
WORD esFontSheet::ApplySlotChange(WCHAR c, WORD index, const esMathSlot* before)
{
    const esFont* font = GetStyleObj(index);
    if (!font || !before || font->GetType() != ES_FONT_KIND_MATH || font->IsLocked()) return index;
    const int slot = GetMathSlot(before, c, font);
    if (slot < 0) return index;
    const esMathSlot &was = before[slot], &now = m_slots[slot];
    // A face other than the one the slot used to give was chosen separately, so it is left alone.
    if (font->m_wFontID != was.m_wFontID) return index;
    if (was.m_wFontID == now.m_wFontID && (was.m_wStyle & 3) == (now.m_wStyle & 3)) return index;
    // The new face must hold the character, or the old format stays.
    if (!esSetting::m_pFontList || !esSetting::m_pFontList->IsHasChr(now.m_wFontID, c)) return index;
    DWORD flags = font->m_dwFlags;
    // The slot's style replaces the one it gave; a style set by hand on top of it stays.
    if ((flags & 3) == (DWORD)(was.m_wStyle & 3)) flags = (flags & ~(DWORD)3) | (now.m_wStyle & 3);
    if (c >= u'0' && c <= u'9') flags &= ~(DWORD)ES_FONT_ITALIC;
    if (now.m_wFontID == font->m_wFontID && flags == font->m_dwFlags) return index;
    // Other characters may share the format at index, so the change goes into a clone.
    esFont* copy = font->Clone();
    // The Latin and Asian faces draw a character before the face does: those that were the
    // kind's face follow it.
    if (copy->m_wRefFont1 == was.m_wFontID) copy->m_wRefFont1 = now.m_wFontID;
    if (copy->m_wRefFont2 == was.m_wFontID) copy->m_wRefFont2 = now.m_wFontID;
    copy->m_wFontID = now.m_wFontID;
    copy->m_dwFlags = flags;
    return IndexOrZero(GetIndex(copy));
}

int esFontSheet::IsVector(WCHAR c, WORD index, DWORD options) const
{
    const esFont* style = GetStyleObj(index);
    if (!style || style->GetType() != ES_FONT_KIND_MATH) return 0;
    // With any of the low four bits set, the letter must be bold. Option 0x400 lets type bold
    // count as bold, and 0x800 also asks for the face of slot 8.
    if (options & 0xF)
    {
        const bool bold = style->Is(ES_FONT_BOLD) || ((options & 0x400) && style->Is(ES_FONT_TYPE_BOLD));
        if (!bold) return 0;
        if ((options & 0x800) && style->m_wFontID != m_slots[8].m_wFontID) return 0;
    }
    const bool italic = style->Is(ES_FONT_ITALIC) != 0;
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
    {
        // 0x80 demands italic letters and wins over 0x40, which forbids them. With neither bit
        // set, upright and italic letters both pass.
        if (options & 0x80) return italic ? 1 : 0;
        return (options & 0x40) && italic ? 0 : 1;
    }
    if (c == u'0') return italic ? 0 : 1;
    return 0;
}

// ---------------------------------------------------------------- dimension text

WORD esFontSheet::SetDimFontMode(const esDimBaseItem* item)
{
    if (!item) return m_wFontMode;
    const WORD was = m_wFontMode;
    m_wFontMode = ES_FMODE_DIMENSION;
    m_nDimMode = item->GetType();
    g_wBzFontID1 = item->m_strFont1.IsEmpty() ? 0 : GetFontID(item->m_strFont1.GetString(), nullptr);
    g_wBzFontID2 = item->m_strFont2.IsEmpty() ? 0 : GetFontID(item->m_strFont2.GetString(), nullptr);
    g_crBzText = item->m_crText;
    g_wBzFontWidth1 = item->m_wFontWidth1;
    g_wBzFontWidth2 = item->m_wFontWidth2;
    g_dwBzFontStyle1 = item->m_dwFontStyle1;
    g_dwBzFontStyle2 = item->m_dwFontStyle2;
    g_nBzFontHeight = item->m_nFontHeight;
    return was;
}

WORD esFontSheet::SetDimFontMode(BYTE kind)
{
    const esDimManager* manager = esDimenStyle::m_pBzManager;
    const esDimBaseItem* item = manager && manager->m_pActive ? manager->m_pActive->GetBzItem(kind) : nullptr;
    if (!item)
    {
        // Without an item the mode stays, but a dimension kind of 0 makes GetDimenFont return its
        // index unchanged.
        m_nDimMode = 0;
        return m_wFontMode;
    }
    const WORD was = SetDimFontMode(item);
    // The kind that was asked for replaces the one the item reports.
    m_nDimMode = kind;
    return was;
}

WORD esFontSheet::SetDimFontMode(const esDimenStyle* style)
{
    return SetDimFontMode(style ? style->m_byType : (BYTE)0);
}

WORD esFontSheet::GetDimenFont(WCHAR c, WORD index)
{
    if (!m_nDimMode) return index;
    esFont* font = m_activeFont.Clone();
    // Clears the seven lowest flag bits, bold and italic among them, so the dimension style starts
    // clean.
    font->m_dwFlags &= ~0x7Fu;
    if (c == 0x7F)
    {
        const esFont* style = GetStyleObj(index);
        // Code 0x7F keeps the face of the format at index and takes the first dimension width.
        font->m_wFontID = style ? style->m_wFontID : 0;
        font->m_wWidth = g_wBzFontWidth1;
    }
    else
    {
        WORD face = SheetCheckCharFont(c, g_wBzFontID1);
        // The first face is preferred. If the list answers with a face that is neither of the two,
        // it is asked again with the second preferred.
        if (face != g_wBzFontID1 && face != g_wBzFontID2) face = SheetCheckCharFont(c, g_wBzFontID2);
        font->m_wFontID = face;
        font->m_wWidth = 0;
        // Each dimension face brings its own width and style word: 0x2 italic, 0x1 type bold.
        const DWORD* styleWord = nullptr;
        // When both dimension faces are the same, the width and style of the first apply. A face
        // that is neither keeps width 0 and gets no style.
        if (face == g_wBzFontID1)
        {
            font->m_wWidth = g_wBzFontWidth1;
            styleWord = &g_dwBzFontStyle1;
        }
        else if (face == g_wBzFontID2)
        {
            font->m_wWidth = g_wBzFontWidth2;
            styleWord = &g_dwBzFontStyle2;
        }
        if (styleWord)
        {
            font->m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_TYPE_BOLD);
            if (*styleWord & 0x2) font->m_dwFlags |= ES_FONT_ITALIC;
            if (*styleWord & 0x1) font->m_dwFlags |= ES_FONT_TYPE_BOLD;
        }
    }
    font->m_crColor = g_crBzText;
    font->m_nHeight = g_nBzFontHeight;
    // Brackets stay upright even in an italic dimension style.
    if (std::u16string_view(u"()[]{}").find(c) != std::u16string_view::npos)
        font->m_dwFlags &= ~(DWORD)ES_FONT_ITALIC;
    // SetType is used and not ModifyFontType, which would replace the dimension colour by the base
    // colour.
    font->SetType(ES_FONT_KIND_DIMENSION);
    return IndexOrZero(GetIndex(font));
}

// ---------------------------------------------------------------- punctuation compression

int esFontSheet::IsPunc(WCHAR c)
{
    static const std::u16string_view closing = u"!')>?]}\u2019\u201A\u201D\u201E\u3009\u300B\u300D\u300F\u3011\u3015"
                                               u"\u3017\u301E\uFF09\uFF3D\uFF5D";
    static const std::u16string_view opening = u"(,.:;<[{\u2018\u201C\u3001\u3008\u300A\u300C\u300E\u3010\u3014\u3016"
                                               u"\u301D\uFF08\uFF0C\uFF1A\uFF1B\uFF3B\uFF5B";
    static const std::u16string_view stops = u"\u3002\uFF01\uFF0E\uFF1F";
    // The three sets share no character, so the order of the tests does not matter. A closing
    // bracket gives 0x50, an opening one 0x10 and the ideographic full stop 0x30. The set named
    // opening also holds the comma, colon and semicolon.
    if (closing.find(c) != std::u16string_view::npos) return 0x50;
    if (opening.find(c) != std::u16string_view::npos) return 0x10;
    if (stops.find(c) != std::u16string_view::npos) return 0x30;
    return 0;
}

int esFontSheet::PuncCompressionInFace(eg_gui::GDC* dc, HDC hdc, const esFont* font, WORD face, WCHAR c, int& width)
{
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, face);
    HFONT made = CreateFontIndirectW(&lf);
    // The outline is taken from the font selected in the device context, so hdc must be the
    // context behind dc.
    HGDIOBJ old = SelectObject(hdc, made);
    const int cut = PuncCompression(dc, c, width, font->GetFontHeight(), 0, 500);
    // GDI cannot delete a font that is still selected, so the old one goes back first.
    SelectObject(hdc, old);
    DeleteObject(made);
    return cut;
}

// Narrows a punctuation mark to its ink plus equal margins. Returns how far to shift the glyph and
// puts the new advance into width; when 0 is returned because nothing can be done, width is
// unchanged.
int esFontSheet::PuncCompression(eg_gui::GDC* dc, WCHAR c, int& width, int height, int centre, int ratio)
{
    if (!dc || width < height / 2) return 0;
    // The glyph's ink is measured from its outline: drawn into a path at the origin.
    const int saved = dc->SaveDC();
    // With an opaque background the path would describe the character cell and not just the ink.
    dc->SetBkMode(TRANSPARENT);
    SetTextAlign(dc->GetSafeHdc(), TA_LEFT | TA_TOP);
    dc->BeginPath();
    dc->TextOutW(0, 0, &c, 1);
    dc->EndPath();
    const HDC hdc = dc->GetSafeHdc();
    // The first call asks only for the number of points. A failure gives -1 and ends as an empty
    // list.
    const int n = GetPath(hdc, nullptr, nullptr, 0);
    std::vector<POINT> points(n > 0 ? n : 0);
    std::vector<BYTE> types(points.size());
    if (n > 0) GetPath(hdc, points.data(), types.data(), n);
    // Restored before the early returns below, so the caller gets the context back on each path
    // from here.
    dc->RestoreDC(saved);
    if (points.empty()) return 0;
    int min = points[0].x, max = points[0].x;
    for (const POINT& p : points)
    {
        min = std::min(min, (int)p.x);
        max = std::max(max, (int)p.x);
    }
    // The margin on either side of the ink. When centring, width 1000 with ink from 100 to 300
    // gives a margin of 400, a shift of 300 and the same width of 1000.
    int d;
    if (centre)
        d = (width + min - max) / 2;
    else
    {
        d = height / 12;
        const int least = (int)((long long)height * ratio / 1000);
        // Keeps the result from getting too narrow: at height 1000 and ratio 500, ink from 100 to
        // 300 with margins of 83 makes 366, below 500, so the margin becomes 150, the shift 50 and
        // the width 500.
        if (max + 2 * d - min < least) d = (least + min - max) / 2;
    }
    const int offset = d - min;
    // The mark may shrink or keep its width but never grow.
    if (width < max + d + offset) return 0;
    width = max + d + offset;
    return offset;
}
