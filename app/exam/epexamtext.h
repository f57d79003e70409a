#pragma once
// The exam commands' numbered texts with their values put in. The string table is a file of
// the installation: its text is never used as a format. Each "%s" or "%d" of the text takes the
// next value; a text missing, or with other placeholders than values, gives way to the built-in
// fallback, which is filled the same way.
#include <windows.h>

#include <initializer_list>

#include "base/zstring.h"

zwstr epExamText(WORD id, const WCHAR* fallback, std::initializer_list<zwstr> values);
// The same of a text already loaded (for the tests).
zwstr epFillExamText(const WCHAR* text, const WCHAR* fallback, std::initializer_list<zwstr> values);
