#pragma once
// The processing context of the mark-up reader's output pass: the sheets written into, the
// context flags (the TXF_ bits) and the font maker; and txEnv, a guard that changes the flags
// and the sheet's font mode for one construct and puts both back.
#include <windows.h>
#include "base/znocopy.h"

class esFontSheet;
class esStyleSheet;
class txFontMaker;

class txContext
{
public:
    txContext(esStyleSheet* sheet, txFontMaker* maker);
    txContext(esFontSheet* sheet, txFontMaker* maker);
    txContext(const txContext& other) = default;
    txContext& operator=(const txContext& other) = default;
    virtual ~txContext() = default;

    esStyleSheet* GetStyleSheet() const { return m_pStyleSheet; }
    esFontSheet* GetFontSheet() const { return m_pFontSheet; }
    txFontMaker* GeFontMaker() const { return m_pFontMaker; }
    DWORD flags() const { return m_dwFlags; }
    DWORD GetFlags(DWORD mask) const { return m_dwFlags & mask; }
    // The alignment pairs and the mathematics style pair are each one choice: setting one side
    // clears the other first. Answers the flags before.
    DWORD AddFlags(DWORD bits);
    DWORD RemoveFlags(DWORD bits);
    void ResetFlags(DWORD value) { m_dwFlags = value; }
    int IsMathMode() const { return (m_dwFlags & 0xF000) ? 1 : 0; }

private:
    esStyleSheet* m_pStyleSheet;
    esFontSheet* m_pFontSheet;
    DWORD m_dwFlags = 0;
    txFontMaker* m_pFontMaker;
};

class txEnv
{
public:
    txEnv(txContext* context, DWORD add, DWORD remove);
    Z_NO_COPY(txEnv);
    ~txEnv();

private:
    DWORD m_dwFlags;
    WORD m_wFontMode = 0;
    txContext* m_pContext;
};
