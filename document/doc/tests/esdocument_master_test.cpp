// Masters and format pages as document steps: a master handed over by the host, a format page
// for one page or many, and a dragged margin; each undoes and redoes as one step.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "document/testing/pages_fixture.h"

namespace
{
const SIZE kWide{30000, 20000};

// What the host's block holds after the style sheet: the master's index (-1: the donor's), the
// format page's and the colour scheme's positions in that master.
struct Payload
{
    WORD fmtIndex = 0xFFFF;
    WORD scheme = 0xFFFF;
    DWORD version = esStyleSheet::kCurrentVersion;
    int masterIndex = -1;
    // Set to the position of the scheme the donor's master has selected.
    int* selected = nullptr;
};

// The host's block: a donor document's master (wide paper, two colour schemes) and the three
// indexes, as the host writes them; the bytes are handed out so that a test may cut them.
std::vector<BYTE> MasterPayload(const Payload& with)
{
    esDocument donor(nullptr);
    esDocPage* page = donor.InitFirstPage(ES_KIND_WRITING);
    esMstPage* master = page->GetMstPage();
    const RECT margins{2000, 2400, 2000, 2400};
    master->InitAsPaperMaster(kWide, &margins);
    esStyleSheet* sheet = donor.GetStyleSheet();
    for (DWORD base : {0xFF100000u, 0xFF200000u})
    {
        DWORD colours[12];
        for (DWORD i = 0; i < 12; i++)
            colours[i] = base + i;
        master->AddColorScheme((WORD)sheet->m_colorSheet.GetIndex(new esColorScheme(colours)));
    }
    if (with.selected) *with.selected = master->GetColorSchemeIndex(master->GetCurColorScheme());
    EXPECT_TRUE(sheet->BeginSerilize(1, esStyleSheet::kCurrentVersion));
    master->CollectStyles(sheet);
    sheet->m_mstPageSheet.CollectStyles(master->m_wIndex, 1);
    zMemory block;
    {
        zArchive ar(&block, 0);
        ar.WriteDWord(with.version);
        sheet->Serialize(ar, 0xF10FFFF);
        ar.WriteWord(with.masterIndex < 0 ? master->m_wIndex : (WORD)with.masterIndex);
        ar.WriteWord(with.fmtIndex);
        ar.WriteWord(with.scheme);
        ar.Close();
    }
    sheet->EndSerilize();
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
}

// A global block of exactly these bytes; the caller frees it.
HGLOBAL Handle(const std::vector<BYTE>& bytes, size_t length)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, length ? length : 1);
    void* p = GlobalLock(h);
    if (length) memcpy(p, bytes.data(), length);
    GlobalUnlock(h);
    return h;
}
} // namespace

// The active page takes the handed-over master's format page as one step; the block stays the
// host's. Undo puts the page back on its own master, redo on the new one again.
TEST(DocumentMaster, AMasterFromTheHostIsAppliedToTheActivePageAsOneStep)
{
    doctest::Pages p({1, 1});
    p.doc.AdjustLayoutPages(1);
    p.list()->SetActiveGPage(0, 0);
    esDocPage* active = p.page(0);
    ASSERT_EQ(p.list()->GetActivePage(), active);
    const WORD oldFmt = active->GetFmtPageIndex();
    const SIZE oldSize = active->GetMstPage()->GetPaperSize();
    ASSERT_NE(oldSize.cx, kWide.cx);

    const std::vector<BYTE> bytes = MasterPayload({});
    HGLOBAL h = Handle(bytes, bytes.size());
    ASSERT_EQ(p.doc.ApplyMsterPage(h, 0), 1);
    EXPECT_EQ(GlobalSize(h), bytes.size()) << "the block is still the host's";
    GlobalFree(h);
    const WORD newFmt = active->GetFmtPageIndex();
    EXPECT_NE(newFmt, oldFmt);
    ASSERT_NE(active->GetMstPage(), nullptr);
    EXPECT_EQ(active->GetMstPage()->GetPaperSize().cx, kWide.cx);
    EXPECT_EQ(active->GetMstPage()->GetPaperSize().cy, kWide.cy);
    EXPECT_EQ(p.page(1)->GetFmtPageIndex(), oldFmt) << "only the active page";
    EXPECT_GE(p.list()->GetMPageManager()->GetCount(), 2) << "the new master is listed";

    EXPECT_EQ(p.doc.OnUnset(1), 1);
    EXPECT_EQ(active->GetFmtPageIndex(), oldFmt);
    EXPECT_EQ(active->GetMstPage()->GetPaperSize().cx, oldSize.cx);
    EXPECT_EQ(p.doc.OnUnset(0), 1);
    EXPECT_EQ(active->GetFmtPageIndex(), newFmt);
    EXPECT_EQ(active->GetMstPage()->GetPaperSize().cx, kWide.cx);
}

