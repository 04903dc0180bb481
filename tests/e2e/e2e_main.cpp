// Runs the end-to-end tests inside their own X server.
#include <gtest/gtest.h>

#include "testkit/x_server.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest owns and deletes the environment.
    testing::AddGlobalTestEnvironment(new XServerEnvironment);
    return RUN_ALL_TESTS();
}
