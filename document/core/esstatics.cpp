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

esFont esSegText::m_def_font;
BYTE esSegText::m_btDefStyle = 0x58;
esFont esSegFormulaBox::m_def_font;

zSection esUndo::m_section;

UINT esNumber::GetNumber()
{
    return m_nNumber.fetch_add(1, std::memory_order_relaxed);
}
