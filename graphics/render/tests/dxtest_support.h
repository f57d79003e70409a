#pragma once
// Set-up shared by the Direct2D renderer's tests: a LOGFONTW for a face and pixel height.
#include "testsupport/logfont.h"

namespace dxtest
{
using testsupport::Logfont;
} // namespace dxtest
