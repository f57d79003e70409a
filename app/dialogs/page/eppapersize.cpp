// The paper list.
#include "app/dialogs/page/eppapersize.h"

#include "base/zobject.h"

namespace
{
// One sheet with its label and code for each of the two lists. The order of the rows matters: the
// default is picked by its index, and a search that finds nothing answers with the last entry, so
// the custom-size row must stay last and a row put before A4 portrait moves the default.
struct PaperRow
{
    const WCHAR* chinese;
    const WCHAR* other; // null: the row exists in the Chinese list only
    // Tenths of a millimetre: 2100 is 210 mm.
    WORD width, height;
    WORD chineseCode, otherCode;
};

// The portrait A3, A4 and A5 rows carry different codes in the two lists; both name papers of
// the same size.
const PaperRow kPaperRows[] = {
    {u"A2 纵向 (420 x 594)", u"A2 (420 x 594)", 4200, 5940, 66, 66},
    {u"A3 纵向 (297 x 420)", u"A3 (297 x 420)", 2970, 4200, 8, 67},
    {u"A3 横向 (420 x 297)", u"A3 Rotated (420 x 297)", 4200, 2970, 76, 76},
    {u"A3 Extra (322 x 445)", u"A3 Extra (322 x 445)", 3220, 4450, 63, 63},
    {u"A4 纵向 (210 x 297)", u"A4 (210 x 297)", 2100, 2970, 9, 55},
    {u"A4 横向 (297 x 210)", u"A4 Rotated (297 x 210)", 2970, 2100, 77, 77},
    {u"A4 Plus (210 x 330)", u"A4 Plus (210 x 330)", 2100, 3300, 60, 60},
    {u"A5 纵向 (148 x 210)", u"A5 (148 x 210)", 1480, 2100, 11, 61},
    {u"A5 横向 (210 x 148)", u"A5 Rotated (210 x 148)", 2100, 1480, 78, 78},
    {u"A5 Extra (174 x 235)", u"A5 Extra (174 x 235)", 1740, 2350, 64, 64},
    {u"A6 纵向 (105 x 148)", u"A6 (105 x 148)", 1050, 1480, 70, 70},
    {u"B4 (JIS) (250 x 354)", u"B4 (JIS) (250 x 354)", 2500, 3540, 12, 12},
    {u"B4 (JIS) 横向(364 x 257)", u"B4 (JIS) Rotated (364 x 257)", 3640, 2570, 79, 79},
    {u"B5 (JIS) 纵向(182 x 257)", u"B5 (JIS) (182 x 257)", 1820, 2570, 13, 13},
    {u"B5 (JIS) 横向(257 x 182)", u"B5 (JIS) Rotated(257 x 182)", 2570, 1820, 80, 80},
    {u"B6 (JIS) 纵向(128 x 182)", u"B6 (JIS) (128 x 182)", 1280, 1820, 88, 88},
    {u"B6 (JIS) 横向(182 x 128)", u"B6 (JIS) Rotated (182 x 128)", 1820, 1280, 89, 89},
    {u"B4 (ISO) (250 x 353)", u"B4 (ISO) (250 x 353)", 2500, 3530, 42, 42},
    {u"B5 (ISO) Extra (201 x 276)", u"B5 (ISO) Extra (201 x 276)", 2010, 2760, 65, 65},
    {u"8开 纵向 (260 x 368)", u"PRC 8K (260 x 368)", 2600, 3680, 0, 0},
    {u"8开 横向 (368 x 260)", u"PRC 8K Rotated (368 x 260)", 3680, 2600, 0, 0},
    {u"16开 纵向 (184 x 260)", u"PRC 16K (184 x 260)", 1840, 2600, 0, 0},
    {u"16开 横向 (260 x 184)", u"PRC 16K Rotated (260 x 184)", 2600, 1840, 0, 0},
    {u"16K 纵向 (195 x 270)", nullptr, 1950, 2700, 0, 0},
    {u"16K 横向 (270 x 195)", nullptr, 2700, 1950, 0, 0},
    {u"32开 纵向 (130 x 184)", u"PRC 32K (130 x 184)", 1300, 1840, 0, 0},
    {u"32开 横向 (184 x 130)", u"PRC 32K Rotated (184 x 130)", 1840, 1300, 0, 0},
    {u"SuperA/SuperA/A4 (227 x 356)", u"SuperA/SuperA/A4 (227 x 356)", 2270, 3560, 57, 57},
    {u"SuperB/SuperB/A3 (305 x 487)", u"SuperB/SuperB/A3 (305 x 487)", 3050, 4870, 58, 58},
    {u"标准宽行打印纸", u"US Std Fanfold 14 7/8 x 11 in", 3778, 2794, 39, 39},
    {u"自定义大小", u"Custom size", 0, 0, 0, 0},
};
// Compared exactly, so every other language id gets the second list.
constexpr unsigned short kChineseLanguage = 2052;
// A4 portrait in both lists.
constexpr int kDefaultPaperEntry = 4;
} // namespace

// A failed AddString adds no code either, which keeps codes and entries in step. The positions
// agree only if the list does not sort and both start out empty.
void AddPaperSize(CComboBox* list, std::vector<WORD>* codes, const WCHAR* text, int width, int height, WORD code)
{
    if (!list) return;
    const int at = list->AddString(text);
    if (at < 0) return;
    list->SetItemData(at, PaperItemData(width, height));
    if (codes) codes->push_back(code);
}

// Appends without clearing, so a second call on the same list would double the entries. The two
// rows without a second label come after A4 portrait, so its index is 4 in both lists.
void FillPaperSizes(CComboBox* list, std::vector<WORD>* codes)
{
    if (!list) return;
    const bool chinese = zAppLange::GetLangeID() == kChineseLanguage;
    for (const PaperRow& row : kPaperRows)
    {
        if (chinese)
            AddPaperSize(list, codes, row.chinese, row.width, row.height, row.chineseCode);
        else if (row.other)
            AddPaperSize(list, codes, row.other, row.width, row.height, row.otherCode);
    }
    list->SetCurSel(kDefaultPaperEntry);
}

// Needs an exact match, orientation included: 2100 by 2970 packs to 0x08340B9A and finds entry 4,
// 2970 by 2100 finds the rotated sheet after it, and 2101 by 2970 falls through to the custom
// entry.
int FindPaperEntry(CComboBox* list, int width, int height)
{
    if (!list) return -1;
    const int count = list->GetCount();
    const DWORD wanted = PaperItemData(width, height);
    for (int i = 0; i < count; ++i)
        if ((DWORD)list->GetItemData(i) == wanted) return i;
    // For an empty list this gives -1, the same answer as for a null one.
    return count - 1;
}
