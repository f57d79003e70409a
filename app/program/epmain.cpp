// The program's entry: the framework's start-up over the application object built at load.
#include <afxwin.h>

#include <string>

int main(int argc, char** argv)
{
    // The framework takes the command line as one string, as the shell would pass it.
    std::u16string line;
    for (int i = 1; i < argc; ++i)
    {
        std::u16string arg = PlatformFromUtf8(argv[i]);
        bool quote = arg.empty() || arg.find_first_of(u" \t\"") != std::u16string::npos;
        if (!line.empty()) line += u' ';
        if (!quote)
        {
            line += arg;
            continue;
        }
        line += u'"';
        for (char16_t ch : arg)
        {
            if (ch == u'"') line += u'\\';
            line += ch;
        }
        line += u'"';
    }
    return AfxWinMain(nullptr, nullptr, line.data(), SW_SHOWNORMAL);
}