// Refusals change no page: no block, a version too new, a format page the master lacks, a
// master index the sheet lacks, and every cut of the block (read only within its size).
TEST(DocumentMaster, ARefusedOrCutPayloadChangesNoPage)
{
    doctest::Pages p({1});
    esDocPage* active = p.page(0);
    const WORD oldFmt = active->GetFmtPageIndex();
    EXPECT_EQ(p.doc.ApplyMsterPage(nullptr, 0), 0);
    EXPECT_EQ(p.doc.OnUnset(1), 0) << "nothing recorded without a block";

    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"a newer version", MasterPayload({.version = esStyleSheet::kCurrentVersion + 0x40})},
        {"no such format page", MasterPayload({.fmtIndex = 5})},
        {"no master", MasterPayload({.masterIndex = 0xFFFF})},
    };
    for (const Case& c : cases)
    {
        HGLOBAL h = Handle(c.bytes, c.bytes.size());
        EXPECT_EQ(p.doc.ApplyMsterPage(h, 0), 0) << c.what;
        GlobalFree(h);
        EXPECT_EQ(active->GetFmtPageIndex(), oldFmt) << c.what;
    }
    const std::vector<BYTE> whole = MasterPayload({});
    for (size_t length = 0; length < whole.size(); length++)
    {
        HGLOBAL h = Handle(whole, length);
        ASSERT_EQ(p.doc.ApplyMsterPage(h, 0), 0) << "cut at " << length;
        GlobalFree(h);
        ASSERT_EQ(active->GetFmtPageIndex(), oldFmt) << "cut at " << length;
    }
}

// A payload's colour scheme position selects that scheme of the master; 0xFFFF keeps the one
// selected.
TEST(DocumentMaster, ThePayloadsSchemePositionSelectsTheMastersScheme)
{
    doctest::Pages p({1});
    std::vector<esMstPage*> masters;
    for (WORD position : {1, 0})
    {
        const std::vector<BYTE> pick = MasterPayload({.scheme = position});
        HGLOBAL h = Handle(pick, pick.size());
        ASSERT_EQ(p.doc.ApplyMsterPage(h, 0), 1) << position;
        GlobalFree(h);
        esMstPage* master = p.page(0)->GetMstPage();
        ASSERT_EQ(master->GetColorSchemeCount(), 2);
        EXPECT_EQ(master->GetCurColorScheme(), master->GetColorScheme(position)) << position;
        masters.push_back(master);
    }
    EXPECT_EQ(p.doc.OnUnset(1), 1);
    EXPECT_EQ(p.page(0)->GetMstPage(), masters[0]);
    EXPECT_EQ(masters[0]->GetCurColorScheme(), masters[0]->GetColorScheme(1)) << "undone, the scheme before";
    EXPECT_EQ(p.doc.OnUnset(0), 1);
    EXPECT_EQ(p.page(0)->GetMstPage(), masters[1]);
    EXPECT_EQ(masters[1]->GetCurColorScheme(), masters[1]->GetColorScheme(0));

    // No scheme named: the master keeps the one it was stored with.
    int stored = -2;
    const std::vector<BYTE> keep = MasterPayload({.selected = &stored});
    ASSERT_GE(stored, 0);
    HGLOBAL h = Handle(keep, keep.size());
    ASSERT_EQ(p.doc.ApplyMsterPage(h, 0), 1);
    GlobalFree(h);
    esMstPage* kept = p.page(0)->GetMstPage();
    EXPECT_EQ(kept->GetCurColorScheme(), kept->GetColorScheme((UINT)stored));
}

