/*
 * Keeps the flag word of the output pass and changes it for the length of one construct. A txEnv
 * saves flags and font mode when made and puts them back when destroyed, so guards on one context
 * must end in reverse order, as nested local variables do.
 */
#include "document/import/tex/txcontext.h"
#include "document/import/tex/txcmdinfo.h"
#include "document/style/esstylesheet.h"

txContext::txContext(esStyleSheet* sheet, txFontMaker* maker)
    : m_pStyleSheet(sheet), m_pFontSheet(sheet), m_pFontMaker(maker)
{
}

txContext::txContext(esFontSheet* sheet, txFontMaker* maker)
    : m_pStyleSheet(nullptr), m_pFontSheet(sheet), m_pFontMaker(maker)
{
}

DWORD txContext::AddFlags(DWORD bits)
{
    const DWORD was = m_dwFlags;
    // With 0x10 set, adding 0x20 leaves only 0x20; bits outside the pair stay.
    if (bits & 0x30) m_dwFlags &= ~(DWORD)0x30;
    if (bits & 0x30000) m_dwFlags &= ~(DWORD)0x30000;
    m_dwFlags |= bits;
    return was;
}

DWORD txContext::RemoveFlags(DWORD bits)
{
    const DWORD was = m_dwFlags;
    m_dwFlags &= ~bits;
    return was;
}

txEnv::txEnv(txContext* context, DWORD add, DWORD remove) : m_dwFlags(context->flags()), m_pContext(context)
{
    if (add) context->AddFlags(add);
    if (remove) context->RemoveFlags(remove);
    // Asked after both flag changes, so the font mode fits the new construct.
    if (esFontSheet* sheet = context->GetFontSheet())
        m_wFontMode = sheet->SetFontMode(context->IsMathMode() ? 1 : 0);
}

txEnv::~txEnv()
{
    // A tag outlives the construct that set it, until the line end consumes it.
    m_pContext->ResetFlags((m_dwFlags & ~(DWORD)TXF_TAGGED) | m_pContext->GetFlags(TXF_TAGGED));
    if (esFontSheet* sheet = m_pContext->GetFontSheet()) sheet->SetFontMode(m_wFontMode);
}
