// The clipboard gate: the private copy of homework documents and the order of preference of the
// formats a paste takes.
#include "app/dialogs/function/epclipboardguard.h"

#include "document/core/essettings.h"
#include "document/doc/esbasedoc.h"

namespace
{
// Zero means not registered yet. Windows returns the same id for the same name, so registering
// again elsewhere is harmless.
WORD g_clientItemFormat = 0;

// Format 0 counts as absent, which covers a registration that failed.
bool GuardHas(UINT format)
{
    return format && ::IsClipboardFormatAvailable(format);
}

// An embedded object the framework could make an item from.
bool GuardHasOleObject()
{
    return GuardHas(::RegisterClipboardFormatW(u"Embed Source")) || GuardHas(::RegisterClipboardFormatW(u"Embedded Object"));
}

bool GuardIsHomeWork(esBaseDoc* doc)
{
    return doc && doc->IsHomeWork(0);
}
} // namespace

epClipboardGuard::epClipboardGuard() : m_hOwner(nullptr), m_hPrivate(nullptr), m_nPrivateFormat(0), m_pPrivateDoc(nullptr)
{
    if (!g_clientItemFormat) g_clientItemFormat = (WORD)::RegisterClipboardFormatW(u"EP Client Item");
}

epClipboardGuard::~epClipboardGuard()
{
    FreePrivate();
}

epClipboardGuard& epClipboardGuard::Instance()
{
    static epClipboardGuard guard;
    return guard;
}

WORD epClipboardGuard::GetClientItemFormat()
{
    if (!g_clientItemFormat) g_clientItemFormat = (WORD)::RegisterClipboardFormatW(u"EP Client Item");
    return g_clientItemFormat;
}

// Handle, format and document are cleared together, because GetData and GetFormat judge the
// private copy by all of them.
void epClipboardGuard::FreePrivate()
{
    if (m_hPrivate) ::GlobalFree(m_hPrivate);
    m_hPrivate = nullptr;
    m_nPrivateFormat = 0;
    m_pPrivateDoc = nullptr;
}

int epClipboardGuard::Open(HWND owner)
{
    // A null owner may open the clipboard too: whether it is open is kept apart from the owner.
    m_bOpen = ::OpenClipboard(owner) ? 1 : 0;
    m_hOwner = m_bOpen ? owner : nullptr;
    return m_bOpen;
}

void epClipboardGuard::Close()
{
    // CloseClipboard is called only after an Open that succeeded, so an extra Close does nothing.
    if (m_bOpen) ::CloseClipboard();
    m_bOpen = 0;
    m_hOwner = nullptr;
}

int epClipboardGuard::Empty()
{
    // The private copy goes only when the clipboard is open, just before the shared contents.
    if (!m_bOpen) return 0;
    FreePrivate();
    return ::EmptyClipboard() ? 1 : 0;
}

void epClipboardGuard::SetData(UINT format, HANDLE data)
{
    // A null handle would announce delayed rendering to Windows, so it is dropped.
    if (data) ::SetClipboardData(format, data);
}

int epClipboardGuard::SetDocData(esBaseDoc* doc, HGLOBAL data, BYTE kind)
{
    if (!data || !m_bOpen) return 0;
    const UINT format = kind == 5 ? esSetting::YGK_Text : esSetting::YGK_Grap;
    // Homework data never reaches the system clipboard here: the guard takes over the handle and
    // frees it when the copy is replaced, emptied or destroyed. In the other case the handle is
    // passed to the system.
    if (GuardIsHomeWork(doc))
    {
        FreePrivate();
        m_hPrivate = data;
        m_nPrivateFormat = format;
        m_pPrivateDoc = doc;
        return 1;
    }
    ::SetClipboardData(format, data);
    return 1;
}

HANDLE epClipboardGuard::GetData(esBaseDoc* doc, UINT format)
{
    if (!m_bOpen) return nullptr;
    // A homework document gets its own private copy back if the format matches; from the system
    // clipboard it may take only the client item format. The returned handle still belongs to the
    // guard or the clipboard, so the caller must not free it.
    if (GuardIsHomeWork(doc))
    {
        if (doc == m_pPrivateDoc && m_hPrivate && format == m_nPrivateFormat) return m_hPrivate;
        if (format != GetClientItemFormat()) return nullptr;
    }
    return ::GetClipboardData(format);
}

UINT epClipboardGuard::FindFormat(int flags)
{
    const DWORD f = (DWORD)flags;
    // A format counts only if the caller asked for it and the clipboard holds it.
    auto take = [f](DWORD flag, UINT format) { return (f & flag) && GuardHas(format); };
    const UINT client = GetClientItemFormat();
    if (f & EP_CLIP_TEXT_TARGET)
    {
        // The order is the preference: with both YGK_Text and CF_UNICODETEXT requested and
        // present, YGK_Text is returned.
        const struct
        {
            DWORD flag;
            UINT format;
        } order[] = {
            {EP_CLIP_YGK_TEXT, esSetting::YGK_Text},          {EP_CLIP_YGK_GRAP, esSetting::YGK_Grap},
            {EP_CLIP_SNGL_EXAM, esSetting::YGK_SnglExamData}, {EP_CLIP_MULT_EXAM, esSetting::YGK_MultExamData},
            {EP_CLIP_EXAM_ITEM, esSetting::YGK_ExamItem},     {EP_CLIP_CLIENT_ITEM, client},
            {EP_CLIP_MATHTYPE, esSetting::YGK_MathTypeZQ},
            {EP_CLIP_UNICODETEXT, CF_UNICODETEXT},            {EP_CLIP_TEXT, CF_TEXT},
        };
        for (const auto& o : order)
            if (take(o.flag, o.format)) return o.format;
        // A text target takes a picture of text whatever it asked for.
        if (GuardHas(CF_ENHMETAFILE)) return CF_ENHMETAFILE;
    }
    else
    {
        if (take(EP_CLIP_YGK_GRAP, esSetting::YGK_Grap)) return esSetting::YGK_Grap;
        if (take(EP_CLIP_CLIENT_ITEM, client)) return client;
        if (take(EP_CLIP_ENHMETAFILE, CF_ENHMETAFILE)) return CF_ENHMETAFILE;
    }
    if (take(EP_CLIP_METAFILEPICT, CF_METAFILEPICT)) return CF_METAFILEPICT;
    if (take(EP_CLIP_BITMAP, CF_BITMAP)) return CF_BITMAP;
    if (take(EP_CLIP_DIB, CF_DIB)) return CF_DIB;
    // Either OLE format is reported as this one marker value, not as the registered format that
    // was found.
    if ((f & EP_CLIP_OLE) && GuardHasOleObject()) return EP_CLIP_FORMAT_OLE;
    return 0;
}

UINT epClipboardGuard::GetFormat(int flags, esBaseDoc* doc)
{
    const UINT f = FindFormat(flags);
    // The private copy is offered only when the system clipboard has nothing suitable, and only to
    // the document it came from. A suitable shared format wins and discards the private copy, so
    // even this query can change the guard's state.
    if (!f) return (doc && doc == m_pPrivateDoc && m_hPrivate) ? m_nPrivateFormat : 0;
    FreePrivate();
    return f;
}
