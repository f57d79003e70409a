// The font pages' box changes, shared by the font dialog's page and the paragraph font dialog.
#include "app/dialogs/text/epfontboxevents.h"

#include <utility>

#include "app/dialogs/text/epdlgfontbase.h"

epFontBoxEvents::epFontBoxEvents(epFontComboBox& asian, epFontComboBox& latin, xComboBox& style, epFontSizeBox& size,
                                 Sink write, Sink mark)
    : m_asian(asian), m_latin(latin), m_style(style), m_size(size), m_write(std::move(write)), m_mark(std::move(mark))
{
}

void epFontBoxEvents::SelchangeAsian()
{
    WORD id = 0;
    if (m_asian.GetSelFontID(id)) m_write(EP_FI_ASIAN_FACE, id);
}

void epFontBoxEvents::SelchangeLatin()
{
    WORD id = 0;
    if (m_latin.GetSelFontID(id)) m_write(EP_FI_LATIN_FACE, id);
}

void epFontBoxEvents::AsianSame()
{
    WORD id = 0;
    if (!m_latin.GetSelFontID(id)) return;
    m_asian.SelectFontID(id);
    m_write(EP_FI_ASIAN_FACE, id);
}

void epFontBoxEvents::LatinSame()
{
    WORD id = 0;
    if (!m_asian.GetSelFontID(id)) return;
    m_latin.SelectFontID(id);
    m_write(EP_FI_LATIN_FACE, id);
}

void epFontBoxEvents::SelchangeStyle()
{
    const int sel = m_style.GetCurSel();
    if (sel >= 0) m_write(EP_FI_STYLE, sel);
}

void epFontBoxEvents::EditchangeStyle()
{
    CString text;
    m_style.GetWindowText(text);
    if (text.IsEmpty())
    {
        m_mark(EP_FI_STYLE, 1);
        return;
    }
    const int match = epFindComboEntry(&m_style);
    if (match >= 0)
        m_write(EP_FI_STYLE, match);
    else
        m_mark(EP_FI_STYLE, 0);
}

void epFontBoxEvents::SelchangeSize()
{
    const int size = m_size.GetFontSizeFromSel();
    if (size > 0)
        m_write(EP_FI_SIZE, size);
    else
        m_mark(EP_FI_SIZE, 0);
}

void epFontBoxEvents::EditchangeSize()
{
    const int size = m_size.GetFontSizeFromText(FALSE);
    if (size == -2)
        m_mark(EP_FI_SIZE, 1);
    else if (size > 0)
        m_write(EP_FI_SIZE, size);
    else
        m_mark(EP_FI_SIZE, 0);
}
