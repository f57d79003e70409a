#pragma once
// Our own helper beside the DirectWrite stand-in (not a platform call): the base of a text
// renderer that draws glyph runs only. Underlines, strikethroughs and inline objects are
// refused (E_NOTIMPL), so a layout drawn through it gives its glyphs and nothing else.
#include "dwrite.h"

template <class Renderer = IDWriteTextRenderer> class DWriteGlyphRunsOnly : public Renderer
{
public:
    HRESULT STDMETHODCALLTYPE DrawUnderline(void*, FLOAT, FLOAT, const DWRITE_UNDERLINE*, IUnknown*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DrawStrikethrough(void*, FLOAT, FLOAT, const DWRITE_STRIKETHROUGH*, IUnknown*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DrawInlineObject(void*, FLOAT, FLOAT, IDWriteInlineObject*, BOOL, BOOL,
                                               IUnknown*) override
    {
        return E_NOTIMPL;
    }
};
