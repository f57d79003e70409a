// The exam style pages' writes into the style, kept apart from the dialogs so that every field,
// limit and refresh can be checked without windows.
#include "document/exam/esexampages.h"

#include "base/zstring.h"
#include "document/style/esquesstyle.h"

namespace esExamPages
{
namespace
{
// Word, shift, range in tenths and refresh of each edit, in eByte's order.
const ByteField kBytes[kByteCount] = {
    {0, 0, 0, 200, 256}, {0, 8, 0, 200, 2048}, {1, 16, 0, 100, 1}, {1, 24, 0, 200, 2048}, {0, 20, 0, 200, 1},
    {2, 0, 0, 200, 2},   {2, 8, 0, 200, 2},    {1, 0, 0, 50, 2},   {1, 8, 0, 100, 2},
};

// Word numbers in these tables are indexes into m_dwLayout and start at 0, while the header's
// comments count the words from 1.
struct BoxField
{
    int word;
    int bit;
    int inverted;
    DWORD refresh;
};
// In eBox's order; the level and export boxes are written at OK and send nothing.
const BoxField kBoxes[kBoxCount] = {
    {2, 24, 0, 3}, {2, 26, 0, 3}, {0, 29, 0, 0}, {0, 30, 0, 0}, {0, 31, 0, 0}, {2, 17, 0, 0}, {2, 25, 0, 1},
    {2, 16, 0, 1}, {2, 23, 0, 1}, {2, 21, 0, 2}, {2, 22, 0, 2}, {0, 28, 0, 0}, {2, 30, 0, 2}, {2, 29, 1, 2},
};

// Some entries carry padding blanks for the list display; ChooseBracket trims them before a
// bracket is stored.
const WCHAR* const kLeftBrackets[] = {u" (",     u"\xFF08", u"\xFF3B", u"\x3008", u"\x300A",
                                      u"\x300C", u"\x300E", u"\x3010", u"\x3014", u"\x3016"};
const WCHAR* const kRightBrackets[] = {u"  )",     u" \xFF09", u" \xFF3D", u" \x3009", u" \x300B",
                                       u" \x300D", u" \x300F", u" \x3011", u" \x3015", u" \x3017"};
constexpr int kBrackets = (int)(sizeof kLeftBrackets / sizeof kLeftBrackets[0]);
// GetBracketCount and both getters share one count, so the two lists must stay equally long.
static_assert(kBrackets == (int)(sizeof kRightBrackets / sizeof kRightBrackets[0]));

constexpr int kLabelPreviewLength = 14;
constexpr int kLabelPreviewMost = 8;
constexpr int kFixedDistance = 20;

// Gives 0 and 1 for the choice pair, 4 and 5 for the blank pair. Texts 2 and 3 lie between them
// and are the option label's prefix and suffix.
int BracketText(eBrackets pair, int right)
{
    return (pair == kChoiceBrackets ? 0 : 4) + (right ? 1 : 0);
}
} // namespace

const ByteField& GetByteField(eByte field)
{
    return kBytes[field];
}

int GetByte(const esQuesStyle& style, eByte field)
{
    const ByteField& f = kBytes[field];
    return (int)((style.m_dwLayout[f.word] >> f.shift) & 0xFF);
}

DWORD SetByte(esQuesStyle& style, eByte field, long value)
{
    const ByteField& f = kBytes[field];
    DWORD& word = style.m_dwLayout[f.word];
    // Replaces one byte and keeps the other 24 bits. For kOptionDistance and 25, bits 16-23 become
    // 0x19. The field's limits are not applied here: 256 would be stored as 0 and -1 as 255.
    word = (word & ~(0xFFu << f.shift)) | (((DWORD)value & 0xFFu) << f.shift);
    return f.refresh;
}

int GetBox(const esQuesStyle& style, eBox box)
{
    const BoxField& f = kBoxes[box];
    const int set = (int)((style.m_dwLayout[f.word] >> f.bit) & 1);
    return f.inverted ? !set : set;
}

DWORD SetBox(esQuesStyle& style, eBox box, int ticked)
{
    const BoxField& f = kBoxes[box];
    // Mirrors GetBox: ticking kUniformHeight clears bit 29, and a clear bit shows as ticked.
    const bool set = f.inverted ? !ticked : ticked != 0;
    DWORD& word = style.m_dwLayout[f.word];
    word = set ? (word | (1u << f.bit)) : (word & ~(1u << f.bit));
    return f.refresh;
}

int GetColumns(const esQuesStyle& style)
{
    return (int)(style.m_dwLayout[3] & 7);
}

void SetColumns(esQuesStyle& style, long index)
{
    // Only the low three bits change; an index of 8 would be stored as 0.
    style.m_dwLayout[3] = (style.m_dwLayout[3] & ~7u) | ((DWORD)index & 7u);
}

int GetBracketCount()
{
    return kBrackets;
}

const WCHAR* GetLeftBracket(int index)
{
    return index >= 0 && index < kBrackets ? kLeftBrackets[index] : nullptr;
}

const WCHAR* GetRightBracket(int index)
{
    return index >= 0 && index < kBrackets ? kRightBrackets[index] : nullptr;
}

zwstr ChooseBracket(esQuesStyle& style, eBrackets pair, int right, const WCHAR* item)
{
    zwstr text(item ? item : u"");
    // The list item "  )" is stored as ")". A null item clears the string.
    text.trim();
    style.m_strTexts[BracketText(pair, right)] = text;
    return text;
}

void TypeBracket(esQuesStyle& style, eBrackets pair, int right, const WCHAR* text)
{
    style.m_strTexts[BracketText(pair, right)] = text ? text : u"";
}

DWORD GetBracketRefresh(eBrackets pair)
{
    return pair == kChoiceBrackets ? 1 : 2;
}

int SetMark(esQuesStyle& style, int trueMark, WCHAR chosen)
{
    if (chosen < 32) return 0;
    WORD& mark = trueMark ? style.m_wRightMark : style.m_wWrongMark;
    // A space with trueMark set stores 'T', without it 'F'; a tab (9) has already been turned away
    // above.
    mark = chosen == 32 ? (WORD)(trueMark ? u'T' : u'F') : (WORD)chosen;
    return 1;
}

zwstr BuildLabelPreview(const esQuesStyle& style)
{
    zwstr text;
    // The length is tested before a label is added, so the text may run past 14. With "(" and ")"
    // around one-letter labels each adds four units: 4, 8, 12, then 16 ends the loop after four
    // labels.
    for (int i = 0; i < kLabelPreviewMost && text.GetLength() <= kLabelPreviewLength; i++)
    {
        text += style.m_strTexts[2];
        text += style.GetChoice(i);
        text += style.m_strTexts[3];
        text += u' ';
    }
    return text;
}

void FixDistanceWithoutDocument(esQuesStyle& style)
{
    // The value is in tenths, so 20 means 2.0. The refresh flags are dropped, as there is no
    // document to lay out.
    SetByte(style, kQuestionDistance, kFixedDistance);
}
} // namespace esExamPages
