/*
 * Turns one byte string into a small data directory and runs listing, describing and loading over
 * it. Most source types split the input at a length prefix into an index and a data file;
 * TechTools instead takes one file, whose name the first byte picks. The paths written are kept in
 * one shared list, and each run starts by deleting what the run before it left, so inputs must be
 * handled one at a time. The seeds use the same framing around well-formed files, so changes to
 * the framing must be made on both sides.
 */
#include "sources/fuzz/reader_fuzz.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "chart/data_reader.h"
#include "platform/message_box.h"
#include "sources/reader_table.h"
#include "sources/security_lists.h"
#include "tools/datawriter/data_writer.h"

using namespace datawriter;

namespace {

int QuietMessage(WindowHandle, const char*, const char*, unsigned) { return 1; }

// The files of the last input, removed before the next one is written.
std::vector<std::string>& Written() {
    static auto* paths = new std::vector<std::string>;  // kept alive for clean-up at exit
    return *paths;
}

// The path is recorded without asking whether the write worked; unlinking a file that is not there
// merely fails.
void Put(const std::string& path, const std::string& bytes) {
    WriteBytes(path, bytes);
    Written().push_back(path);
}

// The input's two parts: a 16-bit length, the first file, then the second file.
void Split(const std::string& input, std::string& first, std::string& second) {
    std::size_t length = input.size() >= 2 ? (static_cast<unsigned char>(input[0]) |
                                              static_cast<unsigned char>(input[1]) << 8) : 0;
    std::string rest = input.size() >= 2 ? input.substr(2) : std::string();
    // A length beyond the input is cut back, so any input is usable: bytes 05 00 61 62 ask for
    // five bytes and give "ab" and an empty second file. Inputs under two bytes give two empty
    // files.
    length = std::min(length, rest.size());
    first = rest.substr(0, length);
    second = rest.substr(length);
}

// The inverse of Split, provided the first file is under 65536 bytes, since its length must fit 16
// bits.
std::string Joined(const std::string& first, const std::string& second) {
    return U16(static_cast<unsigned>(first.size())) + first + second;
}

// Cuts a padded name out of an index so that the load asks for an entry that is likely to exist.
// Blanks go before the dot, because the dot is only at the end once they are gone: "BETA.   "
// becomes "BETA". The result can be empty.
std::string Trimmed(const std::string& bytes, std::size_t offset, std::size_t count) {
    if (offset >= bytes.size()) return "X";
    std::string name = bytes.substr(offset, count);
    if (name.find('\0') != std::string::npos) name.resize(name.find('\0'));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

void Clear() {
    for (const std::string& path : Written()) unlink(path.c_str());
    Written().clear();
}

// The order matters: the seeds start with an index into this table, and 2 goes with tick data
// while 0, 1 and 3 go with fixed records. The modulus in FuzzReaderInput must equal the number of
// names.
const char* const TechToolsNames[] = {"SP___98H.TTD", "DJI__000.TTD", "ES___98H.TTT", "LC___98M.TTW"};

}  // namespace

void FillOpenRequest(int sourceType, const std::string& directory, const std::string& name) {
    OpenRequest& request = CurrentOpenRequest();
    request = OpenRequest{};
    std::snprintf(request.fileName, sizeof request.fileName, "%s", name.c_str());
    std::snprintf(request.directory, sizeof request.directory, "%s", directory.c_str());
    std::snprintf(request.symbol, sizeof request.symbol, "%s", name.c_str());
    request.sourceType = static_cast<std::int16_t>(sourceType);
}

int FuzzReaderInput(int sourceType, const std::uint8_t* data, std::size_t size, const std::string& scratch) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string first, second, name = "X";
    Clear();
    switch (sourceType) {
        case SourceMetaStock: {
            Split(input, first, second);
            Put(scratch + "/MASTER", first);
            // Byte 53 is the file number of the first entry, just behind the 53-byte header.
            // Naming the data file after it lets a mutated number still lead to a file; the name
            // follows at 53 + 7 = 60.
            unsigned fileNumber = first.size() > 53 ? static_cast<unsigned char>(first[53]) : 1;
            Put(scratch + "/F" + std::to_string(fileNumber) + ".DAT", second);
            name = Trimmed(first, 60, 16);
            break;
        }
        case SourceCsi:
            Split(input, first, second);
            Put(scratch + "/QMASTER", first);
            Put(scratch + "/F001.DTA", second);
            name = Trimmed(first, 4, 20);
            break;
        case SourceTc2000:
            Split(input, first, second);
            mkdir((scratch + "/X").c_str(), 0755);
            // An empty first part leaves BASENAME out altogether, and the load then asks for the
            // .NDX file itself.
            if (!first.empty()) Put(scratch + "/BASENAME", first);
            Put(scratch + "/XY.NDX", second);
            Put(scratch + "/X/XY.NDX", second);
            name = first.empty() ? "XY.NDX" : "XY";
            break;
        case SourceTechTools:
            // The cast keeps the index from going negative where char is signed.
            name = TechToolsNames[input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 4];
            Put(scratch + "/" + name, input.empty() ? input : input.substr(1));
            break;
        default: return 0;
    }
    for (const std::string& listed : ListSecurities(sourceType, scratch)) DescribeSecurity(sourceType, scratch, listed);
    // The name is described even when the listing left it out, so the lookup of unlisted names
    // runs too.
    DescribeSecurity(sourceType, scratch, name);

