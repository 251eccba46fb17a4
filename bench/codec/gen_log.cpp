// Writes the benchmark log to a file: gen_log FILE [LINES] (default 1,000,000 lines).
#include "LogGenerator.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_log FILE [LINES]\n");
        return 2;
    }
    const std::size_t lines = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000;
    const std::string log = GenerateLog(lines);
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(log.data(), 1, log.size(), f) != log.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
