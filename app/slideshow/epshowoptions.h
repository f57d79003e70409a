#pragma once
// The player's settings the show options dialog edits, as one value: read from the program's
// settings, changed by the dialog's tabs, and only when every tab has validated given back to
// the settings and written to the settings file, so that a failure changes nothing.
#include <windows.h>

#include <utility>
#include <vector>

#include "base/zstring.h"

class xProfile;

namespace epshowoptions
{
// Key settings in the order the key lists and their names are kept: space, backspace, enter,
// left, right, up, down, page down, page up.
constexpr int kKeys = 9;
extern const WCHAR* const kKeyNames[kKeys];

struct Values
{
    DWORD playOption = 0;
    int penWidth = 0, penHardness = 0, penJoinup = 0, hpenWidth = 0;
    DWORD crLine = 0;
    int lineWidth = 0;
    int shadow = 0, crystal = 0, border = 0, behave = 0;
    WORD opacity = 0, commonBtns = 0, ripple = 0;
    DWORD crCursor = 0, crRipple = 0;
    DWORD crBtn[6] = {};
    DWORD crPen[8] = {};
    DWORD crLtr[8] = {};
    WORD keys[kKeys] = {};

    static Values FromSettings();
    void ToSettings() const;
    // The nine keys, then the other settings in their fixed order ("PlayOptions" ...
    // "cr_pen8", "cr_ltr8"): 47 names in the section "Settings".
    void Write(xProfile& profile) const;
};

// The transparency edit (0-100) shows the opacity (0-255) turned round, each to the nearest.
int TransparencyFromOpacity(int opacity);
WORD OpacityFromTransparency(int transparency);
// ">": the default colour (entry 8) takes preset 1, each preset k takes k + 1, preset 7 the old
// default; eight turns give the row back.
void RotateColours(DWORD row[8]);

// The resolution list: "W x H" of each display mode at least 800 x 600, once per size, with item
// data W << 16 | H; then the current resolution (data 0) under the given text.
std::vector<std::pair<zwstr, DWORD>> ResolutionEntries(const WCHAR* currentText);
// The entry whose data is the document's size, else the last.
int ResolutionEntryFor(const std::vector<std::pair<zwstr, DWORD>>& entries, WORD width, WORD height);
} // namespace epshowoptions
