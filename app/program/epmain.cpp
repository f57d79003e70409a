// The program's entry: the framework's start-up over the application object built at load.
#include <afxwin.h>

#include <shellapi.h>

#include "platform/gdi/include/gdi_fonts.h"
#include "platform/x11/include/x11_backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    // The font configuration and the installed fonts are read while the start does other work:
    // the first font the start uses waits only for what is not read yet.
    std::thread fonts(PlatformPrepareFonts);

    // The screen is chosen before the first window: the X server DISPLAY names, else the
    // headless screen (a server that does not answer is said so, not silently replaced). A
    // desktop knows the windows by the program's name and its class.
    PlatformX11SetClassHint("plumera", "Varnica");
    if (!PlatformUseDisplay() && std::getenv("DISPLAY") && *std::getenv("DISPLAY"))
        std::fprintf(stderr, "plumera: the X server %s does not answer; running on the headless screen\n",
                     std::getenv("DISPLAY"));

    // The framework takes the command line as one string, as the shell would pass it.
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(PlatformFromUtf8(argv[i]));
    std::u16string line = PlatformJoinCommandLine(args);
    const int result = AfxWinMain(nullptr, nullptr, line.data(), SW_SHOWNORMAL);
    fonts.join();
    return result;
}
