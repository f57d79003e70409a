// Random bytes as the picture of another program's object that the MathType conversion reads:
// as the object's whole stored block (its picture among the rest), as the bytes of its enhanced
// metafile, and as the comments such a picture carries (the MathType comment around them, and
// split into chunks of their own). The first byte picks which. Damage gives no equation, never
// a crash, an overflow or a leak, and an object's base line is -1 or a recorded one; an equation
// found converts into a style sheet and its formula is whole (each placeholder names its object).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <afxole.h>
#include <oleembed.h>
#include <windows.h>

#include "app/shell/services/epolemathtype.h"
#include "document/import/docx/mtequation.h"
#include "document/style/esstylesheet.h"
#include "document/testing/mtef_fixture.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
using Bytes = std::vector<BYTE>;

void CheckLine(esText& t, int depth)
{
    if (depth > 200) return;
    for (int i = 0; i < t.length(); i++)
    {
        if (t.GetAt(i) != 8) continue;
        esChrObj* obj = t.GetChrObj(i);
        if (!obj || obj->Pos() != i || obj->GetParent() != &t) std::abort();
        if (!obj->isKindOf(esTextItem::ID())) continue;
        auto* item = static_cast<esTextItem*>(obj);
        for (int b = 0; b < item->GetBoxCount(); b++)
            for (esTextLine* l = item->box(b) ? item->box(b)->GetFirst() : nullptr; l; l = l->m_pNext) CheckLine(*l, depth + 1);
    }
}

// The equation converted and its formula checked; the equation is deleted.
void Convert(mtEquation* found)
{
    std::unique_ptr<mtEquation> equation(found);
    if (!equation) return;
    if (equation->IsEmpty()) std::abort(); // the reader gives no empty equation
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    if (!equation->ConvertToLocalEquation(&sheet)) return;
    std::unique_ptr<esTextItem> formula(equation->DetachEquation());
    esEquBox* box = formula ? formula->First() : nullptr;
    for (esTextLine* l = box ? box->GetFirst() : nullptr; l; l = l->m_pNext) CheckLine(*l, 0);
}

Bytes PictureWithComments(const std::vector<Bytes>& comments)
{
    const RECT frame{0, 0, 2000, 1000};
    HDC rec = ::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    if (!rec) return {};
    for (const Bytes& c : comments) ::GdiComment(rec, (UINT)c.size(), c.data());
    ::Rectangle(rec, 2, 2, 40, 20);
    HENHMETAFILE emf = ::CloseEnhMetaFile(rec);
    Bytes bytes(::GetEnhMetaFileBits(emf, 0, nullptr));
    ::GetEnhMetaFileBits(emf, (UINT)bytes.size(), bytes.data());
    ::DeleteEnhMetaFile(emf);
    return bytes;
}

Bytes MathTypeComment(const uint8_t* data, size_t size)
{
    Bytes c = {'M', 'a', 't', 'h', 'T', 'y', 'p', 'e', 0x55, 0x55, (BYTE)(size & 0xFF), (BYTE)((size >> 8) & 0xFF)};
    c.insert(c.end(), data, data + size);
    return c;
}

void AsPicture(const Bytes& picture)
{
    HENHMETAFILE emf = picture.empty() ? nullptr : ::SetEnhMetaFileBits((UINT)picture.size(), picture.data());
    if (!emf) return;
    Convert(epGetMathTypeEquationOfPicture(emf));
    ::DeleteEnhMetaFile(emf);
}

void AsStoredObject(const uint8_t* data, size_t size)
{
    COleClientItem item;
    if (!item.PlatformSetObject(data, size)) return;
    Convert(epGetOleMathTypeEquation(&item));
    // A base line is a recorded one (never negative) or -1 for none.
    if (epGetOleMathTypeBaseLine(&item) < -1) std::abort();
}

// Chunks led by their length byte, as comments of their own.
void AsChunks(const uint8_t* data, size_t size)
{
    std::vector<Bytes> comments;
    size_t at = 0;
    while (at < size && comments.size() < 64)
    {
        const size_t n = std::min<size_t>(data[at], size - at - 1);
        comments.emplace_back(data + at + 1, data + at + 1 + n);
        at += n + 1;
    }
    AsPicture(PictureWithComments(comments));
}

void Seed(const std::string& folder)
{
    // A fraction and a line of text, as MathType writes them.
    const Bytes mtef = mtfix::Fraction5(u"a", u"b");
    const Bytes line = mtfix::Text5(u"x+1");
    const Bytes lineComment = MathTypeComment(line.data(), line.size());
    Bytes chunks = {3, (BYTE)lineComment.size()};
    chunks.insert(chunks.end(), lineComment.begin(), lineComment.end());
    WriteWholeFile(folder + "/chunks", chunks.data(), chunks.size());
    Bytes comment = {0};
    const Bytes c = MathTypeComment(mtef.data(), mtef.size());
    comment.insert(comment.end(), mtef.begin(), mtef.end());
    WriteWholeFile(folder + "/comment", comment.data(), comment.size());
    Bytes picture = PictureWithComments({c});
    picture.insert(picture.begin(), 1);
    WriteWholeFile(folder + "/picture", picture.data(), picture.size());
    PlatformEmbeddedObject object;
    object.extent = SIZE{2000, 1000};
    object.data = {1, 2, 3};
    object.picture = PictureWithComments({c});
    if (HGLOBAL block = PlatformWriteEmbeddedObject(object))
    {
        Bytes stored = {2};
        const auto* p = static_cast<const BYTE*>(::GlobalLock(block));
        stored.insert(stored.end(), p, p + ::GlobalSize(block));
        ::GlobalUnlock(block);
        ::GlobalFree(block);
        WriteWholeFile(folder + "/stored", stored.data(), stored.size());
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 16)
{
    const uint8_t mode = data[0] % 4;
    data++;
    size--;
    switch (mode)
    {
    case 0:
        AsPicture(PictureWithComments({MathTypeComment(data, size)}));
        break;
    case 1:
        AsPicture(Bytes(data, data + size));
        break;
    case 2:
        AsStoredObject(data, size);
        break;
    default:
        AsChunks(data, size);
        break;
    }
    return 0;
}
