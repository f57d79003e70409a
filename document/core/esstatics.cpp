// The document library's static objects, in the order they must be built at load; they are
// destroyed in the reverse order at unload. Classes that have not landed yet take their place
// in this order as they come.
#include "document/core/esstatics.h"
#include "base/zgeometry.h"
#include "document/brushes/espeninfo.h"
#include "document/core/eslocker.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/segments/essegtext.h"

// Plain data, built before anything runs.
std::atomic<UINT> esNumber::m_nNumber{0};

esLockerManager esSafeLocker::m_manager;

zwstr esWebService::m_strServerUrl(u"http://127.0.0.1:8080/api/rest");
zwstr esWebService::m_strUserName;
zwstr esWebService::m_strPasswordDigest;

zRect esSetting::m_rcCharWnd(0, 0, 0, 0);
int esSetting::m_nWindowMode = 0;
esPenInfo esSetting::m_def_pen;
DWORD esSetting::m_dwDefArrow = 0;
DWORD esSetting::m_crDefRefline = 0x7F00FFFF;
WORD esSetting::m_wDefReflineStyle = 0;
// The slideshow's keys, as a new user finds them.
WORD esSetting::m_key_back = 2;
WORD esSetting::m_key_return = 3;
WORD esSetting::m_key_space = 1;
WORD esSetting::m_key_pgup = 2;
WORD esSetting::m_key_pgdn = 3;
WORD esSetting::m_key_left = 0;
WORD esSetting::m_key_up = 0;
WORD esSetting::m_key_right = 1;
WORD esSetting::m_key_down = 1;
DWORD esSetting::m_play_option = 0x00FE8013;
int esSetting::m_pen_width = 100;
int esSetting::m_pen_hardness = 50;
int esSetting::m_pen_joinup = 0;
int esSetting::m_hpen_width = 200;
DWORD esSetting::m_crLine = 0xFF000000;
int esSetting::m_line_width = 100;
int esSetting::m_bShadow = 1;
int esSetting::m_bCrystal = 1;
int esSetting::m_nBoder = 1;
int esSetting::m_nBehave = 1;
WORD esSetting::m_wBtnOpacity = 127;
WORD esSetting::m_wCommonBtns = 0x13;
DWORD esSetting::m_cr_btn[6] = {0x00AAA5A0, 0x0048B7E6, 0x00F03C8C, 0x0073C841, 0x00FF963C, 0x00646464};
WORD esSetting::m_wRipple = 0;
DWORD esSetting::m_crRipple = 0xFF00FF00;
DWORD esSetting::m_crCursor = 0xFFFFFF00;
DWORD esSetting::m_cr_pen[8] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFC000,
                                0xFFFFFF00, 0xFF92D050, 0xFF00B0F0, 0xFF7030A0};
DWORD esSetting::m_cr_ltr[8] = {0xFFFF0000, 0xFFFFC000, 0xFF92D050, 0xFF3CB371,
                                0xFF00B0F0, 0xFF0070C0, 0xFF7030A0, 0xFFFFFF00};
int esSetting::m_nCurClsStyle = 0;

esFont esSegText::m_def_font;
BYTE esSegText::m_btDefStyle = 0x58;
esFont esSegFormulaBox::m_def_font;

zSection esUndo::m_section;

UINT esNumber::GetNumber()
{
    return m_nNumber.fetch_add(1, std::memory_order_relaxed);
}
