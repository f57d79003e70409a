// The effect catalogue.
#include "app/slideshow/epeffectcatalog.h"

#include <afxctrls.h>

#include "base/zstring.h"
#include "document/core/eshelper.h"

namespace
{
struct Entry
{
    WORD id;
    WORD name0; // kind 0's name
    WORD name2; // kind 2's name
};

// An entry's place in its group is the low byte of its catalogue code, so inserting or moving a
// row changes the codes after it. 0x1003 and 0x1103 differ only in bits that tag_ANIMAT_EFFECT
// does not store: both read back as 0x1003.
const Entry kGroup0[] = {
    {0x2000, 3545, 3545}, {0x2001, 3546, 3546}, {0x0002, 3547, 3629}, {0x1003, 3548, 3640}, {0x2004, 3549, 3549},
    {0x1103, 3550, 3641}, {0x2005, 3551, 3551}, {0x2006, 3552, 3552}, {0x2007, 3553, 3553}, {0x2008, 3554, 3554},
    {0x2009, 3555, 3555}, {0x300A, 3556, 3642}, {0x000B, 3557, 3557}, {0x200C, 3558, 3558}, {0x200D, 3559, 3559},
    {0x200E, 3560, 3560}, {0x000F, 3561, 3561}, {0x2010, 3562, 3643}, {0x2011, 3563, 3563},
};
const Entry kGroup1[] = {
    {0x4002, 3564, 3564}, {0x5012, 3566, 3566}, {0x5013, 3568, 3568}, {0x5014, 3569, 3644}, {0x8031, 3626, 3626},
};
// 0x5017 and 0x501A swap their two names: each is called in kind 2 what the other is called in
// kind 0. 0x5014 is also in kGroup1 with the same names, so it does not matter which row Find
// meets first.
const Entry kGroup2[] = {
    {0x5015, 3580, 3580}, {0x1012, 3565, 3565}, {0x3016, 3581, 3645}, {0x5017, 3582, 3585},
    {0x1018, 3583, 3646}, {0x5019, 3584, 3647}, {0x1013, 3567, 3567}, {0x501A, 3585, 3582},
    {0x501B, 3586, 3648}, {0x001D, 3587, 3587}, {0x5014, 3569, 3644}, {0x101F, 3588, 3588},
};
const Entry kGroup3[] = {
    {0x1020, 3589, 3589}, {0x1021, 3600, 3600}, {0x5022, 3601, 3601}, {0x5023, 3602, 3602}, {0x1024, 3603, 3603},
    {0x5025, 3604, 3604}, {0x5026, 3605, 3605}, {0x1027, 3606, 3606}, {0x1028, 3607, 3607}, {0x5029, 3608, 3649},
    {0x502A, 3609, 3660}, {0x102B, 3620, 3620}, {0x502C, 3621, 3621}, {0x102D, 3622, 3622}, {0x102E, 3623, 3623},
    {0x502F, 3624, 3624}, {0x1030, 3625, 3625}, {0x1032, 3627, 3628},
};
// Kind 1 is named through name0, so the third column is not read here.
const Entry kEmphasis[] = {{0x1070, 3661, 3661}, {0x1071, 3662, 3662}};

struct Group
{
    const Entry* entries;
    int count;
};
// The counts are written by hand and must follow the arrays, as they bound every loop and index
// over them.
const Group kGroups[kEffectGroups] = {{kGroup0, 19}, {kGroup1, 5}, {kGroup2, 12}, {kGroup3, 18}};

// Lists 0 and 1, 2 and 3, and 11 and 12 are pairs: EffectOptionList answers the first for kind 0
// and the second for kind 2.
const WORD kList0[] = {3665, 3666, 3667, 3668};
const WORD kList1[] = {3683, 3684, 3685, 3686};
const WORD kList2[] = {3665, 3666, 3667, 3668, 3669, 3680, 3681, 3682};
const WORD kList3[] = {3683, 3684, 3685, 3686, 3687, 3688, 3689, 3700};
const WORD kList4[] = {3701, 3702, 3703, 3704};
const WORD kList5[] = {3705, 3706, 3707, 3708};
const WORD kList6[] = {3709, 3710};
const WORD kList7[] = {3711, 3720};
const WORD kList8[] = {3722, 3723, 3724, 3725, 3726};
const WORD kList9[] = {3727, 3728, 3729, 3740};
const WORD kList10[] = {3741, 3742};
const WORD kList11[] = {3666, 3667};
const WORD kList12[] = {3685, 3684};
const WORD kList13[] = {3789, 3800};

struct OptionList
{
    WORD caption;
    const WORD* entries;
    int count;
};
#define LIST(c, a) {c, a, (int)(sizeof a / sizeof a[0])}
// The position in this table is the list number that EffectOptionList answers, so new lists belong
// at the end.
const OptionList kLists[] = {
    LIST(3664, kList0), LIST(3664, kList1), LIST(3664, kList2),  LIST(3664, kList3),  LIST(3664, kList4),
    LIST(3664, kList5), LIST(3664, kList6), LIST(3664, kList7),  LIST(3721, kList8),  LIST(3664, kList9),
    LIST(3664, kList10), LIST(3664, kList11), LIST(3664, kList12), LIST(3664, kList13),
};
#undef LIST

// The one string the catalogue's texts are returned in.
zwstr& Shared()
{
    static zwstr text;
    return text;
}

// Copies the text into the shared string, so the pointer holds only until the next call that
// writes there.
const WCHAR* Loaded(WORD number)
{
    eString text(number);
    Shared() = text;
    return Shared().GetString();
}

// Kinds 0 and 2 share the four groups, while kind 1 has its own table. The whole id must match,
// bits 8-11 included.
const Entry* Find(int kind, int id)
{
    if (kind == 1)
    {
        for (const Entry& e : kEmphasis)
            if (e.id == id) return &e;
        return nullptr;
    }
    if (kind != 0 && kind != 2) return nullptr;
    for (const Group& g : kGroups)
        for (int i = 0; i < g.count; i++)
            if (g.entries[i].id == id) return &g.entries[i];
    return nullptr;
}
} // namespace

