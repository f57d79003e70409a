// The settings the start reads from "profile.ini" into the document library's options, and what
// the exit writes back.
#include "app/shell/services/epsettings.h"
#include "app/shell/epapp.h"
#include "document/animation/esslideinfo.h"
#include "document/brushes/espeninfo.h"
#include "document/core/essettings.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegtext.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xprofile.h"

#include <cstdio>
#include <cstring>

int epOtherTab = 4;
int epAutoHideGrid = 1;

namespace epset
{
// Profiles older than this carry a first options word of another meaning: it is not read.
constexpr DWORD kOptions1Version = 0x01050306;
constexpr DWORD kCurrentVersion = 0x02000837;
constexpr int kOtherTabDefault = 4;
constexpr int kOtherTabLast = 5;
// "FontA" is the raw bytes of a LOGFONTW as the original platform lays it out.
constexpr UINT kLogFontBytes = 92;
static_assert(sizeof(LOGFONTW) == kLogFontBytes, "the stored logical font is 92 bytes");

// An integer key into a target of its own width: the low bits of the value read are kept. The
// default is the target's current value, or the given constant.
template <class T> void ReadInt(xProfile& profile, const WCHAR* section, const WCHAR* key, T& target)
{
    target = (T)profile.GetInt(section, key, (int)target);
}
template <class T> void ReadFixed(xProfile& profile, const WCHAR* section, const WCHAR* key, T& target, DWORD fixed)
{
    target = (T)profile.GetInt(section, key, (int)fixed);
}

// "name1" to "nameN" into an array of colours.
template <size_t N> void ReadNumbered(xProfile& profile, const char* pattern, DWORD (&targets)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, pattern, (int)i + 1);
        WCHAR key[32];
        size_t n = 0;
        for (; name[n] && n + 1 < 32; ++n) key[n] = (WCHAR)name[n];
        key[n] = 0;
        ReadInt(profile, u"Settings", key, targets[i]);
    }
}

// The logical font of the interface, as its bytes; a shorter block is someone else's and is
// left alone rather than read past.
void ReadLogFont(xProfile& profile)
{
    BYTE* block = nullptr;
    UINT size = 0;
    if (!profile.GetBinary(u"Setting", u"FontA", &block, &size)) return;
    if (block && size >= kLogFontBytes) std::memcpy(&esSetting::m_defFont, block, kLogFontBytes);
    delete[] block;
}

// The pen new lines start with: colour, width, then a style word made of the line style (bits
// 0-3) and the two caps (bits 8-11 and 12-15), each kept within its bits.
void ReadDefaultPen(xProfile& profile)
{
    esPenInfo& pen = esSetting::m_def_pen;
    pen.m_crColor = profile.GetInt(u"DefPen", u"Color", 0xFF01);
    pen.m_nWidth = (int)profile.GetInt(u"DefPen", u"Width", 80);
    const DWORD style = profile.GetInt(u"DefPen", u"Style", 0);
    const DWORD startCap = profile.GetInt(u"DefPen", u"StartCap", 0);
    const DWORD endCap = profile.GetInt(u"DefPen", u"EndCap", 0);
    pen.m_dwStyle = (style & 0xF) | ((startCap << 8) & 0xF00) | ((endCap << 12) & 0xF000);
    esSetting::m_dwDefArrow = profile.GetInt(u"DefPen", u"Arrow", 0x04000404);
}
} // namespace epset

