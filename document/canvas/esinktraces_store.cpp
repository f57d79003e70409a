// The ink the presenter kept, stored after the document's body and read back with it.
#include <climits>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/canvas/esinktraces.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/shapes/escontainer.h"
#include "platform/win32/include/windiag.h"

namespace
{
const DWORD kEndMark = 0xFFFFFFFF;
// Boxes are kept by a page's G page index: a table beyond this is damage, not a page.
const int kMaxIndex = 0xFFFF;

LONG BytesLeft(const zArchive& ar)
{
    const LONG left = (LONG)ar.GetBufferSize() - ar.GetPosition();
    return left > 0 ? left : 0;
}

// The boxes of a page that hold shapes, by index.
std::vector<std::pair<int, esShapeBox*>> KeptBoxes(esDocPage* page)
{
    std::vector<std::pair<int, esShapeBox*>> boxes;
    esInkTraces* traces = page->GetInkTraces();
    for (int i = 0; i < traces->GetIndexCount(); i++)
        if (esShapeBox* box = traces->Get(i); box && box->GetChildCount() > 0) boxes.emplace_back(i, box);
    return boxes;
}

struct ReadBox
{
    esDocPage* page;
    int index;
    std::unique_ptr<esShapeBox> box;
};

// One page's boxes; raises the memory exception on damage.
void ReadPage(zArchive& ar, esDocPage* page, esStyleSheet* sheet, std::vector<ReadBox>& into)
{
    const DWORD count = ar.ReadDWord();
    // Each box holds at least its index, its origin, a rectangle and a child count.
    if (count == 0 || count > (DWORD)BytesLeft(ar) / 32) zApiThrowMemoryException();
    int last = -1;
    for (DWORD b = 0; b < count; b++)
    {
        const int index = ar.ReadInt32();
        if (index <= last || index > kMaxIndex) zApiThrowMemoryException();
        last = index;
        const int left = ar.ReadInt32(), top = ar.ReadInt32();
        auto box = std::make_unique<esShapeBox>();
        box->Serialize(ar, sheet, 0);
        if (box->GetChildCount() == 0) zApiThrowMemoryException();
        // The record starts its content at the origin: the ink goes back where it was written.
        box->Move(left, top);
        box->RecalcLayout();
        into.push_back(ReadBox{page, index, std::move(box)});
    }
}
} // namespace

esShapeBox* esInkTraces::Put(int index, std::unique_ptr<esShapeBox> box)
{
    if (index < 0 || !box) return nullptr;
    if ((size_t)index >= m_index.size()) m_index.resize((size_t)index + 1, nullptr);
    if (esShapeBox* old = m_index[(size_t)index])
        for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
            if (it->get() == old)
            {
                m_boxes.erase(it);
                break;
            }
    box->SetParent(this);
    m_boxes.push_back(std::move(box));
    m_index[(size_t)index] = m_boxes.back().get();
    return m_index[(size_t)index];
}

void esInkTraces::WriteKept(zArchive& ar, esPageList* list, esStyleSheet* sheet)
{
    if (!list) return;
    std::vector<std::pair<int, esDocPage*>> pages;
    int at = 0;
    for (esDocPage* page = list->GetFirstPage(); page; page = page->GetNext(), at++)
        if (!KeptBoxes(page).empty()) pages.emplace_back(at, page);
    if (pages.empty()) return;
    ar.WriteDWord(kKeptTag);
    ar.WriteDWord((DWORD)pages.size());
    for (const auto& [position, page] : pages)
    {
        const auto boxes = KeptBoxes(page);
        ar.WriteDWord((DWORD)position);
        ar.WriteDWord((DWORD)boxes.size());
        for (const auto& [index, box] : boxes)
        {
            // Adding shapes leaves the box's rectangle as it was: laid out again, as the reader
            // lays out the box it reads before it moves it.
            box->RecalcLayout();
            const RECT content = box->GetSolidRect(0);
            ar.WriteInt32(index);
            ar.WriteInt32((int)content.left);
            ar.WriteInt32((int)content.top);
            box->Serialize(ar, sheet, 0);
        }
    }
    ar.WriteDWord(kEndMark);
}

int esInkTraces::ReadKept(zArchive& ar, esPageList* list, esStyleSheet* sheet)
{
    if (!list || BytesLeft(ar) < 4) return 0;
    const LONG start = ar.GetPosition();
    if (ar.ReadDWord() != kKeptTag)
    {
        // Not ours: whatever follows the body stays unread, as before.
        ar.Seek(start, 0);
        return 0;
    }
    std::vector<esDocPage*> pages;
    for (esDocPage* page = list->GetFirstPage(); page; page = page->GetNext())
        pages.push_back(page);
    std::vector<ReadBox> read;
    try
    {
        const DWORD count = ar.ReadDWord();
        if (count == 0 || count > pages.size()) zApiThrowMemoryException();
        int last = -1;
        for (DWORD p = 0; p < count; p++)
        {
            const int position = ar.ReadInt32();
            if (position <= last || position >= (int)pages.size()) zApiThrowMemoryException();
            last = position;
            ReadPage(ar, pages[(size_t)position], sheet, read);
        }
        if (ar.ReadDWord() != kEndMark) zApiThrowMemoryException();
    }
    catch (int)
    {
        PlatformDiagnostic("doc", "the ink kept after the document's body is damaged and was left out");
        return 0;
    }
    for (ReadBox& r : read)
        r.page->GetInkTraces()->Put(r.index, std::move(r.box));
    return 1;
}
