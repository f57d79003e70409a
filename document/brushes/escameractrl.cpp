// The camera devices: V4L2's capture devices and the picture sizes each offers.
#include "document/brushes/escameractrl.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base/zencoder.h"

namespace
{
std::mutex g_listerLock;
esCameraCtrl::DeviceLister g_lister;

// Repeats a call that a signal interrupted; any other failure comes back negative with errno set.
int Query(int fd, unsigned long request, void* arg)
{
    int r;
    do
        r = ::ioctl(fd, request, arg);
    while (r < 0 && errno == EINTR);
    return r;
}

// The sizes a device offers for one pixel format: every discrete size, or the largest of a
// range (a range offers too many to list).
void AddSizes(int fd, unsigned fourcc, int bits, esCameraDevice& device)
{
    // The bound ends the walk even for a driver that never reports the end of its list.
    for (unsigned i = 0; i < 256; i++)
    {
        v4l2_frmsizeenum size{};
        size.index = i;
        size.pixel_format = fourcc;
        if (Query(fd, VIDIOC_ENUM_FRAMESIZES, &size) < 0) break;
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE)
            device.AddFormat((int)size.discrete.width, (int)size.discrete.height, bits);
        else
        {
            // A range is reported once, at index 0, so the loop stops after it: 160x120 to
            // 1920x1080 adds just 1920x1080.
            device.AddFormat((int)size.stepwise.max_width, (int)size.stepwise.max_height, bits);
            break;
        }
    }
}

// Every capture device in the system's order, with the name a user sees (a second device of
// one name gets " #2") and its open descriptor.
void ForEachV4l2Device(const std::function<void(const std::string& name, const std::string& node, int fd)>& use)
{
    DIR* dir = ::opendir("/dev");
    if (!dir) return;
    std::vector<std::string> nodes;
    while (dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, "video", 5) == 0) nodes.push_back(std::string("/dev/") + entry->d_name);
    ::closedir(dir);
    // video2 before video10: the order the system numbered them.
    std::sort(nodes.begin(), nodes.end(), [](const std::string& a, const std::string& b) {
        // The paths share one prefix, so the shorter one has the smaller number: /dev/video2 has
        // 11 characters and /dev/video10 has 12. Plain text order would put video10 first.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    std::vector<std::string> names;
    for (const std::string& node : nodes)
    {
        // Never held by a busy device: the list is read without waiting.
        const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        v4l2_capability caps{};
        if (Query(fd, VIDIOC_QUERYCAP, &caps) == 0)
        {
            // The capabilities field covers the whole physical device, device_caps just this node.
            // Where the driver fills device_caps it decides, so that a camera's metadata node is
            // not listed as a second camera.
            const unsigned own = caps.capabilities & V4L2_CAP_DEVICE_CAPS ? caps.device_caps : caps.capabilities;
            if (own & V4L2_CAP_VIDEO_CAPTURE)
            {
                // One byte more than the driver's field, so the name is terminated even when it
                // fills the field.
                char card[sizeof caps.card + 1] = {};
                std::memcpy(card, caps.card, sizeof caps.card);
                std::string name = card[0] ? card : node;
                // The list keeps names without their suffix, so the count goes on rising: three
                // cameras called Cam become Cam, Cam #2 and Cam #3.
                const int same = (int)std::count(names.begin(), names.end(), name);
                names.push_back(name);
                if (same) name += " #" + std::to_string(same + 1);
                // The descriptor is closed right after this call, so the callback must not keep
                // it.
                use(name, node, fd);
            }
        }
        ::close(fd);
    }
}

void ListV4l2Devices(zTypedPtrArray<esCameraDevice>* devices)
{
    ForEachV4l2Device([&](const std::string& name, const std::string&, int fd) {
        auto* device = new esCameraDevice(zwstr(zEncoder::Utf8ToUnicode(name.c_str())));
        for (unsigned i = 0; i < 64; i++)
        {
            v4l2_fmtdesc format{};
            format.index = i;
            format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            if (Query(fd, VIDIOC_ENUM_FMT, &format) < 0) break;
            // A pixel format that BitsOfPixelFormat does not know is still listed, with 0 bits.
            AddSizes(fd, format.pixelformat, esCameraCtrl::BitsOfPixelFormat(format.pixelformat), *device);
        }
        devices->Add(device);
    });
}
} // namespace

int esCameraCtrl::BitsOfPixelFormat(unsigned fourcc)
{
    switch (fourcc)
    {
    // Packed 4:2:2 formats share one pair of colour samples between two pixels: 4 bytes for 2
    // pixels, 16 bits each.
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY:
    case V4L2_PIX_FMT_YVYU:
    case V4L2_PIX_FMT_VYUY:
    case V4L2_PIX_FMT_RGB565:
    case V4L2_PIX_FMT_RGB555:
        return 16;
    case V4L2_PIX_FMT_RGB24:
    case V4L2_PIX_FMT_BGR24:
    // Compressed pictures arrive as full colour once decoded.
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
        return 24;
    // In 4:2:0 formats four pixels share one pair of colour samples: 8 bits of brightness plus 16
    // / 4 of colour make 12.
    case V4L2_PIX_FMT_NV12:
    case V4L2_PIX_FMT_NV21:
    case V4L2_PIX_FMT_YUV420:
    case V4L2_PIX_FMT_YVU420:
        return 12;
    case V4L2_PIX_FMT_GREY:
        return 8;
    case V4L2_PIX_FMT_BGR32:
    case V4L2_PIX_FMT_RGB32:
    case V4L2_PIX_FMT_XBGR32:
    case V4L2_PIX_FMT_XRGB32:
    case V4L2_PIX_FMT_ABGR32:
    case V4L2_PIX_FMT_ARGB32:
        return 32;
    default:
        return 0;
    }
}

std::string esCameraCtrl::FindDeviceNode(const zwstr& name)
{
    const std::string wanted = zEncoder::UnicodeToUtf8(name.GetString());
    std::string found;
    // Walks the real devices even when a lister is set, and numbers equal names just as the list
    // does. The walk cannot be broken off, so the test for an empty result keeps the first match.
    ForEachV4l2Device([&](const std::string& each, const std::string& node, int) {
        if (found.empty() && each == wanted) found = node;
    });
    return found;
}

BOOL esCameraCtrl::GetDeviceInfo(zTypedPtrArray<esCameraDevice>* devices)
{
    if (!devices) return FALSE;
    // The array may already hold devices, so success is measured by growth and not by the final
    // count.
    const unsigned before = devices->GetCount();
    DeviceLister lister;
    {
        // Copied under the lock and called outside it, so a lister may itself call
        // SetDeviceLister.
        std::lock_guard<std::mutex> guard(g_listerLock);
        lister = g_lister;
    }
    if (lister)
        lister(devices);
    else
        ListV4l2Devices(devices);
    return devices->GetCount() > before ? TRUE : FALSE;
}

void esCameraCtrl::SetDeviceLister(DeviceLister lister)
{
    std::lock_guard<std::mutex> guard(g_listerLock);
    g_lister = std::move(lister);
}
