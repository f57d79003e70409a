// A symbol group in memory: its stream, its symbols' data blocks, editing and "Symbols.lst".
#include "app/panes/epsymbollist.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include <afxwin.h>
#include <gdiplus.h>
#include <ole2.h>

#include "app/panes/epdlgsymbolreset.h"
#include "app/panes/epdlgtoolitem.h"
#include "app/panes/epstorage.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/esobject.h"
#include "document/core/essettings.h"
#include "document/style/essheetpass.h"

namespace
{
// Keeps a group of symbols as a singly linked list that owns them, and carries it between memory,
// a library stream and the clipboard. Load and Save reach the stream through epStorage and pass it
// to Serialize, which picks the reading or writing body; single symbols travel as data blocks led
// by a kind byte and a version. Symbols are written and read against the list's own sheet, so an
// esSheetPass is opened and the sheet handled before any symbol data. The editing methods change
// the chain in memory and then rewrite the whole group with Save. The epSymbolListFile functions
// at the end are separate and store only the captions and paths of groups.
const int kSlReadMode = 2;
const int kSlWriteMode = 1;
const DWORD kSlStyleParts = 0x10FFFF;
const WORD kSlDefaultName = 2059;
const WORD kSlSaveFailed = 2055;
// The least a stored symbol takes: its kind byte, the box rectangle and child count, the
// extra block's flags and the shortest string.
const LONG kSlMinSymbolBytes = 1 + 16 + 4 + 1 + 4;
// Larger group lists are not read: the file holds a few captions and paths.
const LONG kSlMaxGroupFileBytes = 16 << 20;
// A group entry is three strings, each taking at least 4 bytes.
const LONG kSlMinGroupBytes = 3 * 4;

LONG SlBytesLeft(const zArchive& ar)
{
    zBaseBuffer* buffer = ar.GetBufferObj();
    // Without a buffer nothing is left, so any nonzero count checked against this is refused as
    // damage.
    return buffer ? buffer->GetLength() - buffer->GetPosition() : 0;
}

zwstr SlUpper(const zwstr& text)
{
    zwstr upper(text);
    upper.MakeUpper();
    return upper;
}

// The data folder without its final separator, upper-cased.
zwstr SlDataFolder(int create)
{
    // The separators must go because StorePath cuts this prefix off and needs the remainder to
    // begin with one, the mark LoadPath looks for.
    zwstr folder = epGetDataPath(u"Data", create);
    while (!folder.IsEmpty() && (folder.GetLast() == u'\\' || folder.GetLast() == u'/'))
        folder = folder.Left((unsigned)folder.GetLength() - 1);
    return SlUpper(folder);
}
} // namespace

epSymbolList::epSymbolList() : sheet(nullptr) {}

epSymbolList::~epSymbolList()
{
    ForgetPictures();
    // An exception leaving a destructor ends the program, so a failure is reported here instead.
    try
    {
        Clear();
    }
    catch (...)
    {
        esMsgBox(u"The symbol group could not be released.", MB_ICONINFORMATION);
    }
}

void epSymbolList::Clear()
{
    ForgetPictures();
    // Follows the links rather than count, because SerializeSymbol can leave one symbol in a list
    // whose count is 0.
    for (epSbGrap* s = first; s;)
    {
        // Read before the delete, after which s can no longer be followed.
        epSbGrap* next = s->next;
        delete s;
        s = next;
    }
    first = nullptr;
    selected = nullptr;
    count = 0;
}

void epSymbolList::SetViewMode(int mode)
{
    ForgetPictures();
    if (mode < 0 || mode > 5) return;
    // The mode lives in the upper four bits and the lower four are kept: mode 3 over 0x12 gives
    // 0x32. A mode outside 0 to 5 changes nothing.
    modeByte = (BYTE)((mode << 4) | (modeByte & 0x0F));
}

