// The main of every test program: gtest's, with the diagnostic watch
// (TestDiagnostics.h) listening, so an unexpected error report fails a test,
// and the message-box guard (TestMessageBoxes.h) in place, so no box waits.
#include "TestDiagnostics.h"
#include "TestMessageBoxes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing_support::InstallMessageBoxGuard();
    // The listener list owns what it is given.
    testing::UnitTest::GetInstance()->listeners().Append(new testing_support::DiagnosticWatch);
    return RUN_ALL_TESTS();
}