int EffectGroupCount(int kind, int group)
{
    if (group < 0 || group >= kEffectGroups) return 0;
    if (kind == 1) return group == 0 ? 2 : 0;
    return kind == 0 || kind == 2 ? kGroups[group].count : 0;
}

// Code 0x0203 in kind 0 is group 2, index 3, which gives 0x5017. A code of 0x400 or more falls
// outside the groups and gives 0.
WORD EffectIdOf(int kind, int code)
{
    if (code < 0) return 0;
    const int group = code >> 8, index = code & 0xFF;
    if (index >= EffectGroupCount(kind, group)) return 0;
    return kind == 1 ? kEmphasis[index].id : kGroups[group].entries[index].id;
}

int EffectOptionList(int kind, int id)
{
    const bool exit = kind == 2;
    // Only the low byte decides, so 0x5014 is case 20 and gets list 7. Numbers that kind 1 must
    // not share with the other kinds answer -1 for it.
    switch (id & 0xFF)
    {
    case 0:
    case 20:
    case 24:
    case 27: return 7;
    case 1: return 4;
    case 3: return kind == 1 ? -1 : exit ? 3 : 2;
    case 4:
    case 6:
    case 13:
    case 17: return 6;
    case 5: return 5;
    case 7: return 8;
    case 8: return 9;
    case 9: return 10;
    case 10: return kind == 1 ? -1 : exit ? 1 : 0;
    case 36: return kind == 1 ? -1 : exit ? 12 : 11;
    case 49: return 13;
    default: return -1;
    }
}

const WCHAR* EffectKindName(int kind)
{
    if (kind < 0 || kind > 2)
    {
        Shared() = zwstr();
        return Shared().GetString();
    }
    return Loaded((WORD)(3260 + kind));
}

WORD EffectNameString(int kind, int id)
{
    const Entry* e = Find(kind, id);
    return e ? (kind == 2 ? e->name2 : e->name0) : 0;
}

const WCHAR* EffectName(int kind, int id)
{
    const WORD number = EffectNameString(kind, id);
    // The test itself loads the name into the shared string, so on success it is already there to
    // return. Number 0 is not loaded.
    if (number && Loaded(number)[0]) return Shared().GetString();
    Shared() = zwstr(u"Unknown type");
    return Shared().GetString();
}

// A position outside the catalogue gives id 0, which no entry has, so the answer is "Unknown
// type".
const WCHAR* EffectNameAt(int kind, int code)
{
    return EffectName(kind, EffectIdOf(kind, code));
}

WORD EffectGroupHeading(int group)
{
    return (WORD)(3406 + group);
}

// Either pointer may be null when the caller does not want that part. The entries belong to the
// static table and must not be freed.
int EffectOptionStrings(int list, WORD* caption, const WORD** entries)
{
    if (list < 0 || list >= (int)(sizeof kLists / sizeof kLists[0])) return -1;
    if (caption) *caption = kLists[list].caption;
    if (entries) *entries = kLists[list].entries;
    return kLists[list].count;
}

const WCHAR* FillEffectOptions(int list, CComboBox* combo)
{
    // Done before the list is looked up, so an effect without options also clears what the
    // previous one left.
    if (combo && combo->GetSafeHwnd()) combo->ResetContent();
    WORD caption = 0;
    const WORD* entries = nullptr;
    const int count = EffectOptionStrings(list, &caption, &entries);
    if (count < 0)
    {
        Shared() = zwstr();
        return Shared().GetString();
    }
    if (combo && combo->GetSafeHwnd())
        for (int i = 0; i < count; i++) combo->AddString(Loaded(entries[i]));
    // The caption is loaded last because each entry above overwrote the shared string; loaded
    // earlier, it would be lost.
    return Loaded(caption);
}
