#pragma once
// A visual effect of the catalogue inside a film: one word of mode, direction, effect id,
// repeat count and options. The effect id (property 0x8306) is the group nibble (bits 16-19)
// shifted to the top of a WORD or-ed with the number byte (bits 8-15); bit 31 marks number 15.
#include <windows.h>
#include "document/animation/anshow.h"

class anEffect : public anShow
{
public:
    anEffect() { m_wType = 1; }

    ZOBJECT_IDENTITY_DECL(anEffect);

    // Group 0x8300.
    void LoadProp(esPropManager* bag, DWORD flags) override;
    void SaveProp(esPropManager* bag, DWORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // 0x8301: the 4-byte word, swapped.
    void* Undata(WORD& code, void* data, int& size) override;
    // Files up to 1.6.6.10 keep no effect id: it becomes 0x1003 without smooth start and end.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    using anObject::IsEqual;
    int IsEqual(esObject* other) const override;
    anShow* Clone() const override;

    // The 16-bit effect id of the word.
    static WORD EffectID(DWORD word) { return (WORD)((((word >> 16) & 0xF) << 12) | ((word >> 8) & 0xFF)); }

    DWORD m_dwEffect = 0;
};