int epApp::LoadAppSettings()
{
    xProfile profile;
    const DWORD version = profile.GetInt(u"Settings", u"Version", (int)epset::kCurrentVersion);
    tag_OPTIONS& options = esSetting::m_Options;
    if (version > epset::kOptions1Version) epset::ReadInt(profile, u"Options", u"Options1", options.Options1);
    epset::ReadInt(profile, u"Options", u"Options2", options.Options2);
    epset::ReadInt(profile, u"Options", u"BackupTimeOffset", options.BackupTimeOffset);
    esSnapManager::SetSnapOption(profile.GetInt(u"Options", u"SnapOption", (int)esSnapManager::GetSnapOption()));

    epset::ReadInt(profile, u"Settings", u"PlayOptions", esSetting::m_play_option);
    epset::ReadInt(profile, u"Settings", u"PenWidth", esSetting::m_pen_width);
    epset::ReadInt(profile, u"Settings", u"PenHardness", esSetting::m_pen_hardness);
    epset::ReadInt(profile, u"Settings", u"PenJoinup", esSetting::m_pen_joinup);
    epset::ReadInt(profile, u"Settings", u"HPenWidth", esSetting::m_hpen_width);
    epset::ReadInt(profile, u"Settings", u"LineColor", esSetting::m_crLine);
    epset::ReadInt(profile, u"Settings", u"LineWidth", esSetting::m_line_width);
    epset::ReadInt(profile, u"Settings", u"BtnShadow", esSetting::m_bShadow);
    epset::ReadInt(profile, u"Settings", u"BtnCrystal", esSetting::m_bCrystal);
    epset::ReadInt(profile, u"Settings", u"BtnBoder", esSetting::m_nBoder);
    epset::ReadInt(profile, u"Settings", u"BtnBehave", esSetting::m_nBehave);
    epset::ReadInt(profile, u"Settings", u"BtnOpacity", esSetting::m_wBtnOpacity);
    epset::ReadInt(profile, u"Settings", u"CommonBtns", esSetting::m_wCommonBtns);
    epset::ReadInt(profile, u"Settings", u"RippleEffect", esSetting::m_wRipple);
    epset::ReadInt(profile, u"Settings", u"CursorColor", esSetting::m_crCursor);
    epset::ReadInt(profile, u"Settings", u"RippleColor", esSetting::m_crRipple);

    // The show's keys: 0 previous step, 1 next step, 2 previous page, 3 next page.
    epset::ReadFixed(profile, u"Settings", u"play_key_space", esSetting::m_key_space, 1);
    epset::ReadFixed(profile, u"Settings", u"play_key_back", esSetting::m_key_back, 2);
    epset::ReadFixed(profile, u"Settings", u"play_key_return", esSetting::m_key_return, 3);
    epset::ReadFixed(profile, u"Settings", u"play_key_left", esSetting::m_key_left, 0);
    epset::ReadFixed(profile, u"Settings", u"play_key_right", esSetting::m_key_right, 1);
    epset::ReadFixed(profile, u"Settings", u"play_key_up", esSetting::m_key_up, 0);
    epset::ReadFixed(profile, u"Settings", u"play_key_down", esSetting::m_key_down, 1);
    epset::ReadFixed(profile, u"Settings", u"play_key_pgdn", esSetting::m_key_pgdn, 3);
    epset::ReadFixed(profile, u"Settings", u"play_key_pgup", esSetting::m_key_pgup, 2);
    epset::ReadInt(profile, u"Settings", u"RippleEffect", esSetting::m_wRipple);
    epset::ReadNumbered(profile, "cr_btn%d", esSetting::m_cr_btn);
    epset::ReadNumbered(profile, "cr_pen%d", esSetting::m_cr_pen);
    epset::ReadNumbered(profile, "cr_ltr%d", esSetting::m_cr_ltr);
    epset::ReadFixed(profile, u"Settings", u"RLineStyle", esSetting::m_wDefReflineStyle, 0);
    epset::ReadFixed(profile, u"Settings", u"RLineColor", esSetting::m_crDefRefline, 0x7F00FFFF);

    epset::ReadLogFont(profile);
    epset::ReadDefaultPen(profile);

    epset::ReadInt(profile, u"Settings", u"EditOptionsEx", esFontSheet::g_dwEditOption);
    epset::ReadInt(profile, u"Settings", u"MathTypeColor", esFontSheet::g_crMathType);
    epset::ReadInt(profile, u"Settings", u"CustTypeColor1", esFontSheet::g_crCustType1);
    epset::ReadInt(profile, u"Settings", u"CustTypeColor2", esFontSheet::g_crCustType2);
    esStyleSheet::InitGlobalSheet();

    ReadDefaultFont(profile, &esSegText::m_def_font, u"TBDef_");
    epset::ReadFixed(profile, u"Settings", u"TBDef_Style", esSegText::m_btDefStyle, 88);
    ReadDefaultFont(profile, &esSegFormulaBox::m_def_font, u"FBDef_");
    epset::ReadFixed(profile, u"Settings", u"FBDef_Style", esSegFormulaBox::m_wDefStyle, 256);

    epOtherTab = (int)(WORD)profile.GetInt(u"Settings", u"OtherTab", epset::kOtherTabDefault);
    if (epOtherTab > epset::kOtherTabLast) epOtherTab = epset::kOtherTabDefault;
    epset::ReadFixed(profile, u"Settings", u"AutoHideGrid", epAutoHideGrid, 1);
    epset::ReadFixed(profile, u"Settings", u"DefGridStyle", esRefLine::m_def_grid_state, 1);
    epset::ReadFixed(profile, u"Settings", u"StyleShield", esFontSheet::g_dwStyleShield, 0x80038054);
    epset::ReadFixed(profile, u"Settings", u"SwitchMode", tag_SLIDEINFO::def_next_mode, 0);
    return 1;
}

void epApp::SaveAppSettingsOnExit()
{
    if (esSetting::m_pFontList) esSetting::m_pFontList->SaveRecentList();
    xProfile().WriteInt(u"Settings", u"OtherTab", epOtherTab);
}

void epApp::SaveOptionsOnExit()
{
    xProfile profile;
    profile.WriteInt(u"Options", u"SnapOption", (int)esSnapManager::GetSnapOption());
    // The options dialog changes the words in memory only: a start that loaded them keeps them.
    const tag_OPTIONS& options = esSetting::m_Options;
    profile.WriteInt(u"Options", u"Options1", (int)options.Options1);
    profile.WriteInt(u"Options", u"Options2", (int)options.Options2);
    profile.WriteInt(u"Options", u"BackupTimeOffset", (int)options.BackupTimeOffset);
}
