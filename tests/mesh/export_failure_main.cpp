// Runs the export's write failures in a private mount namespace, entered
// before anything can start a thread: the full disks and device nodes are
// tmpfs mounts that only this process sees.
#include <gtest/gtest.h>

#include "private_mounts.h"

int main(int argc, char** argv)
{
    enterPrivateMounts();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
