#pragma once
// The catalogue of the effects a user can pick for animated objects: which effect ids exist, in
// which kind and group they are listed, the text that names each and the option list
// (direction and the like) each offers; and the two stored words that describe an effect.
//
// The texts come from the language string tables and are returned in one shared string that
// the next call of any of these functions overwrites. User-interface thread only.
#include <windows.h>

class CComboBox;

// An effect as the animation model stores it, in two 16-bit words.
struct tag_ANIMAT_EFFECT
{
    WORD w[2] = {0, 0};

    // Bits 0-1 of word 0: 0, 1 or 2 (2 leaves the object hidden when it ends).
    int GetKind() const { return w[0] & 3; }
    int IsSmoothStart() const { return (w[0] >> 2) & 1; }
    int IsSmoothEnd() const { return (w[0] >> 3) & 1; }
    int GetOption() const { return (w[0] >> 4) & 0xF; }
    // Word 1 bits 0-3 are the id's bits 12-15, word 0 bits 8-15 its bits 0-7; bits 8-11 of an id
    // are not stored.
    WORD GetId() const { return (WORD)(((w[1] & 0xF) << 12) | (w[0] >> 8)); }
    int GetRepeat() const { return (w[1] >> 4) & 0xFF; }
    int GetAfterPlay() const { return (w[1] >> 12) & 3; }
    int IsGradient() const { return (w[1] >> 14) & 1; }
    DWORD ToDword() const { return (DWORD)w[0] | ((DWORD)w[1] << 16); }
    static tag_ANIMAT_EFFECT FromDword(DWORD d)
    {
        tag_ANIMAT_EFFECT t;
        t.w[0] = LOWORD(d);
        t.w[1] = HIWORD(d);
        return t;
    }
};

// The number of groups of the list and the entries of kind's group (0 outside the catalogue).
constexpr int kEffectGroups = 4;
int EffectGroupCount(int kind, int group);
// The id at a catalogue position (code = group × 256 + index), 0 outside the catalogue.
WORD EffectIdOf(int kind, int code);
// The option list of an effect of a kind, -1 for none.
int EffectOptionList(int kind, int id);
// The name of kind 0, 1 or 2; empty for any other.
const WCHAR* EffectKindName(int kind);
// The name of an effect; "Unknown type" when the catalogue has none for it.
const WCHAR* EffectName(int kind, int id);
// The string number of that name, 0 when the catalogue has none.
WORD EffectNameString(int kind, int id);
const WCHAR* EffectNameAt(int kind, int code);
// The string number of the group heading.
WORD EffectGroupHeading(int group);
// Empties the box, adds the list's entries in order and answers the list's caption; for no list
// the caption is empty and the box stays empty.
const WCHAR* FillEffectOptions(int list, CComboBox* combo);
// The string numbers of a list's caption and entries (count answered, -1 for no list).
int EffectOptionStrings(int list, WORD* caption, const WORD** entries);
