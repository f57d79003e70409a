// The clipboard bridge: this process's clipboard as the X server's CLIPBOARD selection (the
// PRIMARY selection of mouse selections is not this clipboard and stays untouched).
//
// Serving runs on a thread of its own with its own connection, so that another client reading
// our data never waits for a window thread (which may itself be waiting for that client).
// Reading another owner's data opens a short-lived connection per transfer on the calling
// thread: its events are the transfer's alone, and a silent owner costs the caller the bound
// and nothing else. Large data moves by INCR both ways; what we read is capped, since the
// other owner is outside input.
#include "platform/win32/src/win32_clipboard_internal.h"
#include "platform/x11/src/x11_internal.h"
#include "winclipfmt.h"
#include "wintext.h"
#include "platform/x11/src/x11_picture.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>

namespace x11
{

namespace
{

constexpr size_t kChunk = 256 * 1024;        // larger data goes by INCR, in pieces of this size
constexpr size_t kMaxRead = 64u * 1024 * 1024; // the most we take from another owner
constexpr size_t kMaxOutgoing = 16;            // INCR transfers served at once
std::atomic<DWORD> g_boundMs{2000};
const char kPrivatePrefix[] = "application/x-plumera-";
// Private formats with a name of their own on the screen: the library's symbols travel between
// our processes as "application/x-plumera-graphics" and "-text".
const struct
{
    const char* format;
    const char* suffix;
} kNamedPrivate[] = {{"YRK Graphics", "graphics"}, {"YRK Text", "text"}};

Atom Intern(Display* d, const char* name)
{
    return XInternAtom(d, name, False);
}

std::u16string FormatName(UINT format)
{
    WCHAR name[256];
    int n = GetClipboardFormatNameW(format, name, 256);
    return std::u16string(name, (size_t)std::max(n, 0));
}

// The block's text up to its terminator, as UTF-8.
std::string Utf8Of(const std::vector<BYTE>& block)
{
    std::u16string text(block.size() / 2, u'\0');
    std::memcpy(text.data(), block.data(), text.size() * 2);
    text.resize(std::min(text.size(), text.find(u'\0')));
    return PlatformToUtf8(text.data(), text.size());
}

std::vector<BYTE> BlockOfUtf8(const std::vector<BYTE>& bytes)
{
    std::string utf8(bytes.begin(), bytes.end());
    std::u16string text = PlatformFromUtf8(utf8);
    std::vector<BYTE> block((text.size() + 1) * 2, 0);
    std::memcpy(block.data(), text.data(), text.size() * 2);
    return block;
}

DWORD Le32(const std::vector<BYTE>& b, size_t at)
{
    return at + 4 <= b.size() ? (DWORD)b[at] | (DWORD)b[at + 1] << 8 | (DWORD)b[at + 2] << 16 | (DWORD)b[at + 3] << 24
                              : 0;
}

void PutLe32(std::vector<BYTE>& b, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b[at + (size_t)i] = (BYTE)(v >> (8 * i));
}

// A packed DIB as a BMP file: the file header says where the pixels start, after the info
// header, the colour masks and the colour table.
std::vector<BYTE> BmpOfDib(const std::vector<BYTE>& dib)
{
    DWORD header = Le32(dib, 0);
    if (header < 12 || header > dib.size()) return {};
    size_t bits = header;
    if (header >= 40)
    {
        WORD bitCount = (WORD)(dib[14] | dib[15] << 8);
        DWORD compression = Le32(dib, 16), used = Le32(dib, 32);
        if (header == 40 && compression == 3 /* BI_BITFIELDS */) bits += 12;
        if (bitCount <= 8) bits += 4 * (used ? used : 1u << bitCount);
        else bits += 4 * used;
    }
    std::vector<BYTE> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLe32(file, 2, (DWORD)(14 + dib.size()));
    PutLe32(file, 10, (DWORD)(14 + std::min(bits, dib.size())));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

std::vector<BYTE> DibOfBmp(const std::vector<BYTE>& file)
{
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') return {};
    return std::vector<BYTE>(file.begin() + 14, file.end());
}

// The number after `key` in a clipboard HTML header, or -1.
long HtmlOffset(const std::string& text, const char* key)
{
    size_t at = text.find(key);
    if (at == std::string::npos || at > 512) return -1;
    return std::strtol(text.c_str() + at + std::strlen(key), nullptr, 10);
}

// The clipboard's HTML (a header of offsets, then the document) as plain HTML.
std::vector<BYTE> HtmlOfClipboard(const std::vector<BYTE>& block)
{
    std::string text(block.begin(), std::find(block.begin(), block.end(), 0));
    long start = HtmlOffset(text, "StartHTML:"), end = HtmlOffset(text, "EndHTML:");
    if (start < 0 || end < start || (size_t)end > text.size()) return std::vector<BYTE>(text.begin(), text.end());
    return std::vector<BYTE>(text.begin() + start, text.begin() + end);
}

std::vector<BYTE> ClipboardOfHtml(const std::vector<BYTE>& html)
{
    char header[160];
    const char* format = "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
                         "EndFragment:%010zu\r\n";
    size_t size = (size_t)std::snprintf(header, sizeof header, format, (size_t)0, (size_t)0, (size_t)0, (size_t)0);
    std::snprintf(header, sizeof header, format, size, size + html.size(), size, size + html.size());
    std::vector<BYTE> block(header, header + size);
    block.insert(block.end(), html.begin(), html.end());
    block.push_back(0);
    return block;
}

// The wide names of a CF_HDROP block; none for a block whose list does not start and end
// inside it (the block may come from any program of this session).
std::vector<std::u16string> FilesOfDrop(const std::vector<BYTE>& block)
{
    std::vector<std::u16string> files;
    const DWORD start = Le32(block, 0);
    if (block.size() < 20 || start < 20 || start >= block.size() || !Le32(block, 16)) return files;
    std::u16string name;
    for (size_t at = start; at + 2 <= block.size(); at += 2)
    {
        const char16_t c = (char16_t)(block[at] | block[at + 1] << 8);
        if (c)
        {
            name += c;
            continue;
        }
        if (name.empty()) return files;
        if (files.size() >= 4096) break;
        files.push_back(name);
        name.clear();
    }
    files.clear(); // no closing empty name inside the block
    return files;
}

// One file URI per line, the path's bytes outside the unreserved ones escaped.
std::string UriListOf(const std::vector<std::u16string>& files, const char* lineEnd)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const std::u16string& file : files)
    {
        const std::string path = PlatformToUtf8(file.data(), file.size());
        if (path.empty() || path[0] != '/') continue;
        out += "file://";
        for (unsigned char c : path)
        {
            if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
                out += (char)c;
            else
            {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        out += lineEnd;
    }
    return out;
}

// A CF_HDROP block of wide names: the 20-byte header, the names, a closing empty name.
std::vector<BYTE> DropOfFiles(const std::vector<std::u16string>& files)
{
    std::vector<BYTE> block(20, 0);
    PutLe32(block, 0, 20);
    PutLe32(block, 16, 1);
    for (const std::u16string& file : files)
    {
        for (char16_t c : file)
        {
            block.push_back((BYTE)(c & 0xFF));
            block.push_back((BYTE)(c >> 8));
        }
        block.push_back(0);
        block.push_back(0);
    }
    block.push_back(0);
    block.push_back(0);
    return block;
}

// The X targets one clipboard format goes out as (the first is the one we ask for).
std::vector<std::string> TargetsOf(UINT format)
{
    if (format == CF_UNICODETEXT) return {"UTF8_STRING", "text/plain;charset=utf-8"};
    // Files go to file managers as a list of URIs, and as their own copy list.
    if (format == CF_HDROP) return {"text/uri-list", "x-special/gnome-copied-files"};
    // Most programs take and give pictures as PNG; BMP stays the one we ask for first.
    if (format == CF_DIB) return {"image/bmp", "image/png"};
    // The metafile's own bytes, and for programs that know no metafiles its picture as PNG.
    if (format == CF_ENHMETAFILE) return {"image/x-emf", "image/png"};
    if (format < 0xC000) return {};
    std::u16string wide = FormatName(format);
    std::string name = PlatformToUtf8(wide.data(), wide.size());
    if (name == "HTML Format") return {"text/html"};
    for (const auto& known : kNamedPrivate)
        if (name == known.format) return {std::string(kPrivatePrefix) + known.suffix};
    return {kPrivatePrefix + name};
}

// The clipboard format of an X target; 0 for one we do not take.
UINT FormatOfTarget(const std::string& target)
{
    if (target == "UTF8_STRING" || target == "text/plain;charset=utf-8") return CF_UNICODETEXT;
    if (target == "text/uri-list" || target == "x-special/gnome-copied-files") return CF_HDROP;
    if (target == "image/bmp" || target == "image/png") return CF_DIB;
    if (target == "image/x-emf") return CF_ENHMETAFILE;
    if (target == "text/html") return RegisterClipboardFormatW(u"HTML Format");
    for (const auto& known : kNamedPrivate)
        if (target == std::string(kPrivatePrefix) + known.suffix)
            return RegisterClipboardFormatW(PlatformFromUtf8(known.format).c_str());
    if (target.rfind(kPrivatePrefix, 0) == 0 && target.size() > sizeof kPrivatePrefix - 1)
        return RegisterClipboardFormatW(PlatformFromUtf8(target.substr(sizeof kPrivatePrefix - 1)).c_str());
    return 0;
}

std::vector<BYTE> ToScreen(UINT format, const std::vector<BYTE>& block, const std::string& target)
{
    if (format == CF_DIB && target == "image/png") return ReencodePicture(BmpOfDib(block), u"image/png");
    if (format == CF_ENHMETAFILE && target == "image/png") return PngOfMetafile(block);
    if (format == CF_HDROP)
    {
        const std::vector<std::u16string> files = FilesOfDrop(block);
        const std::string list =
            target == "x-special/gnome-copied-files" ? "copy\n" + UriListOf(files, "\n") : UriListOf(files, "\r\n");
        return std::vector<BYTE>(list.begin(), list.end());
    }
    if (format == CF_UNICODETEXT)
    {
        std::string utf8 = Utf8Of(block);
        return std::vector<BYTE>(utf8.begin(), utf8.end());
    }
    if (format == CF_DIB) return BmpOfDib(block);
    if (TargetsOf(format) == std::vector<std::string>{"text/html"}) return HtmlOfClipboard(block);
    return block;
}

std::vector<BYTE> FromScreen(UINT format, const std::vector<BYTE>& bytes, const std::string& target)
{
    // A PNG becomes a DIB through the codecs: a BMP file of the same picture, less its header.
    if (format == CF_DIB && target == "image/png") return DibOfBmp(ReencodePicture(bytes, u"image/bmp"));
    if (format == CF_UNICODETEXT) return BlockOfUtf8(bytes);
    if (format == CF_HDROP)
    {
        std::string list(bytes.begin(), bytes.end());
        // The file manager's own list opens with its verb.
        if (target == "x-special/gnome-copied-files")
        {
            const size_t line = list.find('\n');
            list = line == std::string::npos ? std::string() : list.substr(line + 1);
        }
        const std::vector<std::u16string> files = PlatformX11FilesOfUriList(list);
        return files.empty() ? std::vector<BYTE>() : DropOfFiles(files);
    }
    if (format == CF_DIB) return DibOfBmp(bytes);
    if (TargetsOf(format) == std::vector<std::string>{"text/html"}) return ClipboardOfHtml(bytes);
    return bytes;
}

// One transfer from another owner on a connection of its own, within the bound of real time.
class Transfer
{
public:
    explicit Transfer(const std::string& display)
        : m_dpy(XOpenDisplay(display.c_str())),
          m_end(std::chrono::steady_clock::now() + std::chrono::milliseconds(g_boundMs.load()))
    {
        if (!m_dpy) return;
        m_win = XCreateSimpleWindow(m_dpy, DefaultRootWindow(m_dpy), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(m_dpy, m_win, PropertyChangeMask);
        m_property = Intern(m_dpy, "PLATFORM_CLIPBOARD");
    }
    ~Transfer()
    {
        if (m_dpy) XCloseDisplay(m_dpy);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The selection's data as `target`; false when the owner refuses, goes silent or sends too much.
    bool Read(const char* target, std::vector<BYTE>& out, Atom* type)
    {
        if (!m_dpy) return false;
        XConvertSelection(m_dpy, Intern(m_dpy, "CLIPBOARD"), Intern(m_dpy, target), m_property, m_win, CurrentTime);
        XFlush(m_dpy);
        XEvent ev;
        if (!Next(SelectionNotify, ev) || ev.xselection.property == None) return false;
        int format = 0;
        if (!Take(out, type, &format)) return false;
        if (*type != Intern(m_dpy, "INCR")) return true;
        // Deleting the INCR property asked for the first piece; an empty piece ends the data.
        out.clear();
        for (;;)
        {
            do
                if (!Next(PropertyNotify, ev)) return false;
            while (ev.xproperty.atom != m_property || ev.xproperty.state != PropertyNewValue);
            std::vector<BYTE> piece;
            if (!Take(piece, type, &format)) return false;
            if (piece.empty()) return true;
            if (out.size() + piece.size() > kMaxRead) return false;
            out.insert(out.end(), piece.begin(), piece.end());
        }
    }

private:
    // Waits for the next event of the type for our window.
    bool Next(int type, XEvent& ev)
    {
        for (;;)
        {
            while (XPending(m_dpy) > 0)
            {
                XNextEvent(m_dpy, &ev);
                if (ev.type == type && ev.xany.window == m_win) return true;
            }
            // Rounded up: a truncated rest of under a millisecond would give up before the bound.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(m_end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd = {ConnectionNumber(m_dpy), POLLIN, 0};
            if (poll(&fd, 1, (int)left.count()) < 0 && errno != EINTR) return false;
        }
    }

    // Reads and deletes the property; format-32 items come from Xlib as longs.
    bool Take(std::vector<BYTE>& out, Atom* type, int* format)
    {
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_dpy, m_win, m_property, 0, (long)(kMaxRead / 4 + 1), True, AnyPropertyType, type,
                               format, &items, &after, &data) != Success)
            return false;
        size_t unit = *format == 32 ? sizeof(long) : *format == 16 ? sizeof(short) : 1;
        bool fits = after == 0 && items * unit <= kMaxRead * 2;
        if (fits && data) out.assign(data, data + items * unit);
        if (data) XFree(data);
        return fits;
    }

    Display* m_dpy;
    Window m_win = 0;
    Atom m_property = 0;
    std::chrono::steady_clock::time_point m_end;
};

// One INCR transfer we serve: the requestor deletes each piece to ask for the next.
struct Outgoing
{
    Window requestor;
    Atom property;
    Atom type;
    std::vector<BYTE> bytes;
    size_t offset = 0;
};

class ClipboardBridge : public win32_clipboard::Bridge
{
public:
    explicit ClipboardBridge(Display* dpy) : m_dpy(dpy), m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        m_win = XCreateSimpleWindow(m_dpy, DefaultRootWindow(m_dpy), 0, 0, 1, 1, 0, 0, 0);
        m_clipboard = Intern(m_dpy, "CLIPBOARD");
        // Each new owner counts, even one window taking the selection again with new data.
        int error = 0;
        if (XFixesQueryExtension(m_dpy, &m_fixesEvent, &error))
            XFixesSelectSelectionInput(m_dpy, DefaultRootWindow(m_dpy), m_clipboard,
                                       XFixesSetSelectionOwnerNotifyMask);
        else
            m_fixesEvent = -1;
        m_targets = Intern(m_dpy, "TARGETS");
        m_incr = Intern(m_dpy, "INCR");
        XFlush(m_dpy);
        m_thread = std::thread([this] { Serve(); });
        m_thread.detach(); // serves as long as the process lives
    }
    ClipboardBridge(const ClipboardBridge&) = delete;
    ClipboardBridge& operator=(const ClipboardBridge&) = delete;

    void Publish(win32_clipboard::Formats formats) override
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_served.clear();
            m_outgoing.clear();
            for (auto& [format, block] : formats)
            {
                std::vector<std::string> targets = TargetsOf(format);
                if (targets.empty()) continue;
                for (const std::string& t : targets)
                    if (std::vector<BYTE> bytes = ToScreen(format, block, t); !bytes.empty() || t == targets[0])
                    {
                        // A bitmap's PNG is the picture itself: a metafile's never replaces it.
                        const Atom atom = Intern(m_dpy, t.c_str());
                        if (format == CF_ENHMETAFILE && t != targets[0])
                            m_served.emplace(atom, std::move(bytes));
                        else
                            m_served[atom] = std::move(bytes);
                    }
            }
        }
        XSetSelectionOwner(m_dpy, m_clipboard, m_win, CurrentTime);
        // Waits until the server has taken the request: once the clipboard is closed, another
        // client asking for the owner must find this one, not the one before.
        XSync(m_dpy, False);
        Wake();
    }

