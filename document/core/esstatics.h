#pragma once
// Process-wide objects of the document library that belong to no one class yet: the object
// serial counter and the web service's settings. All of the library's static objects are
// defined in one unit (esstatics.cpp), in a fixed order, so that every subsystem starts from the
// same state and they go away in the reverse order when the library unloads.
#include <windows.h>
#include <atomic>
#include "base/zstring.h"

class esNumber
{
public:
    esNumber() = delete;
    // 0 at the first call of the process, then one more at each call.
    static UINT GetNumber();

private:
    static std::atomic<UINT> m_nNumber;
};

// The question-bank web service's settings, read by its requests and their login. The address
// is a setting (the loopback default serves a local installation); the password is kept only as
// the digest the login sends, never as clear text.
class esWebService
{
public:
    esWebService() = delete;
    static zwstr m_strServerUrl;
    static zwstr m_strUserName;
    static zwstr m_strPasswordDigest;
};
