// The program's entry: the framework's start-up over the application object built at load.
#include <afxwin.h>

#include <shellapi.h>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The framework takes the command line as one string, as the shell would pass it.
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(PlatformFromUtf8(argv[i]));
    std::u16string line = PlatformJoinCommandLine(args);
    return AfxWinMain(nullptr, nullptr, line.data(), SW_SHOWNORMAL);
}