// The list takes ownership of the symbol and selects it, so a caller that wants no selection must
// clear it afterwards, as ReadBody does.
void epSymbolList::InsertAt(epSbGrap* symbol, int position)
{
    ForgetPictures();
    if (!symbol) return;
    symbol->next = nullptr;
    if (!first || position == 0)
    {
        symbol->next = first;
        first = symbol;
    }
    else
    {
        // In A, B, C position 2 stops at B and the new symbol becomes the third, while -1 or 9
        // runs on to C and appends.
        epSbGrap* before = first;
        // Past the end, or -1: behind the last one.
        for (int i = 1; before->next && (position < 0 || i < position); ++i) before = before->next;
        symbol->next = before->next;
        before->next = symbol;
    }
    ++count;
    selected = symbol;
}

void epSymbolList::Remove(epSbGrap* symbol)
{
    ForgetPictures();
    if (!symbol) return;
    // link is the address of the pointer that leads to the symbol, so the head and later places
    // need the same single assignment. A symbol that is not in this list is neither unlinked nor
    // deleted.
    epSbGrap** link = &first;
    while (*link && *link != symbol) link = &(*link)->next;
    if (!*link) return;
    *link = symbol->next;
    if (selected == symbol) selected = nullptr;
    // A list loaded by SerializeSymbol holds a symbol at count 0, so the count must not be lowered
    // blindly.
    if (count) --count;
    delete symbol;
}

int epSymbolList::IndexOf(const epSbGrap* symbol) const
{
    int i = 0;
    for (epSbGrap* s = first; s; s = s->next, ++i)
        if (s == symbol) return i;
    return -1;
}

epSbGrap* epSymbolList::GetAt(int position) const
{
    if (position < 0) return nullptr;
    epSbGrap* s = first;
    for (int i = 0; s && i < position; ++i) s = s->next;
    return s;
}

int epSymbolList::GetSelIndex() const
{
    return selected ? IndexOf(selected) : -1;
}

int epSymbolList::SelectAt(int position)
{
    // A position outside the list leaves the old selection in place.
    epSbGrap* s = GetAt(position);
    if (!s) return 0;
    selected = s;
    return 1;
}

void epSymbolList::CollectStyles(esStyleSheet* into)
{
    for (epSbGrap* s = first; s; s = s->next) s->CollectStyles(into);
}

// ---------------------------------------------------------------- the list stream

void epSymbolList::Load()
{
    ForgetPictures();
    // Set first and cleared only after the whole stream has been read, so every early way out
    // leaves the group marked; Paste refuses such a group.
    unavailable = 1;
    if (filePath.IsEmpty() || !epFileExist(filePath, 0) || StgIsStorageFile(filePath) != S_OK) return;
    Clear();
    {
        // The inner block ends storage's life, and with it the exclusive hold on the file, as soon
        // as reading is over.
        epStorage storage(filePath);
        storage.SetAccessMode(STGM_READ);
        IStorage* folder = storage.OpenPath(folderPath);
        IStream* stream = folder ? storage.OpenStream(folder, streamName, STGM_READ) : nullptr;
        std::unique_ptr<zSharedMemory> payload(stream ? storage.ReadStream(stream) : nullptr);
        if (stream) stream->Release();
        if (payload)
        {
            try
            {
                zArchive ar(payload.get(), 1);
                const BYTE kind = ar.ReadByte();
                const DWORD version = ar.ReadDWord();
                if (esObject::IsCanRead(version, 0) && kind == kListKind)
                {
                    Serialize(ar, version);
                    unavailable = 0;
                }
            }
            catch (int)
            {
            }
            catch (const std::bad_alloc&)
            {
            }
        }
    }
    // A throw midway leaves the symbols read so far in the chain; a group is kept whole or not at
    // all.
    if (unavailable) Clear();
}

