// aisdecode: prints the AIS messages of NMEA logs as JSON Lines, decoded the way the
// configuration tool does (default) or the way the log analysis does (--analysis).
#include "AisDecode.h"
#include "BrelixVersion.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: aisdecode [--analysis | --format gpsd] [FILE...]\n"
    "Reads NMEA lines from the FILEs (or standard input when none is given or FILE is \"-\")\n"
    "and prints one JSON object per decoded AIS message.\n"
    "  --analysis     decode as the SD-card log analysis does: lines with a wrong checksum\n"
    "                 are dropped, message 5 is joined by its sequential identifier, message\n"
    "                 14 is decoded; the default decodes as the configuration tool does\n"
    "  --format gpsd  print every AIS message type as gpsd's AIS JSON (as \"gpsdecode -j\")\n"
    "  -h, --help     show this text\n"
    "  -v, --version  show the program's version\n";

constexpr std::size_t kChunk = 1 << 20;
// No NMEA sentence comes near this; a longer "line" (a binary file, say) is skipped whole rather
// than collected in memory.
constexpr std::size_t kMaxLine = 1 << 16;
constexpr std::size_t kFlushAt = 1 << 16;

class Output {
public:
    ~Output() { flush(); }
    std::string& buffer() { return m_buf; }
    void maybeFlush()
    {
        if (m_buf.size() >= kFlushAt)
            flush();
    }
    void flush()
    {
        if (!m_buf.empty())
            std::fwrite(m_buf.data(), 1, m_buf.size(), stdout);
        m_buf.clear();
    }

private:
    std::string m_buf;
};

// Reads `in` in large blocks and hands every line (and a last unterminated one) to the decoder.
// Lines end as the log analysis reads them: at LF, at CR LF, or at a CR alone, so a log written
// with CR line ends decodes here as it is read there. Returns false on a read error.
bool DecodeStream(std::FILE* in, AisDecode& decoder, Output& out)
{
    std::vector<char> block(kChunk);
    std::string carry;     // a line cut by the block boundary
    bool skipping = false; // inside a line longer than kMaxLine
    bool afterCr = false;  // the last block ended at a CR: an LF starting this one belongs to it
    std::size_t n;
    while ((n = std::fread(block.data(), 1, block.size(), in)) > 0) {
        std::string_view data(block.data(), n);
        std::size_t start = afterCr && data[0] == '\n' ? 1 : 0;
        afterCr = false;
        // The next LF and the next CR, each looked for again only once passed.
        const auto next = [&](char c, std::size_t from) {
            const void* hit = std::memchr(data.data() + from, c, data.size() - from);
            return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data.data()) : data.size();
        };
        std::size_t lf = next('\n', start), cr = next('\r', start);
        while (true) {
            if (lf < start)
                lf = next('\n', start);
            if (cr < start)
                cr = next('\r', start);
            const std::size_t nl = std::min(lf, cr);
            if (nl == data.size())
                break;
            std::string_view line = data.substr(start, nl - start);
            if (skipping) {
                skipping = false;
            } else if (!carry.empty()) {
                carry.append(line);
                if (carry.size() <= kMaxLine)
                    decoder.decodeLine(carry, out.buffer());
                carry.clear();
            } else if (line.size() <= kMaxLine) {
                decoder.decodeLine(line, out.buffer());
            }
            out.maybeFlush();
            start = nl + 1;
            if (data[nl] == '\r') {
                if (start == data.size())
                    afterCr = true;
                else if (data[start] == '\n')
                    ++start;
            }
        }
        if (!skipping)
            carry.append(data.substr(start));
        if (carry.size() > kMaxLine) {
            carry.clear();
            skipping = true;
        }
    }
    if (!carry.empty())
        decoder.decodeLine(carry, out.buffer());
    return !std::ferror(in);
}

} // namespace

int main(int argc, char** argv)
{
    AisDecode::Path path = AisDecode::Path::ConfigTool;
    std::vector<std::string> files;
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!optionsDone && a == "--analysis") {
            path = AisDecode::Path::Analysis;
        } else if (!optionsDone && (a == "--format" || a == "--format=gpsd")) {
            if (a == "--format" && (i + 1 >= argc || std::string_view(argv[i + 1]) != "gpsd")) {
                std::fprintf(stderr, "aisdecode: --format takes \"gpsd\"\n%s", kUsage);
                return 2;
            }
            if (a == "--format")
                ++i;
            path = AisDecode::Path::Gpsd;
        } else if (!optionsDone && (a == "--help" || a == "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!optionsDone && (a == "--version" || a == "-v")) {
            std::puts("aisdecode " BRELIX_VERSION);
            return 0;
        } else if (!optionsDone && a == "--") {
            optionsDone = true;
        } else if (!optionsDone && a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "aisdecode: unknown option %s\n%s", argv[i], kUsage);
            return 2;
        } else {
            files.emplace_back(a);
        }
    }
    if (files.empty())
        files.emplace_back("-");

    Output out;
    int status = 0;
    for (const auto& name : files) {
        // Every input starts without a waiting fragment: a message never joins across files.
        AisDecode decoder(path);
        std::FILE* in = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
        if (!in) {
            out.flush();
            std::fprintf(stderr, "aisdecode: cannot read %s: %s\n", name.c_str(), std::strerror(errno));
            status = 1;
            continue;
        }
        if (!DecodeStream(in, decoder, out)) {
            out.flush();
            std::fprintf(stderr, "aisdecode: error reading %s: %s\n", name.c_str(), std::strerror(errno));
            status = 1;
        }
        if (in != stdin)
            std::fclose(in);
    }
    out.flush();
    if (std::fflush(stdout) != 0)
        return 1;
    return status;
}
