// The non-drawing `wq` helpers: files through the platform's file functions (which accept
// either separator and resolve case), the calendar, plane geometry and a few system values.
#include "ui/controls/wqhelpers.h"
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"

namespace
{
// Message numbers of the language tables.
constexpr WORD kIdsFileNotFound = 2533;
constexpr WORD kIdsFileReadOnly = 2534;
constexpr WORD kIdsCannotDelete = 2536;
constexpr WORD kIdsBadFileName = 2540;

// The loaded format's one string placeholder receives the path. Substituted by hand, so a long
// path is never cut and nothing in the path is read as a format.
void WqShowPathMessage(WORD number, const WCHAR* path)
{
    const WCHAR* loaded = esHelper::LoadAppString(number);
    std::u16string text(loaded ? loaded : u"");
    size_t at = text.find(u"%s");
    if (at != std::u16string::npos) text.replace(at, 2, path ? path : u"");
    esMsgBox(text.c_str(), MB_ICONINFORMATION);
}

bool WqIsSeparator(WCHAR ch)
{
    return ch == u'\\' || ch == u'/';
}

// The index just after the last separator, or 0 when there is none.
size_t WqNameStart(const std::u16string& path)
{
    for (size_t i = path.size(); i > 0; i--)
        if (WqIsSeparator(path[i - 1])) return i;
    return 0;
}

// Not empty, without a separator, and neither "." nor "..".
bool WqNamesAFileInTheFolder(const WCHAR* name)
{
    if (!name || !*name) return false;
    std::u16string text(name);
    if (text == u"." || text == u"..") return false;
    for (WCHAR ch : text)
        if (WqIsSeparator(ch)) return false;
    return true;
}

CFrameWnd* g_wqTopLevelFrame = nullptr;
} // namespace

int wqFileExist(const WCHAR* path, BOOL showMessage)
{
    if (path && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return 1;
    if (showMessage) WqShowPathMessage(kIdsFileNotFound, path);
    return 0;
}

int wqFileReadOnly(const WCHAR* path, BOOL showMessage)
{
    DWORD attributes = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES) return 1;
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return 0;
    if (showMessage) WqShowPathMessage(kIdsFileReadOnly, path);
    return 1;
}

int wqFileDelete(const WCHAR* path, BOOL showMessage)
{
    if (path && DeleteFileW(path)) return 1;
    if (showMessage) WqShowPathMessage(kIdsCannotDelete, path);
    return 0;
}

DWORD wqFileRename(const WCHAR* folder, const WCHAR* oldName, const WCHAR* newName)
{
    // A new name with a separator, or "." or "..", would move the file out of its folder. Any
    // other name is the file system's to judge: extensions are welcome.
    if (!WqNamesAFileInTheFolder(newName)) return 3;
    std::u16string base(folder ? folder : u"");
    std::u16string source = base + (oldName ? oldName : u"");
    std::u16string target = base + newName;
    if (!wqFileExist(source.c_str(), FALSE)) return 1;
    if (wqFileExist(target.c_str(), FALSE)) return 2;
    std::string from = PlatformNativePath(source.c_str());
    std::string to = PlatformNativePath(target.c_str());
    // No-replace, so a target made since the test above is kept and reported, never overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
    {
        int error = errno;
        if (error == EEXIST) return 2;
        int cause = error == ENOENT ? CFileException::fileNotFound
                    : (error == EACCES || error == EPERM || error == EROFS)
                        ? CFileException::accessDenied
                        : CFileException::genericException;
        AfxThrowFileException(cause, error, source.c_str());
    }
    return epFileExist(target.c_str(), 0) ? 0 : 3;
}

int wqIsValidFileName(const WCHAR* name, BOOL showMessage)
{
    static const WCHAR kForbidden[] = u"\\/:*?\"<>|.";
    if (!name) return 0;
    std::u16string text(name);
    if (text.size() >= 256) return 0;
    for (WCHAR ch : text)
        for (const WCHAR* bad = kForbidden; *bad; bad++)
            if (ch == *bad)
            {
                if (showMessage) esMsgBox(eString(kIdsBadFileName), MB_ICONINFORMATION);
                return 0;
            }
    return 1;
}

zwstr wqGetPath(const WCHAR* path)
{
    std::u16string text(path ? path : u"");
    return zwstr(text.substr(0, WqNameStart(text)));
}

int wqGetPathAndFileName(const WCHAR* path, zwstr& folder, zwstr& name)
{
    std::u16string text(path ? path : u"");
    size_t start = WqNameStart(text);
    if (!start) return 0;
    folder = zwstr(text.substr(0, start));
    name = zwstr(text.substr(start));
    return 1;
}

