#pragma once
// The clipboard's state: the one seam between the clipboard calls and where the data lives.
// The store holds this process's data; a display back end that bridges the screen's clipboard
// installs a Bridge, and the calls above the store stay as they are: what this process puts on
// the clipboard is published to the screen when the clipboard is closed, and what another
// client owns replaces the store's data when the clipboard is next opened or asked.
#include "wintypes.h"

#include <mutex>
#include <utility>
#include <vector>

namespace win32_clipboard
{

struct Entry
{
    UINT format;
    HANDLE data;        // a GlobalAlloc block, or the object of an object format; the clipboard owns it
    bool made = false;  // converted from another text format, or read from the screen's owner
};

// One format's bytes, as its block holds them.
using Formats = std::vector<std::pair<UINT, std::vector<BYTE>>>;

// The screen's clipboard as the store sees it. Every call is made without the store's lock
// held: the bridge may wait on another client, and that client may be this process.
class Bridge
{
public:
    virtual ~Bridge() = default;
    // This process's clipboard changed: own the screen's clipboard and serve these formats.
    virtual void Publish(Formats formats) = 0;
    // Another client owns the screen's clipboard: an id that changes with each new owner;
    // 0 while this process owns it or nobody does.
    virtual unsigned long ForeignOwner() = 0;
    // The formats the other owner offers; empty when it does not say within the bound.
    virtual std::vector<UINT> ForeignFormats() = 0;
    // One format of the other owner's data; false when it does not deliver within the bounds.
    virtual bool Fetch(UINT format, std::vector<BYTE>& bytes) = 0;
};

struct Store
{
    std::mutex lock;
    DWORD openThread = 0; // 0: closed
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    DWORD sequence = 1;
    DWORD published = 1;        // the sequence the bridge last saw
    std::vector<Entry> entries; // in the order they were set
    unsigned long foreign = 0;  // the other owner whose formats `offered` lists (0: none)
    std::vector<UINT> offered;  // what it offers; its data is read on demand into `entries`
};

// The process's clipboard; built on first use and never destroyed.
Store& TheStore();

// A standard format whose data is a GDI object rather than a memory block (CF_ENHMETAFILE).
// The GDI stand-in, which stands above this library, says how such an object is checked,
// freed, turned into bytes for the screen and made again from the screen's bytes; until it
// does, the format takes blocks like any other.
struct ObjectFormat
{
    bool (*valid)(HANDLE object);
    void (*destroy)(HANDLE object);
    std::vector<BYTE> (*bytes)(HANDLE object);
    HANDLE (*make)(const std::vector<BYTE>& bytes); // null for bytes that make no object
};
// Installs the operations of a standard format (below 0x20); they must live as long as the process.
void SetObjectFormat(UINT format, const ObjectFormat* ops);

// Installs the screen's bridge (null removes it); the bridge must outlive its use. The back
// end calls it once, at start.
void SetBridge(Bridge* bridge);
// The screen's owner changed (the bridge saw it): the store drops data another owner replaced
// and the viewers hear of it.
void ScreenOwnerChanged();

// Tells the clipboard's viewers that the contents changed; the window layer installs it with
// the first viewer. Called without the store's lock held.
using NotifyProc = void (*)();
void SetViewerNotifier(NotifyProc notify);

} // namespace win32_clipboard