int epSymbolList::Save()
{
    ForgetPictures();
    if (filePath.IsEmpty() || !epFileExist(filePath, 0) || StgIsStorageFile(filePath) != S_OK) return 0;
    epStorage storage(filePath);
    storage.SetAccessMode(STGM_READWRITE);
    IStorage* folder = storage.OpenPath(folderPath);
    // The stream is opened, not created: a group whose stream does not exist yet cannot be saved
    // this way and gives 0.
    IStream* stream = folder ? storage.OpenStream(folder, streamName, STGM_WRITE) : nullptr;
    if (!stream) return 0;
    BOOL written = FALSE;
    try
    {
        // The group is built in memory first, so an exception while serializing leaves the stored
        // stream as it was.
        zMemory bytes(256);
        zArchive ar(&bytes, 0);
        Serialize(ar, kListVersion);
        ar.Close();
        // Exactly the bytes written: a global block may carry slack.
        zSharedMemory buffer(bytes.GetData(), (unsigned)bytes.GetLength());
        written = storage.WriteStream(stream, &buffer);
    }
    catch (int)
    {
    }
    catch (const std::bad_alloc&)
    {
    }
    stream->Release();
    storage.Close();
    return written ? 1 : 0;
}

void epSymbolList::Serialize(zArchive& ar, DWORD version)
{
    ForgetPictures();
    if (ar.IsStoring())
        WriteBody(ar);
    else
        ReadBody(ar, version);
}

// Writes the kind byte and version itself, whereas ReadBody starts after them because Load has
// already read both to check them.
void epSymbolList::WriteBody(zArchive& ar)
{
    esSheetPass pass(&sheet, kSlWriteMode, kListVersion);
    if (!pass) return;
    // The symbols' styles must be in the sheet before it is written, as the sheet precedes the
    // symbols that refer to it.
    if (count > 0) CollectStyles(&sheet);
    ar.WriteByte(kListKind);
    ar.WriteDWord(sheet.version());
    ar.WriteWord(count);
    ar.WriteWord(1);
    ar.WriteByte(modeByte);
    // An empty group ends here after 10 bytes (1 + 4 + 2 + 2 + 1); ReadBody returns at the same
    // point for a count of 0.
    if (count == 0) return;
    sheet.Serialize(ar, kSlStyleParts);
    ar.WriteWord(reserved);
    // count must match the number of linked symbols, because the reader takes exactly that many.
    for (epSbGrap* s = first; s; s = s->next)
    {
        ar.WriteByte(s->IsGraphic() ? kGraphicKind : kTextKind);
        s->Serialize(ar, &sheet, 0);
        s->SerializeExtra(ar);
    }
}

void epSymbolList::ReadBody(zArchive& ar, DWORD version)
{
    // The count is checked against the bytes that follow the mode byte: with 100 bytes left at
    // most 3 symbols (100 / 26) are believed. Symbols are appended to what the list already holds,
    // which is why Load clears it first.
    const WORD stored = ar.ReadWord();
    ar.ReadWord();
    modeByte = ar.ReadByte();
    selected = nullptr;
    if (stored == 0) return;
    // Every symbol takes some bytes: a count beyond them is damage, found before anything is made.
    if (stored > SlBytesLeft(ar) / kSlMinSymbolBytes) zApiThrowMemoryException();
    esSheetPass pass(&sheet, kSlReadMode, version);
    if (!pass) return;
    sheet.Serialize(ar, kSlStyleParts);
    reserved = ar.ReadWord();
    for (WORD i = 0; i < stored; ++i)
    {
        const BYTE kind = ar.ReadByte();
        // Any kind other than kGraphicKind is read as text.
        epSbGrap* symbol = kind == kGraphicKind ? new epSbGrap : new epSbText;
        // Linked before it is read: if Serialize throws, the list already owns the symbol and
        // Clear frees it.
        InsertAt(symbol, -1);
        symbol->Serialize(ar, &sheet, 0);
        symbol->SerializeExtra(ar);
    }
    // InsertAt selected each symbol in turn; a freshly read group starts without a selection.
    selected = nullptr;
}

// ---------------------------------------------------------------- symbol data blocks

