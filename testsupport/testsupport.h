#pragma once
// Set-up shared by every test folder and by bench/: temporary folders, environment overrides for a
// scope, an off-screen 32-bit surface behind a memory device context, UTF-16 text from ASCII, and
// a time limit for calls that could wait on a FIFO.
// Not product code: nothing here is linked into the libraries.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport
{

// UTF-16 text from an ASCII (or UTF-8 without surrogates) literal, for paths and short texts.
std::u16string U16(const std::string& ascii);
// Back to UTF-8, for messages and native paths.
std::string U8(const std::u16string& text);

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object dies. Not copyable: one owner removes it.
class TempDir
{
public:
    explicit TempDir(const char* prefix = "varnica");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // "<folder>/<name>", natively and as UTF-16 for the platform's file calls.
    std::string Native(const std::string& name) const { return m_path + "/" + name; }
    std::u16string Path(const std::string& name) const { return U16(Native(name)); }
    // Writes and reads a whole file (binary).
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};

// Sets (or, with nullptr, removes) one environment variable and puts the old value back when the
// object dies.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

// The program clock held still from `startMilliseconds` for one test, and real again after it.
class ManualClock
{
public:
    explicit ManualClock(ULONGLONG startMilliseconds) { PlatformClockSetManual(startMilliseconds); }
    ~ManualClock() { PlatformClockSetReal(); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void Advance(ULONGLONG ms) { PlatformClockAdvance(ms); }
};

// TZ set for one test, the C library's zone read again (tzset) after setting it and after putting
// the old value back.
class ScopedTz
{
public:
    explicit ScopedTz(const char* tz);
    ~ScopedTz();
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;

private:
    ScopedEnv* m_pEnv;
};

// Colour channels of a 0xAARRGGBB word and a tolerant comparison (anti-aliasing and rounding
// differ by a step or two between back ends).
inline int Channel(DWORD argb, int shift)
{
    return (int)((argb >> shift) & 0xFF);
}
bool NearColor(DWORD a, DWORD b, int tolerance = 2);

// A 32-bit DIB section (top-down unless asked otherwise) selected into a memory device context.
// Pixels read as 0xAARRGGBB words, premultiplied as the surface keeps them; Pixel(x, y) counts
// rows from the top either way. Owns the DC and the bitmap.
class DibSurface
{
public:
    DibSurface(int width, int height, bool topDown = true);
    ~DibSurface();
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    BYTE* bits() const { return m_bits; }
    // The pixels as 32-bit words in memory order (a bottom-up section's last row comes first).
    DWORD* Words() const { return reinterpret_cast<DWORD*>(m_bits); }
    DWORD Pixel(int x, int y) const;
    void Fill(DWORD argb);
    // Pixels whose colour differs from the background by more than the tolerance.
    int CountNot(DWORD background, int tolerance = 8) const;
    // Pixels of one colour within [left, right) x [top, bottom).
    int Count(DWORD argb, int left, int top, int right, int bottom) const;
    // Dark pixels (green under half) within [left, right) x [top, bottom).
    int CountDark(int left, int top, int right, int bottom) const;
    // Writes the surface as a PNG (for a person to look at); false when it cannot.
    bool SavePng(const std::string& path) const;

private:
    int m_width;
    int m_height;
    bool m_topDown;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    BYTE* m_bits = nullptr;
};

// Collects the platform's diagnostic lines ("<area>: <text>\n") while it lives, instead of
// letting them reach stderr; puts the previous sink back when it dies.
class DiagnosticCapture
{
public:
    DiagnosticCapture();
    ~DiagnosticCapture();
    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

    // The lines so far, and forgets them.
    std::string Take();

private:
    static void Sink(const char* area, const char* text, void* self);
    std::string m_lines;
    PLATFORM_DIAGNOSTIC_PROC m_oldProc = nullptr;
    void* m_oldContext = nullptr;
};

// An enhanced metafile of 96 x 48 pixels at 96 dpi (a frame of 2540 x 1270 hundredths of a
// millimetre): red left half, blue right half. The caller deletes it.
HENHMETAFILE RedAndBlueMetafile();

// The bytes of a global memory block, which is freed; empty for none.
std::string TakeBlockBytes(HGLOBAL block);

// A folder in the build tree for pictures a person may open after a run ("<build>/test-output").
std::string OutputDir();
// Dialogs' pictures: the folder "<build>/test-output/dialogs", made if need be, and a picture's
// path in it.
std::string DialogsDir();
std::string DialogPicture(const std::string& name);

// Whether a shared library whose file name holds `name` is loaded in this process now.
bool LibraryLoaded(const char* name);

// For code that must not wait on a FIFO: runs call (on the calling thread) under a watchdog.
// A call still running after limit is released by opening the FIFO at fifo for both ends
// (which ends an open waiting for the other end), again until it returns, so that the test
// fails rather than hangs. True when the call returned within the limit.
bool ReturnsWithin(std::chrono::milliseconds limit, const std::string& fifo,
                   const std::function<void()>& call);

// Starts a program (args[0] is its path) with this process's environment, where `setting`
// ("NAME=value"), when given, takes the place of that variable. Its process id; 0 when it did
// not start.
int Spawn(const std::vector<std::string>& args, const std::string& setting = "");

// Runs a program found on the PATH (args[0], started without a shell) with the environment as
// Spawn gives it and no input, and waits for it. What it wrote on its standard output;
// "" when it did not start.
std::string SpawnOutput(const std::vector<std::string>& args, const std::string& setting = "");

// Whether a command of that name is on the PATH.
bool HaveTool(const std::string& name);

// What a shell command writes (standard output and errors); its exit code into code when given
// (-1 when it did not run or did not exit).
std::string CommandOutput(const std::string& command, int* code = nullptr);

} // namespace testsupport
