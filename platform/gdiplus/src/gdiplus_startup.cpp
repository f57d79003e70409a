// Start-up, the well-known identifiers, text conversion and file access.
#include "platform/gdiplus/src/gdiplus_internal.h"
#include "platform/win32/include/winfile.h"
#include "platform/win32/include/winsave.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

namespace Gdiplus
{

using namespace detail;

// Image formats.
const GUID ImageFormatUndefined = {
    0xb96b3ca9, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
// These ids differ only in their first field, which counts up by one from ImageFormatUndefined to
// ImageFormatEXIF and then skips two values before ImageFormatIcon. The remaining bytes are
// shared, so a comparison that left out the first field would take every format for the same one.
const GUID ImageFormatMemoryBMP = {
    0xb96b3caa, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatBMP = {0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatEMF = {0xb96b3cac, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatWMF = {0xb96b3cad, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatJPEG = {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatPNG = {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatGIF = {0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatTIFF = {0xb96b3cb1, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatEXIF = {0xb96b3cb2, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatIcon = {0xb96b3cb5, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// Frame dimensions.
const GUID FrameDimensionTime = {
    0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
const GUID FrameDimensionResolution = {
    0x84236f7b, 0x3bd3, 0x428f, {0x8d, 0xab, 0x4e, 0xa1, 0x43, 0x9c, 0xa3, 0x15}};
const GUID FrameDimensionPage = {
    0x7462dc86, 0x6180, 0x4c7e, {0x8e, 0x3f, 0xee, 0x73, 0x33, 0xa7, 0xa4, 0x83}};

// Encoder parameters.
const GUID EncoderCompression = {
    0xe09d739d, 0xccd4, 0x44ee, {0x8e, 0xba, 0x3f, 0xbf, 0x8b, 0xe4, 0xfc, 0x58}};
const GUID EncoderColorDepth = {0x66087055, 0xad66, 0x4c7c, {0x9a, 0x18, 0x38, 0xa2, 0x31, 0x0b, 0x83, 0x37}};
const GUID EncoderScanMethod = {0x3a4e2661, 0x3109, 0x4e56, {0x85, 0x36, 0x42, 0xc1, 0x56, 0xe7, 0xdc, 0xfa}};
const GUID EncoderVersion = {0x24d18c76, 0x814a, 0x41a4, {0xbf, 0x53, 0x1c, 0x21, 0x9c, 0xcc, 0xf7, 0x97}};
const GUID EncoderRenderMethod = {
    0x6d42c53a, 0x229a, 0x4825, {0x8b, 0xb7, 0x5c, 0x99, 0xe2, 0xb9, 0xa8, 0xb8}};
const GUID EncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
const GUID EncoderTransformation = {
    0x8d0eb2d1, 0xa58e, 0x4ea8, {0xaa, 0x14, 0x10, 0x80, 0x74, 0xb7, 0xb6, 0xf9}};
const GUID EncoderLuminanceTable = {
    0xedb33bce, 0x0266, 0x4a77, {0xb9, 0x04, 0x27, 0x21, 0x60, 0x99, 0xe7, 0x17}};
const GUID EncoderChrominanceTable = {
    0xf2e455dc, 0x09b3, 0x4316, {0x82, 0x60, 0x67, 0x6a, 0xda, 0x32, 0x48, 0x1c}};
const GUID EncoderSaveFlag = {0x292266fc, 0xac40, 0x47bf, {0x8c, 0xfc, 0xa8, 0x5b, 0x89, 0xa6, 0x55, 0xde}};

namespace detail
{
namespace
{

// Raised by GdiplusStartup and lowered by GdiplusShutdown. The raised value also becomes the
// caller's token: two start-ups in a row hand out 1 and 2. It is atomic because start-up may run
// on several threads.
std::atomic<int> g_startups{0};

// Given to callers that suppress the background thread. It starts nothing and hands back a fixed
// token, which NotificationUnhook ignores, so the pair keeps no state.
Status WINAPI NotificationHook(ULONG_PTR* token)
{
    if (!token) return InvalidParameter;
    *token = 1;
    return Ok;
}

void WINAPI NotificationUnhook(ULONG_PTR) {}

} // namespace
} // namespace detail

Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (!token || !input) return InvalidParameter;
    // Versions 1 to 3 are accepted alike; the number is not stored, so nothing later depends on
    // which one was asked for.
    if (input->GdiplusVersion < 1 || input->GdiplusVersion > 3) return UnsupportedGdiplusVersion;
    if (input->SuppressBackgroundThread)
    {
        // A caller that suppresses the background thread has to be given the hook pair, so output
        // becomes mandatory here. The check comes before the count is raised, so a refused
        // start-up needs no shutdown.
        if (!output) return InvalidParameter;
        output->NotificationHook = NotificationHook;
        output->NotificationUnhook = NotificationUnhook;
    }
    *token = (ULONG_PTR)(++g_startups);
    return Ok;
}

void WINAPI GdiplusShutdown(ULONG_PTR)
{
    // The token is not looked at: any call takes one from the count. The test keeps an extra
    // shutdown from driving the count below zero, which would give later start-ups zero or
    // negative tokens.
    if (g_startups > 0) --g_startups;
}

// ---------------------------------------------------------------- files

namespace detail
{
namespace
{

// Windows paths: either separator, and components resolved without regard to case.
std::string LocalPath(const WCHAR* filename)
{
    return PlatformNativePath(filename);
}

} // namespace
} // namespace detail

// Returns true with an empty vector for an empty file. When the file can't be opened or isn't a
// plain one, out is left as it was; after a read error it holds the bytes read so far, so the
// result must be tested before out is used.
bool detail::ReadWholeFile(const WCHAR* filename, std::vector<BYTE>& out)
{
    std::string path = LocalPath(filename);
    // Never blocking in open (a FIFO without a writer would hold the caller for good), and only
    // a plain file is read, as document opens do.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    if (!PlatformPlainFileOpened(fd))
    {
        close(fd);
        return false;
    }
    out.clear();
    BYTE buf[65536];
    bool ok = true;
    for (;;)
    {
        const ssize_t n = read(fd, buf, sizeof(buf));
        // A signal may interrupt the read before any byte arrives; that is no error, so the read
        // is tried again. A result of 0 is the end of the file and leaves ok true.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    close(fd);
    return ok;
}

bool detail::WriteWholeFile(const WCHAR* filename, const std::vector<BYTE>& data)
{
    // A failed write keeps the old file; a link stays a link.
    return PlatformAtomicSaveFile(filename, data.data(), data.size()) != FALSE;
}

} // namespace Gdiplus
