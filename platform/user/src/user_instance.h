#pragma once
// The single-instance hand-over's wire, shared by the listener, the proxy and their tests.
//
// A request is a 16-byte header ("PLCD", the data's length as 32 bits, dwData as 64 bits, all
// little-endian) and the data; the answer is the receiving window's LRESULT as 64 bits. One
// request per connection.
#include "platform/user/include/winfindwnd.h"

#include <string>

namespace user
{

const size_t kInstanceHeader = 16;
// The clients a listener reads side by side; one more is declined at once.
const int kInstanceMaxClients = 16;

// The socket of a class ("" when the name cannot be one: no runtime folder, a name too long).
std::string InstanceSocketPath(const std::u16string& className);
// Sends one request and waits for the answer within the deadline; 1 for every failure.
LRESULT InstanceTransact(const std::string& path, ULONG_PTR dwData, const void* data, DWORD size,
                         DWORD timeoutMs);

// The window layer's hooks: a top-level window was made, or is going.
void InstanceWindowCreated(HWND hwnd);
void InstanceWindowGone(HWND hwnd);

} // namespace user
