// Runs the tests of files that are not plain files: in a private mount
// namespace, entered before anything else can start a thread, and inside
// their own X server for the window's cases.
#include <gtest/gtest.h>

#include "private_mounts.h"
#include "testkit/x_server.h"

int main(int argc, char** argv)
{
    enterPrivateMounts();
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest owns and deletes the environment.
    testing::AddGlobalTestEnvironment(new XServerEnvironment);
    return RUN_ALL_TESTS();
}
