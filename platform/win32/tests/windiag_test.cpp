// Diagnostics: one "<area>: <text>" line per event, to stderr or to the installed sink.
#include <windows.h>

#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(PlatformDiagnostics, LinesGoToStderrUntilASinkTakesThem)
{
    testing::internal::CaptureStderr();
    PlatformDiagnostic("zip", "refusing entry %s in %d", "\"../x\"", 3);
    EXPECT_EQ("zip: refusing entry \"../x\" in 3\n", testing::internal::GetCapturedStderr());

    testing::internal::CaptureStderr();
    {
        testsupport::DiagnosticCapture outer;
        PlatformDiagnostic("tamrix", "first");
        {
            // A nested capture takes the lines and hands the sink back when it ends.
            testsupport::DiagnosticCapture inner;
            PlatformDiagnostic("tamrix", "second %u ms", 250u);
            EXPECT_EQ("tamrix: second 250 ms\n", inner.Take());
            EXPECT_EQ("", inner.Take());
        }
        PlatformDiagnostic("zip", "third");
        EXPECT_EQ("tamrix: first\nzip: third\n", outer.Take());
    }
    EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "nothing reached stderr while captured";
}