    FillOpenRequest(sourceType, scratch, name);
    // Must be in place before LoadChart, whose error messages would otherwise go to the normal
    // message box.
    SetMessageBoxImpl(QuietMessage);
    ChartData chart;
    int ok = LoadChart(nullptr, chart, 300, PeriodDaily);
    SetMessageBoxImpl(nullptr);
    return ok;
}

void RemoveFuzzScratch(const std::string& scratch) {
    // Files go first, then X, then the scratch directory, because rmdir removes only empty
    // directories. For sources that never made X its rmdir just fails.
    Clear();
    rmdir((scratch + "/X").c_str());
    rmdir(scratch.c_str());
}

std::vector<std::string> FuzzSeeds(int sourceType) {
    std::vector<std::string> seeds;
    switch (sourceType) {
        case SourceMetaStock: {
            MsSecurity seven{1, 7, "ACME", 'D', 980102, 1000105, {}};
            MsSecurity five{3, 5, "BETA.", 'W', 980102, 980116, {}};
            MsSecurity intraday{2, 7, "GAMMA", 'I', 980102, 980102, {}};
            for (int i = 0; i < 6; ++i) {
                float c = 10.5f + static_cast<float>(i);
                seven.records.push_back({980102.0f + i, c, c + 1, c - 1, c + 0.25f, 100.0f * i, 7});
                five.records.push_back({1000102.0f + i, c + 1, c - 1, c, 50.0f + i});
                intraday.records.push_back({980102, 93000.0f + 100 * i, c, c + 1, c - 1, c, 10.0f + i});
            }
            // Each security gets a MASTER of its own because a run writes only one MetaStock data
            // file.
            for (const MsSecurity* s : {&seven, &five, &intraday})
                seeds.push_back(Joined(MetaStockMaster({*s}), MetaStockData(*s)));
            break;
        }
        case SourceCsi: {
            CsiSeries s;
            s.name = "CORN";
            s.code = -3;
            for (int i = 0; i < 6; ++i)
                s.records.push_back({980102.0f + i, i == 3, 9816u + i, 9820u + i, 9810u, 9818u, 70000u, 12u});
            seeds.push_back(Joined(CsiEntry(s) + Padded("9999", 64), CsiData(s)));
            s.code = 2;
            s.kind = 'C';
            seeds.push_back(Joined(CsiEntry(s), CsiData(s)));
            break;
        }
        case SourceTc2000: {
            NdxFile f{"XY CORP", 300, 7, {}};
            for (int i = 0; i < 6; ++i) {
                float c = 20.0f + static_cast<float>(i);
                f.records.push_back({980102.0f + i, c + 1, c - 1, c, 1000.0f * i, c - 0.5f, 3});
            }
            seeds.push_back(Joined(Tc2000Basename({"XY"}), Tc2000Ndx(f)));
            f.fields = 6;
            seeds.push_back(Joined("", Tc2000Ndx(f)));
            break;
        }
        case SourceTechTools: {
            std::vector<TtRecord> days;
            for (unsigned i = 0; i < 6; ++i) days.push_back({35810 + i, 1237 + i, 1240 + i, 1230, 1235, 70000 + i, 9});
            seeds.push_back(U8(0) + TechToolsFixed(-3, days));
            seeds.push_back(U8(1) + TechToolsFixed(2, days, true));
            seeds.push_back(U8(3) + TechToolsFixed(2, days));
            std::vector<TtBlock> blocks;
            for (unsigned b = 0; b < 3; ++b) {
                TtBlock block{35810 + b, 1237, static_cast<std::int32_t>(93000 + b), 1, Packing(2, 9, 3, 12), {}};
                // The changes run from -3 to 3, with 300 added at steps 11, 22 and 33, so each
                // block mixes small moves with jumps: step 11 is 4 - 3 + 300 = 301.
                for (int i = 1; i < 40; ++i) block.steps.push_back({static_cast<std::uint32_t>(i % 5), (i % 7) - 3 + (i % 11 == 0 ? 300 : 0)});
                blocks.push_back(block);
            }
            seeds.push_back(U8(2) + TechToolsTicks(-3, blocks));
            seeds.push_back(U8(2) + TechToolsTicks(12, blocks));
            break;
        }
        default: break;
    }
    return seeds;
}
