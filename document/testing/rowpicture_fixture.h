#pragma once
// For the layout tests: a paragraph's rows and characters as one comparable value, and the first
// paper shown so that drawing prepares its columns.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"

namespace layouttest
{
// The rows (first, end, left, top, right, bottom, flags, free space) and the characters' x and width.
struct RowPicture
{
    std::vector<std::tuple<int, int, LONG, LONG, LONG, LONG, DWORD, int>> rows;
    std::vector<std::pair<LONG, DWORD>> chars;
    bool operator==(const RowPicture& o) const { return rows == o.rows && chars == o.chars; }
};

// The row flags are kept through flagMask; without heights the rows' top and bottom read 0.
inline RowPicture PictureOf(const esPara& para, DWORD flagMask = ~(DWORD)0, bool heights = true)
{
    RowPicture p;
    for (esBaseParaRow* row = para.GetFirstRow(); row; row = row->m_pNextRow)
        if (const auto* r = dynamic_cast<const esParaRow*>(row))
            p.rows.emplace_back(r->m_nFirst, r->m_nEnd, r->m_rcRow.left, heights ? r->m_rcRow.top : 0,
                                r->m_rcRow.right, heights ? r->m_rcRow.bottom : 0, r->m_dwFlags & flagMask,
                                r->m_nFreeSpace);
    if (const tag_ZABC* pos = para.GetChrPositions())
        for (int i = 0; i <= para.length(); i++) p.chars.emplace_back(pos[i].x, pos[i].w);
    return p;
}

inline std::string Describe(const RowPicture& p)
{
    std::string out;
    for (const auto& r : p.rows)
        out += "[" + std::to_string(std::get<0>(r)) + "," + std::to_string(std::get<1>(r)) + " " +
               std::to_string(std::get<2>(r)) + ".." + std::to_string(std::get<4>(r)) + " f" +
               std::to_string(std::get<6>(r)) + " free " + std::to_string(std::get<7>(r)) + "]";
    return out;
}

// Shows the first paper as a picture: drawing prepares every column it shows, which applies the
// rows' alignment.
inline void ShowFirstPaper(esBaseDoc& doc)
{
    std::unique_ptr<Gdiplus::Bitmap> picture(doc.get_ppl()->CreateBitmap(0, 96, 0));
    ASSERT_NE(picture, nullptr);
}
} // namespace layouttest