void epSymbolList::MoveToOrigin(epSbGrap* symbol)
{
    const zRect& solid = symbol->GetSolidRect(1);
    // Copied, since solid is a reference and the symbol is about to move. A drawing at left 30,
    // top -12 is moved by -30, 12.
    const LONG left = solid.left, top = solid.top;
    if (left == 0 && top == 0) return;
    // A drawing whose extent no coordinate can hold comes only from damaged bytes.
    const long long width = (long long)solid.right - left, height = (long long)solid.bottom - top;
    // INT_MIN has no positive counterpart, so negating it for the move would overflow; the extents
    // are computed in 64 bits for the same reason.
    if (left == INT_MIN || top == INT_MIN || width > INT_MAX || height > INT_MAX || width < -(long long)INT_MAX ||
        height < -(long long)INT_MAX)
        zApiThrowMemoryException();
    symbol->Move(-left, -top);
    symbol->RecalcLayout();
}

// The two directions are not mirror images. Writing puts out one symbol with its kind byte and
// version and leaves the chain alone; reading replaces the whole list and expects the archive to
// stand behind the version, which the caller passes in. The reading side takes the sheet and the
// drawing, not the name or icon.
int epSymbolList::SerializeSymbol(zArchive& ar, epSbGrap* symbol, DWORD version)
{
    if (ar.IsStoring())
    {
        if (!symbol) return 1;
        esSheetPass pass(&sheet, kSlWriteMode, kListVersion);
        if (!pass) return 1;
        symbol->CollectStyles(&sheet);
        BYTE kind = symbol->IsGraphic() ? kGraphicKind : kTextKind;
        // The two flag bits announce the optional name and icon, which follow in this order;
        // readers mask the flags off with 0x3F to get the kind.
        if (!symbol->name.IsEmpty()) kind |= kNamedBit;
        if (symbol->GetIcon()) kind |= kIconBit;
        ar.WriteByte(kind);
        ar.WriteDWord(sheet.version());
        sheet.Serialize(ar, kSlStyleParts);
        symbol->WriteData(ar, &sheet);
        if (kind & kNamedBit) ar << symbol->name;
        if (kind & kIconBit) symbol->SerializeIcon(ar);
        return 1;
    }
    Clear();
    auto* made = new epSbGrap;
    // The one member of a list that stays at count 0: a library item, not a group.
    first = made;
    try
    {
        if (esSheetPass pass(&sheet, kSlReadMode, version); pass)
        {
            sheet.Serialize(ar, kSlStyleParts);
            made->ReadData(ar, &sheet);
        }
        MoveToOrigin(made);
    }
    catch (int)
    {
        Clear();
        return 0;
    }
    catch (const std::bad_alloc&)
    {
        Clear();
        return 0;
    }
    return 1;
}

HGLOBAL epSymbolList::MakeSymbolData(epSbGrap* symbol)
{
    // Only a symbol of this list is accepted, because it is written against this list's sheet. The
    // caller frees the returned block with GlobalFree.
    if (!symbol || IndexOf(symbol) < 0) return nullptr;
    try
    {
        zMemory bytes(256);
        zArchive ar(&bytes, 0);
        SerializeSymbol(ar, symbol, kListVersion);
        ar.Close();
        const SIZE_T size = (SIZE_T)bytes.GetLength();
        // A movable block of size 0 would be created as discarded and have no memory to lock,
        // hence at least 1 byte.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
        if (!block) return nullptr;
        if (size)
        {
            std::memcpy(::GlobalLock(block), bytes.GetData(), size);
            ::GlobalUnlock(block);
        }
        return block;
    }
    catch (int)
    {
    }
    catch (const std::bad_alloc&)
    {
    }
    return nullptr;
}

