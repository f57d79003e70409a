#include "document/core/essettings.h"
#include "document/core/esdtimg.h"
#include "document/core/eshelper.h"
#include "document/core/eptext.h"
#include "document/segments/essegtext.h"
#include "document/style/esfontlist.h"

esFontList* esSetting::m_pFontList = nullptr;
esImageObj* esSetting::m_pFillImage = nullptr;
tag_OPTIONS esSetting::m_Options = {0, 0, 0};
LOGFONTW esSetting::m_defFont = {};
UINT esSetting::m_nClipFormat_Html = 0;
UINT esSetting::YGK_Text = 0;
UINT esSetting::YGK_Grap = 0;
UINT esSetting::YGK_Symbols = 0;
UINT esSetting::YGK_Folder = 0;
UINT esSetting::YGK_ResItem = 0;
UINT esSetting::YGK_SnglExamData = 0;
UINT esSetting::YGK_MultExamData = 0;
UINT esSetting::YGK_ExamItem = 0;
UINT esSetting::YGK_DocItem = 0;
UINT esSetting::YGK_MathTypeZQ = 0;

namespace
{
const WCHAR kSong[] = u"宋体";
const WCHAR kTimes[] = u"Times New Roman";
// The colour code of black.
const DWORD kBlack = 0xFF01;
const DWORD kWhite = 0xFF02;

void SetDefaultFont(esFont& font, WORD main, WORD ref1, WORD ref2)
{
    font.m_nHeight = 1050;
    font.m_wFontID = main;
    font.m_wRefFont1 = ref1;
    font.m_wRefFont2 = ref2;
    font.m_dwFlags = 0;
    font.m_crColor = kBlack;
}
} // namespace

void esSetting::RegisterClipboardFormats()
{
    struct Format
    {
        UINT* member;
        const WCHAR* name;
    };
    const Format formats[] = {
        {&m_nClipFormat_Html, u"HTML Format"},
        {&YGK_Text, u"YRK Text"},
        {&YGK_Grap, u"YRK Graphics"},
        {&YGK_Symbols, u"YRK Symbols"},
        {&YGK_Folder, u"YRK Fload"},
        {&YGK_ResItem, u"Varnica Resource Item"},
        {&YGK_SnglExamData, u"Varnica Single Question Data"},
        {&YGK_MultExamData, u"Varnica Multiple Question Data"},
        {&YGK_ExamItem, u"Varnica Question Item"},
        {&YGK_DocItem, u"Varnica Document Item"},
        {&YGK_MathTypeZQ, u"MathType EF"},
    };
    for (const Format& f : formats)
        *f.member = RegisterClipboardFormatW(f.name);
}

int esSetting::Initialize()
{
    esFontList* list = new esFontList;
    m_pFontList = list;
    if (!list->Initialize())
    {
        delete list;
        m_pFontList = nullptr;
        return 0;
    }
    m_Options = {0x000014E1, 0x7C000F00, 300000};

    GetDefLogFont(&m_defFont, 1);
    m_defFont.lfHeight = -1050;
    lstrcpynW(m_defFont.lfFaceName, kSong, LF_FACESIZE);

    WORD times = list->GetFontID(kTimes, nullptr);
    WORD song = list->GetFontID(kSong, nullptr);
    SetDefaultFont(esSegText::m_def_font, times, song, times);
    SetDefaultFont(esSegFormulaBox::m_def_font, times, song, list->GetFontID(kTimes, nullptr));

    RegisterClipboardFormats();
    return 1;
}

void esSetting::Release()
{
    if (m_pFillImage)
    {
        delete m_pFillImage;
        m_pFillImage = nullptr;
    }
    if (m_pFontList)
    {
        delete m_pFontList;
        m_pFontList = nullptr;
    }
}

DWORD esSetting::ToEpColor(DWORD colour, DWORD version, WORD flags)
{
    if (version >= 0x0106070B) return colour;
    if (colour & 0xFF000000)
    {
        if (colour == 0xFF000000) return kBlack;
        if (colour == 0xFFFFFFFF) return kWhite;
        return colour;
    }
    DWORD reference = colour & 0xFFFF00FF;
    if (reference == 0x00010001 || reference == 0x00020002) return colour & 0xFF0F;
    WORD noColour = version >= 0x01060308 ? 0x0001 : 0x0010;
    if (flags & noColour) return 0;
    if (colour == 0) return kBlack;
    if (colour == 0x00FFFFFF) return kWhite;
    return colour | 0xFF000000;
}

int epGetNumberString(int style, zwstr& out)
{
    const WCHAR* alphabet = nullptr;
    switch (style)
    {
    case 4: alphabet = u"零一二三四五六七八九十百千万亿兆"; break;
    case 5: alphabet = u"零壹贰叁肆伍陆柒捌玖拾佰仟万亿兆"; break;
    case 8: alphabet = u"ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫ"; break;
    case 9: alphabet = u"ⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹ"; break;
    case 10: alphabet = u"甲乙丙丁戊己庚辛壬癸"; break;
    // The eleventh branch is 戌 (U+620C), not its look-alike 戍 (U+620D).
    case 11: alphabet = u"子丑寅卯辰巳午未申酉戌亥"; break;
    case 13: alphabet = u"⒈⒉⒊⒋⒌⒍⒎⒏⒐⒑⒒⒓⒔⒕⒖⒗⒘⒙⒚⒛"; break;
    case 14: alphabet = u"⑴⑵⑶⑷⑸⑹⑺⑻⑼⑽⑾⑿⒀⒁⒂⒃⒄⒅⒆⒇"; break;
    case 15: alphabet = u"①②③④⑤⑥⑦⑧⑨⑩"; break;
    case 16: alphabet = u"㈠㈡㈢㈣㈤㈥㈦㈧㈨㈩"; break;
    default: return 0;
    }
    out = alphabet;
    return 1;
}

int epGetPropLableString(UINT kind, zwstr& out)
{
    WORD number = 0;
    if (kind >= 1 && kind <= 30)
        number = (WORD)(2597 + kind);
    else if (kind == 31)
        number = 2630;
    else if (kind == 32)
        number = 2631;
    else if (kind == 33)
        number = 2633;
    else if (kind == 34)
        number = 2632;
    else
        return 0;
    const WCHAR* text = esHelper::LoadAppString(number);
    out = text ? text : u"";
    return 1;
}
