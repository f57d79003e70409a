#pragma once
// The one gate through which the program's copy and paste commands reach the clipboard.
//
// Beyond the plain clipboard calls it keeps what is copied inside a homework document in the
// process: that data never reaches the system clipboard, so it pastes back into the same
// document and nowhere else. It also picks, from a set of wanted-format flags, the format a paste
// will use, in a fixed order of preference, and registers "EP Client Item" (the program's own
// graphics data cached beside a copied embedded object).
//
// One instance for the program (epClipboardGuard::Instance()); user-interface thread only.
#include <windows.h>
#include "base/znocopy.h"

class esBaseDoc;

// Wanted-format flags of FindFormat and GetFormat.
enum : DWORD
{
    EP_CLIP_TEXT_TARGET = 0x80000000,
    EP_CLIP_YGK_TEXT = 0x1,
    EP_CLIP_YGK_GRAP = 0x2,
    EP_CLIP_CLIENT_ITEM = 0x4,
    // Another program's MathType equation ("MathType EF").
    EP_CLIP_MATHTYPE = 0x8,
    EP_CLIP_SNGL_EXAM = 0x10,
    EP_CLIP_MULT_EXAM = 0x20,
    EP_CLIP_EXAM_ITEM = 0x40,
    EP_CLIP_UNICODETEXT = 0x10000,
    EP_CLIP_TEXT = 0x20000,
    EP_CLIP_DIB = 0x40000,
    EP_CLIP_BITMAP = 0x80000,
    EP_CLIP_ENHMETAFILE = 0x100000,
    EP_CLIP_METAFILEPICT = 0x200000,
    EP_CLIP_OLE = 0x400000,
};
// The value FindFormat reports for an embedded object that can be pasted.
const UINT EP_CLIP_FORMAT_OLE = 49162;

class epClipboardGuard
{
public:
    epClipboardGuard();
    // Frees the private data.
    ~epClipboardGuard();
    Z_NO_COPY(epClipboardGuard);

    static epClipboardGuard& Instance();
    // The number of "EP Client Item".
    static WORD GetClientItemFormat();

    // Whether the clipboard is open for owner (the owner is kept while it is).
    int Open(HWND owner);
    void Close();
    // 0 unless open; drops the private data, then empties the clipboard.
    int Empty();
    // Hands data (a GlobalAlloc block) to the clipboard; nothing for null data.
    void SetData(UINT format, HANDLE data);
    // The program's clip data of doc (kind 5 text, any other graphics): for a homework document
    // it becomes the private data, else it goes to the clipboard. 0 when data is null or the
    // clipboard is not open: the caller then frees the data; otherwise the data is taken.
    int SetDocData(esBaseDoc* doc, HGLOBAL data, BYTE kind);
    // The data of the format (borrowed), null unless open. A homework document reads only its
    // own private copy, and "EP Client Item" from the clipboard.
    HANDLE GetData(esBaseDoc* doc, UINT format);
    // The first available format in the order of preference for the flags; 0 when none.
    UINT FindFormat(int flags);
    // FindFormat's result, which drops the private data (the clipboard holds newer data); when
    // it finds none, the private format for its own document, else 0.
    UINT GetFormat(int flags, esBaseDoc* doc);

    HWND GetOwner() const { return m_hOwner; }
    int IsOpen() const { return m_bOpen; }
    int HasPrivateData() const { return m_hPrivate ? 1 : 0; }

private:
    void FreePrivate();

    HWND m_hOwner;
    int m_bOpen = 0;
    // Owned.
    HGLOBAL m_hPrivate;
    UINT m_nPrivateFormat;
    // Not owned: only compared with.
    esBaseDoc* m_pPrivateDoc;
};