epSbGrap* epSymbolList::ReadSymbolData(HGLOBAL block)
{
    if (!block) return nullptr;
    std::unique_ptr<zSharedMemory> memory(zSharedMemory::CopyFrom(block));
    if (!memory) return nullptr;
    // The result is not linked into the list: the caller owns it and must insert or delete it. Its
    // styles, however, are read through this list's sheet, so it belongs in this list.
    std::unique_ptr<epSbGrap> symbol;
    try
    {
        zArchive ar(memory.get(), 1);
        const BYTE kind = ar.ReadByte();
        const DWORD version = ar.ReadDWord();
        if (!esObject::IsCanRead(version, 1)) return nullptr;
        if ((kind & 0x3F) == kTextKind)
            symbol.reset(new epSbText);
        else if ((kind & 0x3F) == kGraphicKind)
            symbol.reset(new epSbGrap);
        else
            return nullptr;
        {
            esSheetPass pass(&sheet, kSlReadMode, version);
            if (!pass) return nullptr;
            try
            {
                sheet.Serialize(ar, kSlStyleParts);
                symbol->ReadData(ar, &sheet);
            }
            catch (int)
            {
                // The symbol as far as it was read.
                return symbol.release();
            }
        }
        // An int thrown from here on costs only the name or icon, as the drawing is complete and
        // is still returned. One thrown before the symbol was made returns null, and running out
        // of memory gives up the symbol altogether.
        if (kind & kNamedBit) ar >> symbol->name;
        if (kind & kIconBit) symbol->SerializeIcon(ar);
    }
    catch (int)
    {
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    return symbol.release();
}

// Makes a new list holding the one symbol, selected, which the caller owns. Unlike ReadSymbolData
// it accepts no partial result: a caught exception at any step gives null.
epSymbolList* epSymbolList::FromSymbolData(zBaseBuffer* buffer)
{
    if (!buffer) return nullptr;
    auto list = std::make_unique<epSymbolList>();
    int done = 0;
    try
    {
        zArchive ar(buffer, 1);
        const BYTE kind = ar.ReadByte();
        const DWORD version = ar.ReadDWord();
        if (!esObject::IsCanRead(version, 0)) return nullptr;
        epSbGrap* symbol = (kind & 0x3F) == kGraphicKind ? new epSbGrap : new epSbText;
        // The list owns the symbol before any of its data is read, so a throw frees it together
        // with the list.
        list->InsertAt(symbol, 0);
        if (esSheetPass pass(&list->sheet, kSlReadMode, version); pass)
        {
            // A copy: the loader's buffer is shared.
            const WCHAR* text = esHelper::LoadAppString(kSlDefaultName);
            // Set before reading, so a block without a stored name keeps this default and one with
            // a name overwrites it.
            symbol->name = text ? zwstr(text) : zwstr();
            list->sheet.Serialize(ar, kSlStyleParts);
            symbol->ReadData(ar, &list->sheet);
            if (kind & kNamedBit) ar >> symbol->name;
            if (kind & kIconBit) symbol->SerializeIcon(ar);
            done = 1;
        }
        if (done) MoveToOrigin(symbol);
    }
    catch (int)
    {
        done = 0;
    }
    catch (const std::bad_alloc&)
    {
        done = 0;
    }
    return done ? list.release() : nullptr;
}

epSymbolList* epSymbolList::FromBytes(const void* data, size_t size)
{
    // Lengths and positions in the buffers are signed 32-bit, so larger blocks are refused.
    if (!data || size == 0 || size > 0x7FFFFFFF) return nullptr;
    zSharedMemory memory(const_cast<void*>(data), (unsigned)size);
    return FromSymbolData(&memory);
}

epSymbolList* epSymbolList::FromClipboard(CWnd* owner)
{
    if (!::OpenClipboard(owner ? owner->GetSafeHwnd() : nullptr)) return nullptr;
    HANDLE data = ::GetClipboardData(esSetting::YGK_Grap);
    // The text format is tried only when the clipboard has no YGK_Grap data.
    if (!data) data = ::GetClipboardData(esSetting::YGK_Text);
    epSymbolList* list = nullptr;
    if (data)
    {
        // The handle stays the clipboard's property: it is read and unlocked before CloseClipboard
        // and never freed here.
        const SIZE_T size = ::GlobalSize(data);
        if (const void* bytes = ::GlobalLock(data))
        {
            list = FromBytes(bytes, size);
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return list;
}

// ---------------------------------------------------------------- editing

int epSymbolList::AddSymbol(CWnd* wnd, epSymbolList* source, int position)
{
    epSbGrap* symbol = source ? source->first : nullptr;
    if (!symbol) return 0;
    // The dialog is skipped only for a text symbol in view mode 5; in every other case leaving it
    // without OK adds nothing.
    if (!(GetViewMode() == 5 && !symbol->IsGraphic()))
    {
        epDlgToolItem dialog(wnd);
        dialog.SetSymbol(symbol, 1, &source->sheet);
        if (dialog.DoModal() != IDOK) return 0;
    }
    // The symbol goes through a data block instead of being relinked: this reads it against this
    // list's sheet and leaves the source to free its own symbol.
    HGLOBAL block = source->MakeSymbolData(symbol);
    epSbGrap* made = block ? ReadSymbolData(block) : nullptr;
    if (block) ::GlobalFree(block);
    if (!made) return 0;
    // The block carries the name and icon but not the part SerializeExtra writes, so that is
    // copied directly.
    made->CopyExtra(*symbol);
    InsertAt(made, position);
    if (!Save())
    {
        esMsgBox(kSlSaveFailed, MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

int epSymbolList::Paste(CWnd* wnd)
{
    // Save rewrites the whole stream, so pasting into a group that could not be read would replace
    // its stored symbols with the pasted one alone.
    if (unavailable) return 0;
    std::unique_ptr<epSymbolList> source(FromClipboard(wnd));
    if (!source) return 0;
    return AddSymbol(wnd, source.get(), -1);
}

int epSymbolList::ReplaceFromClipboard(CWnd* wnd, int position)
{
    ForgetPictures();
    // A negative position means the selected symbol; without a target the clipboard is not even
    // opened.
    epSbGrap* target = position >= 0 ? GetAt(position) : selected;
    if (!target) return 0;
    std::unique_ptr<epSymbolList> source(FromClipboard(wnd));
    if (!source) return 0;
    int result = 0;
    if (source->selected)
    {
        selected = target;
        epDlgSymbolReset dialog(wnd);
        dialog.SetLists(this, source.get());
        if (dialog.DoModal() == IDOK)
        {
            HGLOBAL block = source->MakeSymbolData(source->selected);
            epSbGrap* made = block ? ReadSymbolData(block) : nullptr;
            if (block) ::GlobalFree(block);
            if (made)
            {
                // The replacement keeps the old symbol's name, and its icon too when it brings
                // none of its own.
                made->name = target->name;
                if (!made->GetIcon() && target->GetIcon())
                {
                    // A clone, because the target and its icon go away below while the new symbol
                    // lives on.
                    made->SetIcon(target->GetIcon()->Clone(0, 0, epSbGrap::kIconSize, epSbGrap::kIconSize,
                                                           Gdiplus::PixelFormat32bppARGB));
                    made->flags |= 1;
                }
                // The new symbol takes the target's place in the chain.
                epSbGrap** link = &first;
                while (*link && *link != target) link = &(*link)->next;
                // The new symbol takes over the link before the target is deleted. One symbol
                // stands in for another, so count does not change and InsertAt is not used.
                made->next = target->next;
                *link = made;
                delete target;
                // selected still points at the deleted target and must be moved to the new symbol.
                selected = made;
                // A failed save is reported, but the result stays 1 because the list in memory has
                // changed.
                if (!Save()) esMsgBox(kSlSaveFailed, MB_ICONINFORMATION);
                result = 1;
            }
        }
    }
    return result;
}

int epSymbolList::EditSymbol(CWnd* wnd, epSbGrap* symbol)
{
    ForgetPictures();
    if (!symbol) return 0;
    epDlgToolItem dialog(wnd);
    dialog.SetSymbol(symbol, 0, &sheet);
    if (dialog.DoModal() != IDOK) return 0;
    // The dialog was given the list's own symbol and sheet, so only the stream is still to be
    // updated; the result is 1 even if that fails.
    if (!Save()) esMsgBox(kSlSaveFailed, MB_ICONINFORMATION);
    return 1;
}

// ---------------------------------------------------------------- "Symbols.lst"

zwstr epSymbolListFile::GetPath()
{
    const zwstr folder = epGetDataPath(u"Data", 1);
    return folder.IsEmpty() ? folder : folder + u"Symbols.lst";
}

zwstr epSymbolListFile::StorePath(const zwstr& path, const zwstr& dataFolder)
{
    zwstr upper = SlUpper(path);
    const zwstr prefix = SlUpper(dataFolder);
    const unsigned n = (unsigned)prefix.GetLength();
    // With the folder C:\DATA, "c:\data/res1.sds" is stored as "\RES1.SDS", while
    // "C:\DATABASE\X.SDS" stays whole because no separator follows the prefix. The length test
    // comes first so that upper[n] exists.
    if (n && (unsigned)upper.GetLength() > n && upper.Left(n).Compare(prefix) == 0 &&
        (upper[n] == u'\\' || upper[n] == u'/'))
    {
        zwstr rest = upper.Mid(n, (unsigned)upper.GetLength() - n);
        rest.Replace(u'/', u'\\');
        return rest;
    }
    return upper;
}

zwstr epSymbolListFile::LoadPath(const zwstr& stored, const zwstr& dataFolder)
{
    zwstr path = SlUpper(stored);
    // The reverse of StorePath: "\RES1.SDS" with the folder C:\DATA becomes C:\DATA\RES1.SDS, so
    // stored groups still resolve after the data folder has moved.
    if (!path.IsEmpty() && path[0] == u'\\') path = dataFolder + path;
    return path;
}

int epSymbolListFile::Read(const zwstr& path, std::vector<epSymbolGroupEntry>& groups)
{
    groups.clear();
    if (path.IsEmpty() || !epFileExist(path, 0)) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    const LONG size = file.GetLength();
    if (size <= 0 || size > kSlMaxGroupFileBytes) return 0;
    const zwstr data = SlDataFolder(0);
    try
    {
        zArchive ar(&file, 1);
        const DWORD n = ar.ReadDWord();
        // Refuses a damaged count before the loop: 100 remaining bytes can hold at most 8 entries
        // of 12 bytes.
        if (n > (DWORD)(SlBytesLeft(ar) / kSlMinGroupBytes)) zApiThrowMemoryException();
        for (DWORD i = 0; i < n; ++i)
        {
            epSymbolGroupEntry entry;
            zwstr stored;
            ar >> entry.caption >> stored >> entry.folderPath;
            entry.filePath = LoadPath(stored, data);
            groups.push_back(entry);
        }
    }
    catch (int)
    {
        // Entries read before the failure are still in groups, so callers must go by the result.
        return 0;
    }
    return 1;
}

int epSymbolListFile::Write(const zwstr& path, const std::vector<epSymbolGroupEntry>& groups)
{
    if (path.IsEmpty()) return 0;
    const zwstr data = SlDataFolder(1);
    try
    {
        zFileSerializer out(path, 0, 4096);
        out.WriteDWord((DWORD)groups.size());
        // Caption, file path, folder path: Read takes the strings back in this order.
        for (const auto& g : groups) out << g.caption << StorePath(g.filePath, data) << g.folderPath;
        // Flush is tested before closing, so that data which could not be written gives 0 instead
        // of passing as success.
        if (!out.Flush()) return 0;
        out.Close();
    }
    catch (int)
    {
        return 0;
    }
    return 1;
}
