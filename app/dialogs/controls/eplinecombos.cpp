// The pen style, line cap and arrow size lists.
#include "app/dialogs/controls/eplinecombos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "document/brushes/esscriber.h"
#include "document/core/esdrawfuctions.h"
#include "document/core/eshelper.h"
#include "ui/controls/xdialog.h"

namespace
{
// Tells the parent dialog, when there is one, of the selected index.
void LineComboNotify(CComboBox* combo, int notifyId)
{
    const int index = combo->GetCurSel();
    if (index < 0 || notifyId == 0 || !combo->GetSafeHwnd()) return;
    if (auto* dialog = dynamic_cast<xDialog*>(combo->GetParent())) dialog->OnChangeNotify((UINT)notifyId, index);
}

void LineComboFill(CComboBox* combo, int count, const std::function<zwstr(int)>& caption)
{
    combo->ResetContent();
    for (int i = 0; i < count; i++)
    {
        const zwstr text = caption(i);
        combo->AddString((const WCHAR*)text);
    }
}
} // namespace

// ---------------------------------------------------------------- pen style

IMPLEMENT_DYNAMIC(epPenStyleComboBox, CComboBox)
BEGIN_MESSAGE_MAP(epPenStyleComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

zwstr epPenStyleComboBox::GetSample(int style)
{
    int count = 0;
    const float* dash = esScriber::GetPenDash(style, count);
    std::u16string text;
    if (!dash || count <= 0) return zwstr(u"\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500");
    // Lengths grow with their logarithm, so that a 160-width dash still leaves its gaps in the
    // box and neighbouring styles (12 and 16, 40 and 80) stay apart.
    const auto units = [](float length) { return std::max(1, (int)std::lround(2.0 * std::log2(std::max(length, 1.0f)))); };
    while (text.size() < 24)
        for (int i = 0; i < count; i++)
            text.append((size_t)units(dash[i]), (i % 2) ? u' ' : u'\u2500');
    text.resize(24);
    return zwstr(text.c_str());
}

void epPenStyleComboBox::InitItems(int notifyId)
{
    m_nNotifyID = notifyId;
    LineComboFill(this, kCount, [](int i) { return GetSample(i); });
}

void epPenStyleComboBox::OnSelChange()
{
    LineComboNotify(this, m_nNotifyID);
}

// ---------------------------------------------------------------- line cap

IMPLEMENT_DYNAMIC(epLineCapComboBox, CComboBox)
BEGIN_MESSAGE_MAP(epLineCapComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

void epLineCapComboBox::InitItems(int notifyId, BOOL mirrored)
{
    m_nNotifyID = notifyId;
    m_bMirrored = mirrored;
    LineComboFill(this, kCount,
                [](int i)
                {
                    if (i == 0)
                    {
                        const WCHAR* none = esHelper::LoadAppString(2247);
                        return zwstr(none ? none : u"");
                    }
                    const WCHAR* format = esHelper::LoadAppString(2421);
                    CString text;
                    if (format) text.Format(format, i);
                    return zwstr((LPCWSTR)text);
                });
}

void epLineCapComboBox::OnSelChange()
{
    if (m_nNotifyID > 0) LineComboNotify(this, m_nNotifyID);
}

// ---------------------------------------------------------------- arrow size

IMPLEMENT_DYNAMIC(epArrowSizeComboBox, CComboBox)
BEGIN_MESSAGE_MAP(epArrowSizeComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

epArrowSizeComboBox::epArrowSizeComboBox()
{
    SplitNames(esHelper::LoadAppString(2422), m_names);
}

void epArrowSizeComboBox::SplitNames(const WCHAR* text, CStringArray& names)
{
    names.RemoveAll();
    if (!text) return;
    const WCHAR* start = text;
    for (const WCHAR* p = text; *p; p++)
        if (*p == u'\t')
        {
            names.Add(CString(std::u16string(start, p).c_str()));
            start = p + 1;
        }
}

void epArrowSizeComboBox::InitItems(int notifyId)
{
    m_nNotifyID = notifyId;
    LineComboFill(this, kCount,
                [this](int i) { return zwstr(i < m_names.GetSize() ? (LPCWSTR)m_names[i] : u""); });
}

void epArrowSizeComboBox::OnSelChange()
{
    LineComboNotify(this, m_nNotifyID);
}

// ---------------------------------------------------------------- grid line style

IMPLEMENT_DYNAMIC(epLineStyleComboBox, CComboBox)
BEGIN_MESSAGE_MAP(epLineStyleComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

zwstr epLineStyleComboBox::GetSample(int style)
{
    // The dash lengths the axes draw the grid with, in line characters: one gap after each.
    static const int kDashes[kCount] = {0, 1, 2, 3, 5};
    const int dash = style >= 0 && style < kCount ? kDashes[style] : 0;
    std::u16string text;
    while (text.size() < 24)
    {
        if (dash == 0)
        {
            text.push_back(u'\u2500');
            continue;
        }
        text.append((size_t)dash, u'\u2500');
        text.push_back(u' ');
    }
    text.resize(24);
    return zwstr(text.c_str());
}

void epLineStyleComboBox::InitItems(int notifyId)
{
    m_nNotifyID = notifyId;
    LineComboFill(this, kCount, [](int i) { return GetSample(i); });
}

void epLineStyleComboBox::OnSelChange()
{
    LineComboNotify(this, m_nNotifyID);
}

IMPLEMENT_DYNAMIC(epPenWidthComboBox, CComboBox)
BEGIN_MESSAGE_MAP(epPenWidthComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

zwstr epPenWidthComboBox::GetCaption(int index)
{
    // The table's widths are hundredths of a millimetre.
    const int width = esDrawFuctions::GetPenWidth(index);
    zwstr text;
    text.Format(u"%d.%02d mm", width / 100, width % 100);
    return text;
}

void epPenWidthComboBox::InitItems(int notifyId, int raw)
{
    m_nNotifyID = notifyId;
    m_bRaw = raw;
    LineComboFill(this, esDrawFuctions::PEN_WIDTH_COUNT, [](int i) { return GetCaption(i); });
}

void epPenWidthComboBox::SetPenWidth(int width)
{
    SetCurSel(esDrawFuctions::GetPenWidthIndex(width));
}

void epPenWidthComboBox::OnSelChange()
{
    const int index = GetCurSel();
    if (index < 0 || m_nNotifyID == 0 || !GetSafeHwnd()) return;
    if (auto* dialog = dynamic_cast<xDialog*>(GetParent()))
        dialog->OnChangeNotify((UINT)m_nNotifyID, m_bRaw ? index : esDrawFuctions::GetPenWidth(index));
}