int wqMonthDays(int year, int month)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    if (month == 2) return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    if (month <= 7) return month % 2 ? 31 : 30;
    return month % 2 ? 30 : 31;
}

int wqWeekDay(int year, int month, int day)
{
    if (day < 1 || day > wqMonthDays(year, month)) return 0;
    if (month <= 2)
    {
        year -= 1;
        month += 12;
    }
    return (day + 2 * month + (3 * month + 3) / 5 + year + year / 4 - year / 100 + year / 400 + 1) % 7 + 1;
}

void wqRotate(double angle, POINT centre, POINT point, POINT* out)
{
    double dx = point.x - centre.x;
    double dy = point.y - centre.y;
    out->x = centre.x + (LONG)(dx * std::cos(angle) - dy * std::sin(angle));
    out->y = centre.y + (LONG)(dx * std::sin(angle) + dy * std::cos(angle));
}

double wqGetAngle(POINT centre, POINT first, POINT second)
{
    auto slope = [&](POINT p)
    {
        double dx = (double)p.x - centre.x;
        return ((double)p.y - centre.y) / (dx == 0 ? 1e-9 : dx);
    };
    // Squared distances of the differences scaled down by 100.
    auto distance = [](POINT a, POINT b)
    {
        double dx = ((double)a.x - b.x) / 100, dy = ((double)a.y - b.y) / 100;
        return dx * dx + dy * dy;
    };
    double k1 = slope(first), k2 = slope(second);
    double phi = std::atan((k2 - k1) / (k1 * k2 + 1));
    double h = distance(first, second) - distance(second, centre) - distance(first, centre);
    double result = phi;
    if (h > 0.005)
        result = phi + M_PI;
    else if (h >= -0.005)
    {
        // A right angle: the slopes cannot tell the two directions apart, so try both.
        POINT a, b;
        wqRotate(phi, centre, first, &a);
        wqRotate(phi + M_PI, centre, first, &b);
        if (distance(b, second) < distance(a, second)) result = phi + M_PI;
    }
    if (result < 0) result += 2 * M_PI;
    return result;
}

int wqIsPtInGon(POINT point, const POINT* vertices, int count)
{
    if (!vertices || count < 3) return 0;
    int crossings = 0;
    for (int j = 0; j < count; j++)
    {
        const POINT& p = vertices[j];
        const POINT& q = vertices[(j + 1) % count];
        if ((p.y > point.y && q.y > point.y) || (p.y < point.y && q.y < point.y)) continue;
        if (p.y == point.y)
        {
            if (q.y > p.y && point.x <= p.x) crossings++;
        }
        else if (q.y == point.y)
        {
            if (p.y > q.y && point.x <= q.x) crossings++;
        }
        else if (p.x == q.x)
        {
            if (point.x < p.x) crossings++;
        }
        else
        {
            // Ends on both sides of the point's y, so the edge is not horizontal and a != 0.
            double a = (double)(p.y - q.y) / (p.x - q.x);
            double b = p.y - p.x * a;
            if (point.x < (int)((point.y - b) / a)) crossings++;
        }
    }
    return crossings % 2;
}

DWORD wqGetWinVersion()
{
    static const DWORD version = []
    {
        OSVERSIONINFOW info;
        memset(&info, 0, sizeof(info));
        info.dwOSVersionInfoSize = sizeof(info);
        zApiGetVersionEx(&info);
        DWORD major = info.dwMajorVersion, minor = info.dwMinorVersion;
        // The base query names no system after 6.3; a newer platform answers for itself.
        if (IsWindowsVersionOrGreater(10, 0, 0) && major < 10)
        {
            major = 10;
            minor = 0;
        }
        return (DWORD)((major & 0xFFFF) << 16 | (minor & 0xFFFF));
    }();
    return version;
}

int wqGetComboBoxWidth()
{
    return GetSystemMetrics(SM_CYVTHUMB) + GetSystemMetrics(SM_CXBORDER);
}

RECT wqGetDropButtonRect(const CWnd* wnd)
{
    RECT r{};
    wnd->GetWindowRect(&r);
    r.left = r.right - wqGetComboBoxWidth();
    r.top += 2;
    r.right -= 2;
    r.bottom -= 2;
    return r;
}

CFrameWnd* wqGetTopLevelFrame(const CWnd* wnd)
{
    if (g_wqTopLevelFrame) return g_wqTopLevelFrame;
    return wnd ? wnd->GetTopLevelFrame() : nullptr;
}

void wqSetTopLevelFrame(CFrameWnd* frame)
{
    g_wqTopLevelFrame = frame;
}
