#include "platform/ComPort.h"

#include <gtest/gtest.h>

#include "support/ScratchDir.h"

namespace {

TEST(ComPortTest, UnmappedPortsAreTheBuiltInSerialDevices) {
    const kv::test::ScratchProfileStore store;
    EXPECT_EQ(kv::ResolveComPort(1), "/dev/ttyS0");
    EXPECT_EQ(kv::ResolveComPort(4), "/dev/ttyS3");
    EXPECT_EQ(kv::ResolveComPort(0), std::nullopt);
    EXPECT_EQ(kv::ResolveComPort(-1), std::nullopt);
}

TEST(ComPortTest, TheStoreMapsPortsToDevices) {
    const kv::test::ScratchProfileStore store;
    store.WriteStore("[Ports]\nCOM1=/dev/ttyUSB0\n com2 = /dev/pts/7 \nCOM3=\n");
    EXPECT_EQ(kv::ResolveComPort(1), "/dev/ttyUSB0");
    EXPECT_EQ(kv::ResolveComPort(2), "/dev/pts/7");
    EXPECT_EQ(kv::ResolveComPort(3), "/dev/ttyS2");
    EXPECT_EQ(kv::ResolveComPort(4), "/dev/ttyS3");
}

}  // namespace
