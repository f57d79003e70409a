#pragma once
// The screenshot program's shared steps: its sources show windows one after another and write
// each picture the same way, so that --check proves them all alike.
#include <windows.h>

#include <initializer_list>
#include <string>

namespace shots
{

// Dispatches what is queued (paints included) until the queue is empty.
void Pump();

// Writes what the server shows of `window` as <out>/<name>.png and prints the path; with
// `check` also proves it is the window's size, not one flat colour, and shows each of
// `wanted` (colours only the window's own painting puts there). False, said on stderr, when
// it cannot.
bool Shoot(HWND window, const std::string& out, const char* name, bool check,
           std::initializer_list<COLORREF> wanted = {});

// The framework's windows, under one application object: a multiple-document frame with two
// child frames whose views paint ("mdi-frame"), and a dialog made from a template with a few
// controls ("dialog"). Each is shot, then destroyed; every picture is written even when one
// fails its check.
bool ShootFramework(const std::string& out, bool check);

} // namespace shots
