#pragma once
// The font pages' face, style and size boxes as they change: each choice written to the page's
// font property, or the property marked when the box holds no value of its own.
#include <afxwin.h>

#include <functional>

#include "app/dialogs/controls/epfontsizebox.h"
#include "app/dialogs/text/epfontboxes.h"

// The handlers of a page's face, style and size boxes, declared in its message map's class:
// each hands the change to the page's epFontBoxEvents member m_boxes.
#define EP_FONT_BOX_HANDLERS                                                                                 \
    afx_msg void OnSelchangeAsian() { m_boxes.SelchangeAsian(); }                                            \
    afx_msg void OnSelchangeLatin() { m_boxes.SelchangeLatin(); }                                            \
    afx_msg void OnAsianSame() { m_boxes.AsianSame(); }                                                      \
    afx_msg void OnLatinSame() { m_boxes.LatinSame(); }                                                      \
    afx_msg void OnSelchangeStyle() { m_boxes.SelchangeStyle(); }                                            \
    afx_msg void OnEditchangeStyle() { m_boxes.EditchangeStyle(); }                                          \
    afx_msg void OnSelchangeSize() { m_boxes.SelchangeSize(); }                                              \
    afx_msg void OnEditchangeSize() { m_boxes.EditchangeSize(); }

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
