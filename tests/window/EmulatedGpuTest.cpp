// A window whose only accelerated renderer is a GPU emulated on the processor
// draws with SDL's software renderer instead; a real GPU keeps its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/SdlWindow.h"

namespace {

struct Case {
    const char* name;
    const char* glRenderer;
    bool emulated;
};

class EmulatedGpuTest : public ::testing::TestWithParam<Case> {};

TEST_P(EmulatedGpuTest, IsToldByTheRenderersName) {
    EXPECT_EQ(engine::emulatesGpu(GetParam().glRenderer), GetParam().emulated) << GetParam().glRenderer;
}

INSTANTIATE_TEST_SUITE_P(Names, EmulatedGpuTest,
                         ::testing::Values(Case{"Llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                                           Case{"Softpipe", "softpipe", true},
                                           Case{"SwiftShader", "Google SwiftShader", true},
                                           Case{"MesaSoftware", "Mesa X11 Software Rasterizer", true},
                                           Case{"Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                                           Case{"Nvidia", "NVIDIA GeForce GTX 1050/PCIe/SSE2", false},
                                           Case{"Amd", "AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