// Scope: 0 or below the active page, 1 it and every later page, 2 every page; one step each,
// and a format page mode is left first.
TEST(DocumentMaster, AFormatPageGoesToTheScopesPagesAsOneStep)
{
    struct Case
    {
        int scope;
        std::vector<int> changed;
    };
    const Case cases[] = {{-1, {0, 1, 0, 0}}, {0, {0, 1, 0, 0}}, {1, {0, 1, 1, 1}}, {2, {1, 1, 1, 1}}, {5, {1, 1, 1, 1}}};
    for (const Case& c : cases)
    {
        doctest::Pages p({1, 1, 1, 1});
        esStyleSheet* sheet = p.doc.GetStyleSheet();
        const WORD oldFmt = p.page(0)->GetFmtPageIndex();
        auto* added = new esFmtPage();
        ASSERT_TRUE(p.master->AppendFmtPage(added, sheet, nullptr));
        const WORD fmt = added->m_wIndex;
        ASSERT_NE(fmt, oldFmt);
        p.doc.AdjustLayoutPages(1);
        ASSERT_EQ(p.list()->SetActiveGPage(1, 0), 1);
        ASSERT_EQ(p.list()->GetActivePage(), p.page(1));

        ASSERT_EQ(p.doc.SetFmtPage(fmt, c.scope), 1) << c.scope;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(p.page(i)->GetFmtPageIndex(), c.changed[i] ? fmt : oldFmt) << c.scope << " page " << i;
        EXPECT_EQ(p.doc.OnUnset(1), 1);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(p.page(i)->GetFmtPageIndex(), oldFmt) << c.scope << " undone, page " << i;
        EXPECT_EQ(p.doc.OnUnset(0), 1);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(p.page(i)->GetFmtPageIndex(), c.changed[i] ? fmt : oldFmt) << c.scope << " redone, page " << i;
    }

    doctest::Pages p({1, 1});
    const WORD fmt = p.page(0)->GetFmtPageIndex();
    const int count = p.doc.GetStyleSheet()->m_fmtPageSheet.GetCount();
    for (int bad : {-1, count, 0x10000})
        EXPECT_EQ(p.doc.SetFmtPage(bad, 0), 0) << bad;
    EXPECT_EQ(p.doc.OnUnset(1), 0) << "refusals record nothing";
    EXPECT_EQ(p.page(0)->GetFmtPageIndex(), fmt);

    // While the format page is edited the mode is left first; the same format page changes
    // nothing but the mode, which still counts as done.
    ASSERT_EQ(p.doc.OnSetPageMode(4), 1);
    EXPECT_EQ(p.doc.SetFmtPage(fmt, 0), 1);
    EXPECT_EQ(p.list()->GetPageMode(), 0);
}

// A dragged margin moves the master's margin as that G page's number mirrors it, as one step;
// G pages outside the document do nothing.
TEST(DocumentMaster, ADraggedMarginMovesTheMastersMarginForThatPagesNumber)
{
    struct Case
    {
        const char* what;
        int dais;
        int g;
        LONG dLeft, dRight;
    };
    // Mode 1 mirrors the left and right sides on even page numbers (G page 1 is page 2).
    const Case cases[] = {
        {"plain, first page", 0, 0, 800, 0},
        {"plain, second page", 0, 1, 800, 0},
        {"mirrored, odd page", 1, 0, 800, 0},
        {"mirrored, even page", 1, 1, 0, 800},
    };
    for (const Case& c : cases)
    {
        doctest::Pages p({2});
        esPageStyle& style = p.master->GetPageStyle();
        style.m_dwFlags = (style.m_dwFlags & ~0x38u) | ((DWORD)c.dais << 3);
        p.doc.AdjustLayoutPages(1);
        ASSERT_EQ(p.list()->GetGPageCount(), 2);
        const RECT before = p.master->GetMargins();
        p.doc.OffsetPageMargins(c.g, 1, 800);
        const RECT after = p.master->GetMargins();
        EXPECT_EQ(after.left - before.left, c.dLeft) << c.what;
        EXPECT_EQ(after.right - before.right, c.dRight) << c.what;
        EXPECT_EQ(p.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(p.master->GetMargins().left, before.left) << c.what;
        EXPECT_EQ(p.master->GetMargins().right, before.right) << c.what;
        EXPECT_EQ(p.doc.OnUnset(0), 1) << c.what;
        EXPECT_EQ(p.master->GetMargins().left, after.left) << c.what;
        EXPECT_EQ(p.master->GetMargins().right, after.right) << c.what;
    }
    doctest::Pages p({1});
    const RECT before = p.master->GetMargins();
    for (int g : {-1, 1, 99})
    {
        p.doc.OffsetPageMargins(g, 1, 800);
        EXPECT_EQ(p.doc.OnUnset(1), 0) << "nothing recorded for G page " << g;
    }
    EXPECT_EQ(p.master->GetMargins().left, before.left);
}
