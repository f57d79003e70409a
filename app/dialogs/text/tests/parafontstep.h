#pragma once
// The paragraph font dialog as the dialogs that open it see it in their tests: when it opens,
// the test looks at it, the second font style (bold) is chosen and a button ends it.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <functional>

#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "platform/testing/uidriver.h"

namespace paratest
{
inline void OnParaFontChoosingBold(ui::Session& session, std::function<void(epDlgParaFont&, HWND)> look,
                                   int button)
{
    session.OnModal(IDD_PARA_FONT,
                    [&session, look = std::move(look), button](HWND h)
                    {
                        auto* font = dynamic_cast<epDlgParaFont*>(CWnd::FromHandlePermanent(h));
                        ASSERT_NE(font, nullptr);
                        look(*font, h);
                        ChooseEntry(session, font->m_style.m_hWnd, 1);
                        session.Click(button);
                    });
}
} // namespace paratest
