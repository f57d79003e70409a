#pragma once
// The camera controller's device list: which capture devices this computer has and the picture
// formats each offers. Devices are the V4L2 video capture devices (/dev/video*), named by the
// card name their driver reports; a second device of the same name gets " #2" and so on, so
// that a chosen name finds one device. Where no real camera can be used (tests, a virtual
// camera), a lister given with SetDeviceLister answers instead.
#include <functional>
#include <string>

#include "base/zarray.h"
#include "document/exam/escameraformat.h"

class esCameraCtrl
{
public:
    // Appends one device per camera to the array, which owns them: nonzero when any was found.
    static BOOL GetDeviceInfo(zTypedPtrArray<esCameraDevice>* devices);

    // Fills the array in place of the V4L2 devices; an empty function goes back to them.
    using DeviceLister = std::function<void(zTypedPtrArray<esCameraDevice>* devices)>;
    static void SetDeviceLister(DeviceLister lister);
    // The device node (/dev/videoN) of a camera named as GetDeviceInfo names it ("" when none).
    static std::string FindDeviceNode(const zwstr& name);
    // Bits per pixel of a V4L2 pixel format as the camera formats count them (0: unknown).
    static int BitsOfPixelFormat(unsigned fourcc);
};
