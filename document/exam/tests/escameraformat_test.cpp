// The camera's value records: which formats are usable, when two chosen formats are the same,
// and a device's list of formats; and the camera list's pixel depths and how it fills an array.
#include <gtest/gtest.h>

#include <ios>

#include <linux/videodev2.h>

#include "document/brushes/escameractrl.h"
#include "document/exam/escameraformat.h"

// The table proves the depth rule: only 24 and 16 bits, and only with a real size.
TEST(CameraFormat, IsUsableOnlyWithASizeAndSixteenOrTwentyFourBits)
{
    struct Case
    {
        int width, height, bits, valid;
    } cases[] = {
        {640, 480, 24, 1}, {640, 480, 16, 1}, {640, 480, 32, 0}, {640, 480, 12, 0}, {640, 480, 8, 0},
        {0, 480, 24, 0},   {640, 0, 24, 0},   {-1, 480, 24, 0},  {640, -1, 16, 0},  {1, 1, 16, 1},
    };
    for (const Case& c : cases)
    {
        esCameraFormat named(u"Camera", c.width, c.height, c.bits);
        EXPECT_EQ(named.IsValid(), c.valid) << c.width << "x" << c.height << "x" << c.bits;
        EXPECT_EQ(named.m_format.IsValid(), c.valid);
        // Without a device name no format is usable.
        EXPECT_EQ(esCameraFormat(u"", c.width, c.height, c.bits).IsValid(), 0);
    }
    EXPECT_EQ(esCameraFormat().IsValid(), 0);
}

TEST(CameraFormat, IsTheSameByDeviceAndPictureWhateverTheFlags)
{
    esCameraFormat a(u"USB Camera", 640, 480, 24);
    esCameraFormat b(u"USB Camera", 640, 480, 24);
    b.m_dwFlags = esCameraFormat::kFillWindow;
    EXPECT_EQ(a.IsEqualFormat(b), 1);
    EXPECT_EQ(a.IsFillWindow(), 0);
    EXPECT_EQ(b.IsFillWindow(), 1);
    // The name is compared exactly, and every number counts.
    EXPECT_EQ(a.IsEqualFormat(esCameraFormat(u"usb camera", 640, 480, 24)), 0);
    EXPECT_EQ(a.IsEqualFormat(esCameraFormat(u"USB Camera", 640, 480, 16)), 0);
    EXPECT_EQ(a.IsEqualFormat(esCameraFormat(u"USB Camera", 640, 360, 24)), 0);
    EXPECT_EQ(a.IsEqualFormat(esCameraFormat(u"USB Camera", 320, 480, 24)), 0);

    // A copy carries all three parts; a reset one is empty and unusable.
    esCameraFormat c;
    c = b;
    EXPECT_EQ(c.IsEqualFormat(b), 1);
    EXPECT_EQ(c.m_dwFlags, esCameraFormat::kFillWindow);
    c.Reset();
    EXPECT_EQ(c.IsValid(), 0);
    EXPECT_EQ(c.IsFillWindow(), 0);
    EXPECT_TRUE(c.m_strName.IsEmpty());
    EXPECT_EQ(c.m_format.width + c.m_format.height + c.m_format.bits, 0);
    EXPECT_EQ(b.IsValid(), 1);
}

TEST(CameraDevice, KeepsItsFormatsInTheOrderGivenDuplicatesAndAll)
{
    esCameraDevice device(u"Camera");
    EXPECT_EQ(device.GetFormatCount(), 0);
    device.AddFormat(640, 480, 12);
    device.AddFormat(640, 480, 24);
    device.AddFormat(640, 480, 24);
    for (int i = 0; i < 20; i++)
        device.AddFormat(100 + i, 100, 16);
    ASSERT_EQ(device.GetFormatCount(), 23);
    EXPECT_EQ(device.GetFormat(0).bits, 12);
    EXPECT_TRUE(device.GetFormat(1).IsEqual(device.GetFormat(2)));
    EXPECT_EQ(device.GetFormat(22).width, 119);
    // A copy owns its own list.
    esCameraDevice copy(device);
    copy.AddFormat(1, 1, 16);
    EXPECT_EQ(copy.GetFormatCount(), 24);
    EXPECT_EQ(device.GetFormatCount(), 23);
    EXPECT_EQ(copy.GetName().Compare(u"Camera"), 0);
}

// The table proves how a camera's pixel formats count as bits, so that only formats the capture
// can deliver at 16 or 24 bits are offered.
TEST(CameraDevices, PixelFormatsCountTheirBitsAsThePictureFormatsDo)
{
    const struct
    {
        unsigned fourcc;
        int bits;
    } cases[] = {
        {V4L2_PIX_FMT_YUYV, 16},  {V4L2_PIX_FMT_UYVY, 16},   {V4L2_PIX_FMT_RGB565, 16}, {V4L2_PIX_FMT_RGB24, 24},
        {V4L2_PIX_FMT_BGR24, 24}, {V4L2_PIX_FMT_MJPEG, 24},  {V4L2_PIX_FMT_NV12, 12},   {V4L2_PIX_FMT_YUV420, 12},
        {V4L2_PIX_FMT_GREY, 8},   {V4L2_PIX_FMT_XRGB32, 32}, {v4l2_fourcc('Z', 'Z', 'Z', 'Z'), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(esCameraCtrl::BitsOfPixelFormat(c.fourcc), c.bits) << std::hex << c.fourcc;
}

TEST(CameraDevices, AListAddsToTheArrayAndSaysWhetherItFoundAny)
{
    zTypedPtrArray<esCameraDevice> devices;
    devices.Add(new esCameraDevice(u"Already listed"));
    esCameraCtrl::SetDeviceLister([](zTypedPtrArray<esCameraDevice>*) {});
    EXPECT_EQ(esCameraCtrl::GetDeviceInfo(&devices), FALSE);
    EXPECT_EQ(devices.GetCount(), 1u);
    esCameraCtrl::SetDeviceLister([](zTypedPtrArray<esCameraDevice>* list) { list->Add(new esCameraDevice(u"Virtual")); });
    EXPECT_EQ(esCameraCtrl::GetDeviceInfo(&devices), TRUE);
    ASSERT_EQ(devices.GetCount(), 2u);
    EXPECT_EQ(devices[1]->GetName().Compare(u"Virtual"), 0);
    EXPECT_EQ(esCameraCtrl::GetDeviceInfo(nullptr), FALSE);
    esCameraCtrl::SetDeviceLister(nullptr);
}
