// The symbols of a symbol group: their data, extra and icon blocks, and the text symbol's line.
#include "app/panes/epsbgrap.h"

#include <gdiplus.h>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/erange.h"
#include "graphics/render/gdc.h"
#include <afxwin.h>

namespace
{
// Stores, restores, copies and draws the symbols of a group. The extras, the icon and the text
// line each go through one routine for both directions, with the archive deciding which, so the
// field order of the writing and reading branches must agree. A text symbol replaces the box's
// record with one equation line and lays it out after reading, which refreshes its rectangles.
// Icon and line are owned raw pointers, and their setters free the old object before taking the
// new one.
const WORD kSbTextBlockMark = 5;
// Sheets before this version carry no type code for the line.
const DWORD kSbTypeCodeVersion = 0x02000634;
const WORD kSbEqLineType = 3;
// Every stored line takes at least its type code's two bytes (an empty line little more).
const LONG kSbMinLineBytes = 2;

// Gives the bytes between the buffer's position and its end, so that a stored count can be checked
// before it is used. A stream that is no zArchive, or has no buffer, gives the largest LONG, which
// in practice means no limit.
LONG SbBytesLeft(zStream& ar)
{
    auto* archive = dynamic_cast<zArchive*>(&ar);
    zBaseBuffer* buffer = archive ? archive->GetBufferObj() : nullptr;
    return buffer ? buffer->GetLength() - buffer->GetPosition() : 0x7FFFFFFF;
}
} // namespace

epSbGrap::~epSbGrap()
{
    delete icon;
}

void epSbGrap::WriteData(zArchive& ar, esStyleSheet* sheet)
{
    Serialize(ar, sheet, 0);
}

void epSbGrap::ReadData(zArchive& ar, esStyleSheet* sheet)
{
    RemoveAllItems();
    Serialize(ar, sheet, 0);
}

void epSbGrap::SetIcon(Gdiplus::Bitmap* bitmap)
{
    // Setting the icon already held must do nothing: the delete below would free the very bitmap
    // that is then kept.
    if (bitmap == icon) return;
    delete icon;
    icon = bitmap;
}

void epSbGrap::SerializeIcon(zStream& ar)
{
    // Reading without an icon makes a bitmap to receive the rows. Writing without one puts nothing
    // in the stream.
    if (ar.IsLoading() && !icon) icon = new Gdiplus::Bitmap(kIconSize, kIconSize, Gdiplus::PixelFormat32bppARGB);
    if (!icon) return;
    Gdiplus::Rect all(0, 0, kIconSize, kIconSize);
    Gdiplus::BitmapData data{};
    const UINT mode = Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite;
    BYTE row[kIconStride] = {};
    const bool locked = icon->LockBits(&all, mode, Gdiplus::PixelFormat32bppARGB, &data) == Gdiplus::Ok;
    try
    {
        for (int y = 0; y < kIconSize; ++y)
        {
            // Rows are found through Stride, which GDI+ chooses and which need not be 72. If the
            // lock failed, the scratch row takes the line's place, so the stream still moves by 18
            // * 72 = 1296 bytes and the fields after the icon stay in step.
            BYTE* line = locked ? static_cast<BYTE*>(data.Scan0) + (size_t)y * data.Stride : row;
            const LONG moved = ar.IsStoring() ? ar.Write(line, kIconStride) : ar.Read(line, kIconStride);
            if (moved != kIconStride) zApiThrowMemoryException();
        }
    }
    catch (...)
    {
        // Unlocked before the exception leaves, because a bitmap left locked cannot be locked
        // again.
        if (locked) icon->UnlockBits(&data);
        throw;
    }
    if (locked) icon->UnlockBits(&data);
}

void epSbGrap::SerializeExtra(zStream& ar)
{
    if (ar.IsStoring())
    {
        // Bit 0 follows the icon and the other bits are kept: flags 3 without an icon are written
        // as 2, so the reader does not look for icon rows.
        flags = (BYTE)(icon ? flags | 1 : flags & ~1);
        ar.WriteByte(flags);
        ar << name;
        if (flags & 1) SerializeIcon(ar);
        if (flags & 2) ar.WriteInt32(extra1), ar.WriteInt32(extra2);
        return;
    }
    flags = ar.ReadByte();
    ar >> name;
    if (flags & 1)
        SerializeIcon(ar);
    else
        SetIcon(nullptr);
    if (flags & 2)
    {
        extra1 = ar.ReadInt32();
        extra2 = ar.ReadInt32();
    }
    else
        extra1 = extra2 = 0;
}

