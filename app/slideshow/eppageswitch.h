#pragma once
// What the page-transition and page-play dialogs read from a page's slide settings and write
// back: list entries for the stored effect ids and speeds, the delay and frame-rate bits, the
// page's skip code and the default switch mode. Pure values, so the dialogs and their tests
// share one reading.
#include <windows.h>

#include "document/animation/esslideinfo.h"

class xProfile;

namespace eppageswitch
{
// Transition list: entry i is effect i for 0-57; the last entry stands for a random effect.
constexpr int kTransitionEntries = 59;
constexpr int kRandomEntry = 58;
constexpr int kRandomEffect = 255;
// The delay is kept in four bits of word 1, so the edit offers only what can be stored.
constexpr int kDelayMin = 1;
constexpr int kDelayMax = 15;
constexpr int kFpsMin = 1;
constexpr int kFpsMax = 30;
// Next-page choices 0-3 are skip codes themselves; 4 is a chosen page.
constexpr int kChosenPage = 4;
constexpr WORD kChosenPageBit = 0x8000;
// Shown when "Specified page" has no page picked.
constexpr UINT kNoPageMessage = 3288;

// 255 selects the random entry; any other id past 57 selects entry 0 (no transition).
int EntryFromEffect(int id);
// Entries past 57 store 255.
int EffectFromEntry(int entry);
// The language string naming a transition entry (3420-3429, 3440-3449, ... 3520-3528).
UINT EntryNameString(int entry);
// Speeds 15, 30 and 45 are entries 1-3; any other stored speed reads as entry 0 (25 steps).
int SpeedEntryFromSteps(int steps);
int StepsFromSpeedEntry(int entry);
UINT SpeedNameString(int entry);

struct TransitionChoice
{
    int first = 0;  // entry
    int second = 0; // entry
    int speed = 0;  // entry
    int delay = 1;  // seconds, when delayOn
    bool delayOn = false;
};
// The dialog's opening choices; null settings keep the initial ones.
TransitionChoice ReadTransition(const tag_SLIDEINFO* info);
// From a copy of info (the defaults when null): effects, speed and delay set, every other bit kept.
tag_SLIDEINFO BuildTransition(const tag_SLIDEINFO* info, const TransitionChoice& choice);

struct PagePlayChoice
{
    bool customFps = false;
    int fps = 25;
    int next = 0;       // 0-4
    int switchMode = 2; // 0-2
    int pageId = -1;    // for next == kChosenPage; -1 none picked
};
PagePlayChoice ReadPagePlay(const tag_SLIDEINFO& info, WORD skipCode, int effectiveFps);
// Switch mode and frame-rate bits set; everything else kept.
tag_SLIDEINFO BuildPagePlay(const tag_SLIDEINFO& info, const PagePlayChoice& choice);
// False when a chosen page is asked for without one (the dialog shows kNoPageMessage).
bool SkipCodeFor(const PagePlayChoice& choice, WORD* skipCode);
// "Set as default": the switch mode (0-2) new pages start with, stored when it changes.
// Returns whether it was written.
bool StoreDefaultSwitchMode(xProfile& profile, int switchMode);
} // namespace eppageswitch
