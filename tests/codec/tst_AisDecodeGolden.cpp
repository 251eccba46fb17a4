// aisdecode against its golden files: a log of real sentences in, the JSON Lines it must print
// out, on both decoding roads. After an intended change of the output, write the files anew:
//     BRELIX_REGENERATE_GOLDEN=1 ctest --test-dir build -R aisdecode_golden
// and review the difference before committing it.
#include "CodecTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct GoldenCase {
    const char* name;
    const char* options;
    const char* expected; // under tests/fixtures/aisdecode/
};

// Standard output of aisdecode with `options` on the golden input.
std::string RunAisDecode(const std::string& options)
{
    const std::string cmd = std::string(AISDECODE_PATH) + " " + options + " " + FixturePath("aisdecode/input.log");
    std::FILE* pipe = popen(cmd.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << cmd;
    std::string out;
    if (!pipe)
        return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0) << cmd;
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Regenerating()
{
    const char* flag = std::getenv("BRELIX_REGENERATE_GOLDEN");
    return flag && std::string(flag) == "1";
}

} // namespace

class AisDecodeGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(AisDecodeGolden, PrintsTheGoldenLines)
{
    const std::string path = FixturePath(std::string("aisdecode/") + GetParam().expected);
    const std::string actual = RunAisDecode(GetParam().options);
    ASSERT_FALSE(actual.empty());
    if (Regenerating()) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
        std::printf("wrote %s\n", path.c_str());
        return;
    }
    const std::string expected = ReadFile(path);
    // Line by line first, so that a failure names the first line that differs.
    std::size_t a = 0, e = 0, line = 1;
    while (a < actual.size() && e < expected.size()) {
        const std::size_t an = actual.find('\n', a), en = expected.find('\n', e);
        ASSERT_EQ(actual.substr(a, an - a), expected.substr(e, en - e)) << GetParam().expected << " line " << line;
        if (an == std::string::npos || en == std::string::npos)
            break;
        a = an + 1, e = en + 1, ++line;
    }
    EXPECT_EQ(actual, expected) << GetParam().expected;
}

INSTANTIATE_TEST_SUITE_P(Roads, AisDecodeGolden, ::testing::Values(
    GoldenCase{"configTool", "", "configtool.jsonl"},
    GoldenCase{"analysis", "--analysis", "analysis.jsonl"}),
    [](const auto& info) { return std::string(info.param.name); });
