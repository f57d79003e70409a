// The font-name combo's filling state.
#include "ui/controls/xfontcombobox.h"

IMPLEMENT_DYNAMIC(xFontComboBoxEx, CComboBox)

namespace
{
esFontList* g_painterFontList = nullptr;
} // namespace

int xFontComboBoxEx::CheckModifier(int stamp)
{
    if (stamp == m_nModifier) return 0;
    m_nModifier = stamp;
    return 1;
}

void xFontComboBoxEx::SetFontList(esFontList* list)
{
    if (!g_painterFontList) g_painterFontList = list;
}

esFontList* xFontComboBoxEx::GetFontList()
{
    return g_painterFontList;
}
