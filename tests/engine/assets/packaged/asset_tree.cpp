/*
 * Reads the asset tree under POPGROVE_ASSETS_DIR straight from disk, so tests can check the data
 * without the engine's own loaders. The JSON and CSV readers turn the manifest and the element
 * table into plain records, the probes check file signatures and pull out sizes and formats, and
 * fixed lists name what the tests expect to find. A file that cannot be opened comes back as an
 * empty optional, an empty container or false, so callers check before using a result. File
 * contents are not cached.
 */
#include "asset_tree.h"

#include <fstream>
#include <sstream>

namespace assets_test {

namespace fs = std::filesystem;

fs::path AssetsDir() { return fs::path(POPGROVE_ASSETS_DIR); }

std::optional<nlohmann::json> ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // The last argument turns parse exceptions off; a syntax error then gives a discarded value,
    // reported below like a missing file.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::map<std::string, CatalogueEntry> LoadCatalogue() {
    std::map<std::string, CatalogueEntry> out;
    auto j = ReadJson(AssetsDir() / "catalogue.json");
    if (!j || !j->contains("entries") || !(*j)["entries"].is_array()) return out;
    for (const auto& e : (*j)["entries"]) {
        CatalogueEntry c;
        c.key = e.value("key", "");
        c.type = e.value("type", "");
        c.file = e.value("file", "");
        if (e.contains("labels") && e["labels"].is_array())
            for (const auto& l : e["labels"]) c.labels.insert(l.get<std::string>());
        c.raw = e;
        // The type is part of the id, so a sprite and a clip may both be called bomb
        // ("Sprite:bomb", "AudioClip:bomb"). On a repeated id emplace keeps the first entry, which
        // leaves the map smaller than the manifest's array.
        out.emplace(c.type + ":" + c.key, std::move(c));
    }
    return out;
}

std::vector<ElementRow> LoadElementCsv() {
    std::vector<ElementRow> rows;
    std::ifstream in(AssetsDir() / "Pack/ExcelData/ElementInfo_General.csv");
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // getline strips only the line feed. Without this a blank line with a Windows ending would
        // not count as empty, and the last cell would keep the carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (header || line.empty()) {
            header = false;
            continue;
        }
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) f.push_back(cell);
        // Cells 1 to 5 are read below, so a shorter row is passed over. The split knows no
        // quoting: a comma always ends a cell.
        if (f.size() < 6) continue;
        ElementRow r;
        r.code = std::stoi(f[1]);
        r.resName = f[2];
        r.eleType = f[3];
        r.upperCode = std::stoi(f[4]);
        r.connectCode = std::stoi(f[5]);
        rows.push_back(r);
    }
    return rows;
}

bool IsBlockType(const std::string& t) {
    static const std::set<std::string> tags = {"h", "v", "e", "j", "qq", "wood", "qp", "yz"};
    return !tags.count(t);
}

