// The settings the start reads from "profile.ini" into the document library's options, and
// what the exit writes back.
#include "app/shell/epapp.h"
#include "document/brushes/espeninfo.h"
#include "document/core/essettings.h"
#include "document/doc/esdocpage.h"
#include "document/geometry/essnapmanager.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xprofile.h"

#include <algorithm>
#include <cstring>

int epOtherTab = 4;
int epAutoHideGrid = 1;

namespace
{
// Profiles older than this carry a first options word of another meaning: it is not read.
constexpr DWORD kOptions1Version = 0x01050306;
constexpr DWORD kCurrentVersion = 0x02000837;
constexpr int kOtherTabDefault = 4;
constexpr int kOtherTabLast = 5;

// The options words and the backup interval kept in section "Options".
struct OptionKey
{
    const WCHAR* key;
    DWORD tag_OPTIONS::*field;
};
const OptionKey kOptionKeys[] = {
    {u"Options1", &tag_OPTIONS::Options1},
    {u"Options2", &tag_OPTIONS::Options2},
    {u"BackupTimeOffset", &tag_OPTIONS::BackupTimeOffset},
};

// The library's colours of typed text and its editing options, with their own values as
// defaults.
struct StyleKey
{
    const WCHAR* key;
    DWORD* target;
};
const StyleKey kStyleKeys[] = {
    {u"EditOptionsEx", &esFontSheet::g_dwEditOption},
    {u"MathTypeColor", &esFontSheet::g_crMathType},
    {u"CustTypeColor1", &esFontSheet::g_crCustType1},
    {u"CustTypeColor2", &esFontSheet::g_crCustType2},
};

// The slideshow's keys: what each key does in a show (0 previous step, 1 next step, 2 previous
// page, 3 next page), with the library's initial values as defaults.
struct PlayKey
{
    const WCHAR* key;
    WORD* target;
};
const PlayKey kPlayKeys[] = {
    {u"play_key_space", &esSetting::m_key_space}, {u"play_key_back", &esSetting::m_key_back},
    {u"play_key_return", &esSetting::m_key_return}, {u"play_key_left", &esSetting::m_key_left},
    {u"play_key_right", &esSetting::m_key_right}, {u"play_key_up", &esSetting::m_key_up},
    {u"play_key_down", &esSetting::m_key_down}, {u"play_key_pgdn", &esSetting::m_key_pgdn},
    {u"play_key_pgup", &esSetting::m_key_pgup},
};
} // namespace

int epApp::LoadAppSettings()
{
    xProfile profile;
    const DWORD version = profile.GetInt(u"Settings", u"Version", (int)kCurrentVersion);
    tag_OPTIONS& options = esSetting::m_Options;
    for (const OptionKey& k : kOptionKeys)
    {
        if (k.field == &tag_OPTIONS::Options1 && version <= kOptions1Version) continue;
        options.*k.field = profile.GetInt(u"Options", k.key, (int)(options.*k.field));
    }
    esSnapManager::SetSnapOption(profile.GetInt(u"Options", u"SnapOption", (int)esSnapManager::GetSnapOption()));

    // The default font, as raw bytes of the logical font (section "Setting", without the s).
    BYTE* font = nullptr;
    UINT size = 0;
    if (profile.GetBinary(u"Setting", u"FontA", &font, &size))
        std::memcpy(&esSetting::m_defFont, font, std::min<size_t>(size, sizeof esSetting::m_defFont));
    delete[] font;

    esSetting::m_def_pen.m_crColor = profile.GetInt(u"DefPen", u"Color", 0xFF01);
    esSetting::m_def_pen.m_nWidth = (int)profile.GetInt(u"DefPen", u"Width", 80);

    for (const StyleKey& k : kStyleKeys)
        *k.target = profile.GetInt(u"Settings", k.key, (int)*k.target);
    esStyleSheet::InitGlobalSheet();

    epOtherTab = (int)(WORD)profile.GetInt(u"Settings", u"OtherTab", kOtherTabDefault);
    if (epOtherTab > kOtherTabLast) epOtherTab = kOtherTabDefault;
    epAutoHideGrid = (int)profile.GetInt(u"Settings", u"AutoHideGrid", 1);
    esFontSheet::g_dwStyleShield = profile.GetInt(u"Settings", u"StyleShield", (int)0x80038054);
    tag_SLIDEINFO::def_next_mode = (int)profile.GetInt(u"Settings", u"SwitchMode", 0);
    for (const PlayKey& k : kPlayKeys)
        *k.target = (WORD)profile.GetInt(u"Settings", k.key, (int)*k.target);
    esSetting::m_play_option = profile.GetInt(u"Settings", u"PlayOptions", (int)esSetting::m_play_option);
    return 1;
}

void epApp::SaveAppSettingsOnExit()
{
    if (esSetting::m_pFontList) esSetting::m_pFontList->SaveRecentList();
    xProfile profile;
    profile.WriteInt(u"Settings", u"OtherTab", epOtherTab);
    // The options words go with them, so that a start that loaded them keeps them.
    for (const OptionKey& k : kOptionKeys)
        profile.WriteInt(u"Options", k.key, (int)(esSetting::m_Options.*k.field));
    profile.WriteInt(u"Options", u"SnapOption", (int)esSnapManager::GetSnapOption());
}