    unsigned long ForeignOwner() override
    {
        Window owner = XGetSelectionOwner(m_dpy, m_clipboard);
        // The server sent every earlier change of owner before this reply: count them now.
        XEvent ev;
        while (m_fixesEvent >= 0 && XCheckTypedEvent(m_dpy, m_fixesEvent + XFixesSelectionNotify, &ev))
            Count(ev);
        Wake(); // the reply may have brought events the serving thread must see
        if (owner == m_win || owner == None) return 0;
        return (unsigned long)owner ^ ((unsigned long)m_generation.load() << 32);
    }

    std::vector<UINT> ForeignFormats() override
    {
        std::vector<BYTE> bytes;
        Atom type = 0;
        Transfer t(DisplayString(m_dpy));
        std::vector<UINT> formats;
        if (!t.Read("TARGETS", bytes, &type)) return formats;
        const long* atoms = reinterpret_cast<const long*>(bytes.data());
        for (size_t i = 0; i < bytes.size() / sizeof(long); ++i)
        {
            char* name = XGetAtomName(m_dpy, (Atom)atoms[i]);
            if (!name) continue;
            UINT f = FormatOfTarget(name);
            XFree(name);
            if (f && std::find(formats.begin(), formats.end(), f) == formats.end()) formats.push_back(f);
        }
        return formats;
    }

