#pragma once
// The font pages' face, style and size boxes as they change: each choice written to the page's
// font property, or the property marked when the box holds no value of its own.
#include <afxwin.h>

#include <functional>

#include "app/dialogs/controls/epfontsizebox.h"
#include "app/dialogs/text/epfontboxes.h"

class epFontBoxEvents
{
public:
    // write(id, value) sets a property and takes it as changed; mark(id, state) only marks it:
    // 1 left as it was (an emptied box), 0 unknown (an entry the box does not know).
    using Sink = std::function<void(WORD id, int value)>;
    epFontBoxEvents(epFontComboBox& asian, epFontComboBox& latin, xComboBox& style, epFontSizeBox& size, Sink write,
                    Sink mark);

    void SelchangeAsian();
    void SelchangeLatin();
    // The other script's face taken for this one.
    void AsianSame();
    void LatinSame();
    void SelchangeStyle();
    void EditchangeStyle();
    void SelchangeSize();
    void EditchangeSize();

private:
    epFontComboBox& m_asian;
    epFontComboBox& m_latin;
    xComboBox& m_style;
    epFontSizeBox& m_size;
    Sink m_write;
    Sink m_mark;
};