void epSbGrap::CopyExtra(const epSbGrap& from)
{
    name = from.name;
    flags = from.flags;
    extra1 = from.extra1;
    extra2 = from.extra2;
    Gdiplus::Bitmap* copy = nullptr;
    // The clone is made before SetIcon frees the old icon, so copying a symbol onto itself also
    // works.
    if (from.icon) copy = from.icon->Clone(0, 0, kIconSize, kIconSize, Gdiplus::PixelFormat32bppARGB);
    SetIcon(copy);
}

void epSbGrap::DrawIcon(CDC* dc, const RECT& rect)
{
    if (!dc || !icon) return;
    Gdiplus::Graphics g(dc->GetSafeHdc());
    if (zApiGetDIP() <= 130)
    {
        // A rect from 10 to 50 has its centre at 30, so the icon starts at 30 - 9 = 21.
        const int left = (rect.left + rect.right) / 2 - kIconSize / 2;
        const int top = (rect.top + rect.bottom) / 2 - kIconSize / 2;
        g.DrawImage(icon, Gdiplus::Rect(left, top, kIconSize, kIconSize), 0, 0, kIconSize, kIconSize, Gdiplus::UnitPixel);
        return;
    }
    g.DrawImage(icon, Gdiplus::Rect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), 0, 0, kIconSize,
                kIconSize, Gdiplus::UnitPixel);
}

// ---------------------------------------------------------------- epSbText

epSbText::~epSbText()
{
    delete line;
}

void epSbText::SetLine(esEQLine* newLine)
{
    if (newLine == line) return;
    delete line;
    line = newLine;
}

void epSbText::CollectStyles(esStyleSheet* sheet) const
{
    if (line) line->CollectStyles(sheet, 0xFF, eRange(line));
}

void epSbText::LayoutLine(esStyleSheet* sheet)
{
    if (!line) return;
    eg_gui::GWindowDC dc;
    line->RecalcLayout(&dc, sheet, 0, 1.0f, 1);
    // Must follow the line's own layout, since it copies the width and height measured there.
    RecalcLayout();
}

void epSbText::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        // An empty symbol stores an empty line, because the reading branch expects exactly one.
        esEQLine empty;
        (line ? line : &empty)->Serialize(ar, sheet, flags);
        return;
    }
    SetLine(nullptr);
    auto* read = new esEQLine;
    // Held by the member before it is read, so the destructor frees the line if Serialize throws.
    line = read;
    read->Serialize(ar, sheet, flags);
    LayoutLine(sheet);
}

void epSbText::RecalcLayout()
{
    RECT r{0, 0, line ? line->m_nWidth : 0, line ? line->Height() : 0};
    SetSolidRect(&r);
    SetBoundingRect(&r);
    EraseModifyFlags(0);
}

void epSbText::Draw(esRender* render)
{
    if (render && line) line->DrawLine(render, nullptr, 0, 0, 0, 1.0f);
}

void epSbText::WriteData(zArchive& ar, esStyleSheet* sheet)
{
    esEQLine empty;
    esEQLine* l = line ? line : &empty;
    // The block is mark, width, line count (1 here), type code for newer sheets, text, then
    // styles. ReadData takes them in this order.
    ar.WriteWord(kSbTextBlockMark);
    ar.WriteInt32(l->m_nWidth);
    ar.WriteDWord(1);
    if (esStyleSheet::version(sheet) >= kSbTypeCodeVersion) ar.WriteWord(l->type());
    l->WriteText(ar, sheet, eRange(l));
    l->WriteStyle(ar, sheet, eRange(l));
}

void epSbText::ReadData(zArchive& ar, esStyleSheet* sheet)
{
    // Mark and width are read only to move past them; LayoutLine measures the width anew.
    ar.ReadWord();
    ar.ReadInt32();
    const DWORD lines = ar.ReadDWord();
    // Each stored line takes some bytes: a count beyond them is damage, found before reading.
    if (lines > (DWORD)(SbBytesLeft(ar) / kSbMinLineBytes)) zApiThrowMemoryException();
    // Stops at the first line whose length is above 0. With lengths 0, 2 and 1, the first line is
    // freed, the second is kept and the third is not read.
    for (DWORD i = 0; i < lines; ++i)
    {
        SetLine(nullptr);
        auto* read = new esEQLine;
        line = read;
        read->SetType(esStyleSheet::version(sheet) >= kSbTypeCodeVersion ? ar.ReadWord() : kSbEqLineType);
        read->ReadText(ar, sheet);
        read->ReadStyle(ar, sheet);
        // The stored type applies only while text and styles are read; the kept line has the
        // equation line type.
        read->SetType(kSbEqLineType);
        if (read->length() > 0) break;
    }
    if (line) LayoutLine(sheet);
}
