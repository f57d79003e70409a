/*
 * Translates between the packed words of a page's slide settings and the plain choices the two
 * dialogs edit. The Read functions unpack a record into a choice; the Build functions copy the
 * record and replace only the bits of their own dialog, so both can write wNext without disturbing
 * each other. Effect ids and speeds outside the lists fall back to a listed entry on reading, and
 * numbers are brought into range before they are packed.
 */
#include "app/slideshow/eppageswitch.h"

#include "ui/controls/xprofile.h"

namespace eppageswitch
{
namespace
{
constexpr WORD kDelayBits = 0x3C00;
constexpr int kDelayShift = 10;
constexpr WORD kFpsBits = 0x3F;
constexpr WORD kSwitchBits = 0x0300;
// Indexed by list entry, not sorted: entry 0 is the fallback speed.
constexpr int kSpeeds[4] = {25, 15, 30, 45};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
} // namespace

int EntryFromEffect(int id)
{
    if (id == kRandomEffect) return kRandomEntry;
    return (id >= 0 && id < kRandomEntry) ? id : 0;
}

int EffectFromEntry(int entry) { return (entry >= 0 && entry < kRandomEntry) ? entry : kRandomEffect; }

UINT EntryNameString(int entry)
{
    entry = Clamp(entry, 0, kTransitionEntries - 1);
    // Ten names to a block, blocks 20 apart: entry 23 gives 3420 + 2 * 20 + 3 = 3463.
    return 3420u + (UINT)(entry / 10) * 20u + (UINT)(entry % 10);
}

int SpeedEntryFromSteps(int steps)
{
    for (int i = 1; i < 4; ++i)
        if (kSpeeds[i] == steps) return i;
    return 0;
}

int StepsFromSpeedEntry(int entry) { return (entry >= 1 && entry <= 3) ? kSpeeds[entry] : kSpeeds[0]; }

UINT SpeedNameString(int entry) { return 3539u + (UINT)Clamp(entry, 0, 3); }

TransitionChoice ReadTransition(const tag_SLIDEINFO* info)
{
    TransitionChoice c;
    if (!info) return c;
    c.first = EntryFromEffect(info->wEffect & 0xFF);
    c.second = EntryFromEffect((int)(info->dwValue >> 16));
    c.speed = SpeedEntryFromSteps(info->wEffect >> 8);
    // A wNext of 0x1400 gives 5; zero bits mean no delay, and the choice keeps its initial one.
    int delay = (info->wNext & kDelayBits) >> kDelayShift;
    if (delay != 0)
    {
        c.delayOn = true;
        c.delay = delay;
    }
    return c;
}

tag_SLIDEINFO BuildTransition(const tag_SLIDEINFO* info, const TransitionChoice& choice)
{
    tag_SLIDEINFO out;
    if (info)
        out = *info;
    else
        out.SetAsDefault();
    int steps = StepsFromSpeedEntry(choice.speed);
    // Steps go in the high byte: speed entry 2 (30 steps) with effect 5 packs to 0x1E05.
    out.wEffect = (WORD)((steps << 8) | EffectFromEntry(choice.first));
    out.dwValue = (out.dwValue & 0xFFFFu) | ((DWORD)EffectFromEntry(choice.second) << 16);
    // Outside the edit's range a value would lose its high bits: keep it at the nearest end.
    int delay = choice.delayOn ? Clamp(choice.delay, kDelayMin, kDelayMax) : 0;
    out.wNext = (WORD)((out.wNext & ~kDelayBits) | (delay << kDelayShift));
    return out;
}

PagePlayChoice ReadPagePlay(const tag_SLIDEINFO& info, WORD skipCode, int effectiveFps)
{
    PagePlayChoice c;
    c.fps = effectiveFps;
    c.customFps = (info.wNext & kFpsBits) != 0;
    c.switchMode = info.GetNextMode();
    if (skipCode & kChosenPageBit)
    {
        c.next = kChosenPage;
        c.pageId = skipCode & 0x7FFF;
    }
    else
        c.next = skipCode;
    return c;
}

tag_SLIDEINFO BuildPagePlay(const tag_SLIDEINFO& info, const PagePlayChoice& choice)
{
    tag_SLIDEINFO out = info;
    int fps = choice.customFps ? Clamp(choice.fps, kFpsMin, kFpsMax) : 0;
    int mode = Clamp(choice.switchMode, 0, 2);
    // Mode 2 at 20 frames sets 0x0214; a rate of 0 stands for no custom rate.
    out.wNext = (WORD)((out.wNext & ~(kFpsBits | kSwitchBits)) | fps | (mode << 8));
    return out;
}

bool SkipCodeFor(const PagePlayChoice& choice, WORD* skipCode)
{
    if (choice.next != kChosenPage)
    {
        *skipCode = (WORD)choice.next;
        return true;
    }
    // Fails before anything is written, so the caller's skip code stays as it was.
    if (choice.pageId < 0) return false;
    *skipCode = (WORD)(kChosenPageBit | (choice.pageId & 0x7FFF));
    return true;
}

bool StoreDefaultSwitchMode(xProfile& profile, int switchMode)
{
    switchMode = Clamp(switchMode, 0, 2);
    if (switchMode == tag_SLIDEINFO::def_next_mode) return false;
    tag_SLIDEINFO::def_next_mode = switchMode;
    profile.WriteInt(u"Settings", u"SwitchMode", switchMode);
    return true;
}
} // namespace eppageswitch
