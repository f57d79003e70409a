/*
 * Carries the show settings between three places: the static members of esSetting, a Values copy
 * that can be edited freely, and the "Settings" section of a profile. FromSettings fills the copy,
 * ToSettings puts it back in memory, and Write stores the copy itself without reading esSetting,
 * so neither of the last two does the other's work. The remaining functions are free of that
 * state: they convert opacity, rotate a colour row, and build and search the resolution list.
 */
#include "app/slideshow/epshowoptions.h"

#include <cstdio>

#include "base/zsystem.h"
#include "document/core/essettings.h"
#include "ui/controls/xprofile.h"

namespace epshowoptions
{
// Index k here, in kShowKeyMembers and in Values::keys must mean the same key; for example, 7 is
// page down in all three. Reordering one table alone would store a key under another's name.
const WCHAR* const kKeyNames[kKeys] = {u"play_key_space", u"play_key_back",  u"play_key_return",
                                       u"play_key_left",  u"play_key_right", u"play_key_up",
                                       u"play_key_down",  u"play_key_pgdn",  u"play_key_pgup"};

namespace
{
WORD* const kShowKeyMembers[kKeys] = {&esSetting::m_key_space, &esSetting::m_key_back,  &esSetting::m_key_return,
                                  &esSetting::m_key_left,  &esSetting::m_key_right, &esSetting::m_key_up,
                                  &esSetting::m_key_down,  &esSetting::m_key_pgdn,  &esSetting::m_key_pgup};

// Element types may differ between the two rows, hence the cast; n must not exceed the length of
// either array.
template <class A, class B> void CopyShowRow(A* to, const B* from, int n)
{
    for (int i = 0; i < n; ++i) to[i] = (A)from[i];
}

// The pattern must take exactly one int. Widening char by char is enough because the patterns are
// plain ASCII, and a name over 31 characters would be cut.
zwstr ShowNumberedName(const char* pattern, int n)
{
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    zwstr out;
    for (const char* c = name; *c; ++c) out += (WCHAR)*c;
    return out;
}
} // namespace

// A field left out here stays 0, and ToSettings would then overwrite the setting with that 0, so a
// new field has to be added to both.
Values Values::FromSettings()
{
    Values v;
    v.playOption = esSetting::m_play_option;
    v.penWidth = esSetting::m_pen_width;
    v.penHardness = esSetting::m_pen_hardness;
    v.penJoinup = esSetting::m_pen_joinup;
    v.hpenWidth = esSetting::m_hpen_width;
    v.crLine = esSetting::m_crLine;
    v.lineWidth = esSetting::m_line_width;
    v.shadow = esSetting::m_bShadow;
    v.crystal = esSetting::m_bCrystal;
    v.border = esSetting::m_nBoder;
    v.behave = esSetting::m_nBehave;
    v.opacity = esSetting::m_wBtnOpacity;
    v.commonBtns = esSetting::m_wCommonBtns;
    v.ripple = esSetting::m_wRipple;
    v.crCursor = esSetting::m_crCursor;
    v.crRipple = esSetting::m_crRipple;
    CopyShowRow(v.crBtn, esSetting::m_cr_btn, 6);
    CopyShowRow(v.crPen, esSetting::m_cr_pen, 8);
    CopyShowRow(v.crLtr, esSetting::m_cr_ltr, 8);
    for (int k = 0; k < kKeys; ++k) v.keys[k] = *kShowKeyMembers[k];
    return v;
}

void Values::ToSettings() const
{
    esSetting::m_play_option = playOption;
    esSetting::m_pen_width = penWidth;
    esSetting::m_pen_hardness = penHardness;
    esSetting::m_pen_joinup = penJoinup;
    esSetting::m_hpen_width = hpenWidth;
    esSetting::m_crLine = crLine;
    esSetting::m_line_width = lineWidth;
    esSetting::m_bShadow = shadow;
    esSetting::m_bCrystal = crystal;
    esSetting::m_nBoder = border;
    esSetting::m_nBehave = behave;
    esSetting::m_wBtnOpacity = opacity;
    esSetting::m_wCommonBtns = commonBtns;
    esSetting::m_wRipple = ripple;
    esSetting::m_crCursor = crCursor;
    esSetting::m_crRipple = crRipple;
    CopyShowRow(esSetting::m_cr_btn, crBtn, 6);
    CopyShowRow(esSetting::m_cr_pen, crPen, 8);
    CopyShowRow(esSetting::m_cr_ltr, crLtr, 8);
    for (int k = 0; k < kKeys; ++k) *kShowKeyMembers[k] = keys[k];
}

void Values::Write(xProfile& profile) const
{
    const WCHAR* s = u"Settings";
    for (int k = 0; k < kKeys; ++k) profile.WriteInt(s, kKeyNames[k], keys[k]);
    const std::pair<const WCHAR*, int> fixed[] = {
        {u"PlayOptions", (int)playOption}, {u"PenWidth", penWidth},     {u"PenHardness", penHardness},
        {u"PenJoinup", penJoinup},         {u"HPenWidth", hpenWidth},   {u"LineColor", (int)crLine},
        {u"LineWidth", lineWidth},         {u"BtnShadow", shadow},      {u"BtnCrystal", crystal},
        {u"BtnBoder", border},             {u"BtnBehave", behave},      {u"BtnOpacity", opacity},
        {u"CommonBtns", commonBtns},       {u"RippleEffect", ripple},   {u"CursorColor", (int)crCursor},
        {u"RippleColor", (int)crRipple}};
    for (const auto& f : fixed) profile.WriteInt(s, f.first, f.second);
    for (int n = 1; n <= 6; ++n) profile.WriteInt(s, ShowNumberedName("cr_btn%d", n), (int)crBtn[n - 1]);
    for (int n = 1; n <= 8; ++n)
    {
        profile.WriteInt(s, ShowNumberedName("cr_pen%d", n), (int)crPen[n - 1]);
        profile.WriteInt(s, ShowNumberedName("cr_ltr%d", n), (int)crLtr[n - 1]);
    }
}

// 255 gives 0 and 0 gives 100. The percent scale is coarser, so a round trip can shift the value:
// 254 becomes 0, which comes back as 255.
int TransparencyFromOpacity(int opacity) { return (int)zFtoL((255.0 - opacity) * 100.0 / 255.0); }

// The argument must be within 0 to 100, since above 100 the result is negative and wraps in the
// WORD.
WORD OpacityFromTransparency(int transparency) { return (WORD)zFtoL((100.0 - transparency) * 255.0 / 100.0); }

void RotateColours(DWORD row[8])
{
    // Saved first because the next line overwrites it; row[0] in turn must be read before the loop
    // replaces it. A B C D E F G H becomes B C D E F G H A.
    const DWORD oldDefault = row[7];
    row[7] = row[0];
    for (int k = 0; k < 6; ++k) row[k] = row[k + 1];
    row[6] = oldDefault;
}

std::vector<std::pair<zwstr, DWORD>> ResolutionEntries(const WCHAR* currentText)
{
    std::vector<std::pair<zwstr, DWORD>> entries;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    // Enumeration starts at 0 and ends at the first index the system refuses.
    for (DWORD n = 0; ::EnumDisplaySettingsW(nullptr, n, &mode); ++n)
    {
        if (mode.dmPelsWidth < 800 || mode.dmPelsHeight < 600) continue;
        zwstr text;
        text.Format(u"%d x %d", (int)mode.dmPelsWidth, (int)mode.dmPelsHeight);
        bool known = false;
        // The system lists a size again for each refresh rate or colour depth, so sizes are
        // compared by their text.
        for (const auto& e : entries) known = known || e.first == text.GetString();
        if (!known) entries.push_back({text, mode.dmPelsWidth << 16 | (mode.dmPelsHeight & 0xFFFF)});
    }
    // Added last, which ResolutionEntryFor relies on for its fallback.
    entries.push_back({zwstr(currentText && *currentText ? currentText : u"Current resoluts"), 0});
    return entries;
}

int ResolutionEntryFor(const std::vector<std::pair<zwstr, DWORD>>& entries, WORD width, WORD height)
{
    // Packed as in ResolutionEntries: 1920 x 1080 gives 0x07800438. Widening before the shift
    // keeps a large width out of the sign bit of an int.
    const DWORD want = (DWORD)width << 16 | height;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].second == want) return (int)i;
    // An empty list gives -1.
    return (int)entries.size() - 1;
}
} // namespace epshowoptions
