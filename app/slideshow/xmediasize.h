#pragma once
// The film size of a video file, read by GStreamer: the file is opened paused until its first
// picture is ready and the size of its video stream is read.
#include <windows.h>

// 1 with size filled in (pixels), 0 when the file is no plain file, has no video stream or
// cannot be read within a few seconds.
int XGetVideoSize(const WCHAR* path, SIZE& size);