static std::string ReadBytes(const fs::path& file, std::size_t max) {
    std::ifstream in(file, std::ios::binary);
    std::string s(max, '\0');
    in.read(s.data(), static_cast<std::streamsize>(max));
    // Cutting to the bytes really read lets callers detect a short file by size; an unopened one
    // gives an empty string.
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

// Going through unsigned char stops bytes from 0x80 up being sign-extended into the higher bits.
// The caller ensures four bytes from `at`; 00 00 04 38 gives 1080.
static unsigned Be32(const std::string& s, std::size_t at) {
    return (unsigned(static_cast<unsigned char>(s[at])) << 24) | (unsigned(static_cast<unsigned char>(s[at + 1])) << 16) |
           (unsigned(static_cast<unsigned char>(s[at + 2])) << 8) | unsigned(static_cast<unsigned char>(s[at + 3]));
}

static unsigned Le(const std::string& s, std::size_t at, int n) {
    // Starts at the highest byte, which is stored last: 10 00 with n = 2 gives 0, then 16.
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

std::optional<PngInfo> ProbePng(const fs::path& file) {
    // 33 bytes cover the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
    // checksum 4. Width therefore starts at 16, height at 20, and the colour type is byte 25.
    auto s = ReadBytes(file, 33);
    if (s.size() < 33 || s.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || s.compare(12, 4, "IHDR") != 0) return std::nullopt;
    PngInfo p;
    p.width = Be32(s, 16);
    p.height = Be32(s, 20);
    p.colourType = static_cast<unsigned char>(s[25]);
    return p;
}

std::optional<WavInfo> ProbeWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (all.size() < 12 || all.compare(0, 4, "RIFF") != 0 || all.compare(8, 4, "WAVE") != 0) return std::nullopt;
    WavInfo w;
    unsigned rate = 0, dataBytes = 0;
    bool fmt = false, data = false;
    for (std::size_t at = 12; at + 8 <= all.size();) {
        std::string id = all.substr(at, 4);
        unsigned len = Le(all, at + 4, 4);
        // A chunk that claims more bytes than the file holds marks it as truncated; this also
        // keeps the field reads below in range.
        if (at + 8 + len > all.size()) return std::nullopt;
        if (id == "fmt " && len >= 16) {
            w.format = static_cast<int>(Le(all, at + 8, 2));
            w.channels = static_cast<int>(Le(all, at + 10, 2));
            rate = Le(all, at + 12, 4);
            w.bitsPerSample = static_cast<int>(Le(all, at + 22, 2));
            fmt = true;
        } else if (id == "data") {
            dataBytes = len;
            data = true;
        }
        // RIFF chunks are padded to an even length, and the pad byte is not in len: a chunk of 5
        // bytes advances by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    if (!fmt || !data || rate == 0 || w.channels <= 0 || w.bitsPerSample <= 0) return std::nullopt;
    // For example, 88200 bytes at 44100 Hz, mono, 16-bit: 88200 / (44100 x 1 x 2) = 1 second.
    w.seconds = double(dataBytes) / (double(rate) * w.channels * (w.bitsPerSample / 8));
    return w;
}

bool IsOggVorbis(const fs::path& file) {
    auto s = ReadBytes(file, 64);
    return s.size() >= 36 && s.compare(0, 4, "OggS") == 0 && s.find("vorbis") != std::string::npos;
}

const std::vector<std::string>& NamedEffects() {
    static const std::vector<std::string> names = {
        "SFX_Prop", "SFX_Compound", "SFX_Rockets_trail_X", "SFX_Rockets_trail_Y", "SFX_Rockets_trail_XY",
        "SFX_Bonb_normal", "SFX_Bonb_big", "SFX_Same_Ball", "Same_Ball_Line", "SFX_Same_Ball_line",
        "SFX_Colour_Ball", "SFX_Rocket+Bomb", "SFX_Resultrail", "SFX_Resultstar", "SFX_Hammer", "SFX_Spring",
        "SFX_Iron", "SFX_Grow", "eff_Water", "eff_Worm"};
    return names;
}

// These names also appear in NamedEffects(), so a test that walks that list can look up which
// pooling rule applies to a name.
const std::set<std::string>& CodeReturnedEffects() {
    static const std::set<std::string> names = {"SFX_Prop", "SFX_Same_Ball", "Same_Ball_Line", "SFX_Same_Ball_line",
                                                "SFX_Colour_Ball", "SFX_Resultrail"};
    return names;
}

const std::vector<std::string>& SoundClips() {
    static const std::vector<std::string> names = {
        "bgm", "bomb", "bomb_bomb", "booster_hammer", "booster_boxing", "booster_anvil", "combo_disco",
        "combo_explode", "item_fusion_explode", "item_place", "ui_click", "win", "ui_popup_star", "ui_popup_star1",
        "ui_popup_star2", "ui_popup_star3", "ui_coin_collect", "level_failed", "jiaochuichuchong", "hongbaolaile",
        "zhuanpan", "disco_event_collect", "coin_reward"};
    return names;
}

} // namespace assets_test
