// Without a session bus the service and the instance check are simply absent.
#include <gtest/gtest.h>

#include "client_run.h"
#include "platform/dde.h"
#include "platform/instance.h"

TEST(NoSessionBus, ServiceAndInstanceCheckAreAbsent) {
    DdeStartError error = DdeStartError::None;
    EXPECT_EQ(StartDdeService("Vexlar", nullptr, nullptr, &error), nullptr);
    EXPECT_EQ(error, DdeStartError::NoBus);
    EXPECT_EQ(ClaimSingleInstance("VexlarApp", nullptr, nullptr), InstanceCheck::NoBus);
    ProgramResult r = RunClient({"request", "System", "Topics"});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains("not reachable")) << r.err.toStdString();
}