    bool Fetch(UINT format, std::vector<BYTE>& block) override
    {
        std::vector<std::string> targets = TargetsOf(format);
        if (targets.empty()) return false;
        // The first target the owner gives; each try is bounded on its own.
        for (const std::string& target : targets)
        {
            std::vector<BYTE> bytes;
            Atom type = 0;
            Transfer t(DisplayString(m_dpy));
            if (!t.Read(target.c_str(), bytes, &type)) continue;
            block = FromScreen(format, bytes, target);
            if ((format != CF_DIB && format != CF_ENHMETAFILE) || !block.empty()) return true;
        }
        return false;
    }

private:
    void Wake()
    {
        uint64_t one = 1;
        if (write(m_wake, &one, sizeof one) < 0)
        {
        } // already set: still woken
    }

    void Serve()
    {
        for (;;)
        {
            while (XPending(m_dpy) > 0)
            {
                XEvent ev;
                XNextEvent(m_dpy, &ev);
                if (ev.type == SelectionRequest) Answer(ev.xselectionrequest);
                else if (m_fixesEvent >= 0 && ev.type == m_fixesEvent + XFixesSelectionNotify) Count(ev);
                else if (ev.type == PropertyNotify && ev.xproperty.state == PropertyDelete) Continue(ev.xproperty);
            }
            pollfd fds[2] = {{m_wake, POLLIN, 0}, {ConnectionNumber(m_dpy), POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
            if (fds[0].revents & POLLIN)
            {
                uint64_t v;
                if (read(m_wake, &v, sizeof v) < 0)
                {
                } // a lost race with another read is harmless
            }
            if (fds[1].revents & (POLLHUP | POLLERR)) return; // the server is gone
        }
    }

    void Count(XEvent& ev)
    {
        if (reinterpret_cast<XFixesSelectionNotifyEvent&>(ev).owner != m_win) ++m_generation;
    }

    void Answer(const XSelectionRequestEvent& req)
    {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = m_dpy;
        reply.requestor = req.requestor;
        reply.selection = req.selection;
        reply.target = req.target;
        reply.time = req.time;
        // Obsolete clients name no property: the target is the property then.
        Atom property = req.property != None ? req.property : req.target;
        reply.property = None;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (req.selection != m_clipboard || req.owner != m_win)
            {
            }
            else if (req.target == m_targets)
            {
                std::vector<Atom> atoms{m_targets};
                for (auto& served : m_served)
                    atoms.push_back(served.first);
                XChangeProperty(m_dpy, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(atoms.data()), (int)atoms.size());
                reply.property = property;
            }
            else if (auto it = m_served.find(req.target); it != m_served.end())
            {
                const std::vector<BYTE>& bytes = it->second;
                if (bytes.size() <= kChunk)
                    XChangeProperty(m_dpy, req.requestor, property, req.target, 8, PropModeReplace, bytes.data(),
                                    (int)bytes.size());
                else if (m_outgoing.size() < kMaxOutgoing)
                {
                    // The requestor deletes the INCR property to ask for the first piece.
                    XSelectInput(m_dpy, req.requestor, PropertyChangeMask);
                    long size = (long)bytes.size();
                    XChangeProperty(m_dpy, req.requestor, property, m_incr, 32, PropModeReplace,
                                    reinterpret_cast<unsigned char*>(&size), 1);
                    m_outgoing.push_back(Outgoing{req.requestor, property, req.target, bytes});
                }
                else
                    property = None;
                reply.property = property;
            }
        }
        XSendEvent(m_dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(m_dpy);
    }

    // The requestor took a piece: the next one, or the empty piece that ends the data.
    void Continue(const XPropertyEvent& ev)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        for (size_t i = 0; i < m_outgoing.size(); ++i)
        {
            Outgoing& o = m_outgoing[i];
            if (o.requestor != ev.window || o.property != ev.atom) continue;
            size_t n = std::min(kChunk, o.bytes.size() - o.offset);
            XChangeProperty(m_dpy, o.requestor, o.property, o.type, 8, PropModeReplace, o.bytes.data() + o.offset,
                            (int)n);
            o.offset += n;
            if (n == 0)
            {
                XSelectInput(m_dpy, o.requestor, NoEventMask);
                m_outgoing.erase(m_outgoing.begin() + (std::ptrdiff_t)i);
            }
            XFlush(m_dpy);
            return;
        }
    }

    Display* m_dpy;
    int m_wake;
    int m_fixesEvent = -1;
    std::atomic<unsigned long> m_generation{0};
    Window m_win = 0;
    Atom m_clipboard = 0, m_targets = 0, m_incr = 0;
    std::thread m_thread;
    std::mutex m_lock;
    std::map<Atom, std::vector<BYTE>> m_served;
    std::vector<Outgoing> m_outgoing;
};

} // namespace

bool StartClipboardBridge(const char* display)
{
    Display* dpy = XOpenDisplay(display);
    if (!dpy)
    {
        PlatformDiagnostic("x11", "cannot open a second connection to %s: the clipboard stays in the process", display);
        return false;
    }
    // The bridge lives as long as the process: the store may call it until the end.
    win32_clipboard::SetBridge(new ClipboardBridge(dpy));
    return true;
}

} // namespace x11

void PlatformX11SetClipboardBound(DWORD milliseconds)
{
    x11::g_boundMs.store(milliseconds);
}
