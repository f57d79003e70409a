#pragma once
// Paragraphs with one laid-out row, built without the layouter, for the tests that draw rows:
// every character kRowChar wide, the n-th paragraph's row at y = n * 1000 (800 above the
// baseline, 200 below).
#include <windows.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/text/eslinebox.h"

namespace pararow
{
using Runs = std::vector<std::pair<std::u16string, WORD>>;
const int kRowChar = 1000;

// Appends para to box with the runs (text, font) and one row; fill adds to the runs (objects,
// marks) before the row is laid; style 0 keeps the default style. rowNumber places the row. The
// paragraph comes back.
template <class Para>
Para* AppendWithRow(esLineBox& box, Para* para, const Runs& runs, int rowNumber, DWORD rowFlags = 0, WORD style = 0,
                    const std::function<void(Para&)>& fill = nullptr)
{
    box.Append(para);
    for (const auto& run : runs) para->InsertString(run.first.data(), (int)run.first.size(), run.second, -1);
    if (fill) fill(*para);
    if (style) para->ResetParaSIdx(style, nullptr);
    tag_ZABC* rec = para->MakeChrPositions();
    for (int i = 0; i <= para->length(); i++)
    {
        rec[i].x = i * kRowChar;
        rec[i].w = i < para->length() ? kRowChar : 0;
    }
    auto* row = new esParaRow(para, 0, para->length() - 1, para->length() * kRowChar, 800, 200, 800, 200);
    row->m_dwFlags = rowFlags;
    para->AppendRow(row);
    row->OnFinishLayout(0, 8000, 8000);
    const int top = rowNumber * 1000;
    row->SetPosition(top, top + 800, top + 1000);
    para->EraseModifyFlags(0);
    return para;
}
} // namespace pararow
