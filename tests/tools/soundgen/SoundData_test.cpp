// The generated sounds in the program folder: every name the game asks for is there and decodes
// with the engine's own readers, effects start and end at silence, streams loop with no seam,
// and the music module has every order the game jumps to, each of which keeps playing inside its
// own section (a missing or broken sound is silent at run time, so only these checks see it).

#include "engine/app/Settings.h"
#include "engine/sound/Sound.h"
#include "platform/audio/Bass.h"
#include "platform/audio/ModuleSource.h"
#include "platform/audio/PcmDecoder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace platform::audio;
namespace fs = std::filesystem;

namespace {

const std::string RUN = ZELL_BINARY_DIR "/run";
const std::string SOUND = RUN + "/sound/";

std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The 77 effects the game plays.
std::vector<std::string> SampleNames() {
    std::vector<std::string> names = {"button_point", "button_click", "kamen_cannot", "kamen_swap", "kamen_shift",
                                      "chcolor_auto", "in_row_3",     "in_row_5",     "in_row_7",   "score_add",
                                      "score_bonus",  "plate_destroy", "bonusgame_3", "bonusgame_2", "bonusgame_1",
                                      "bonusgame_go", "bonusgame_find", "bonusgame_lost", "store_drag", "store_set",
                                      "store_clear"};
    for (int n = 1; n <= 10; ++n) names.push_back("kamen_gather" + std::to_string(n));
    for (int n = 1; n <= 10; ++n) names.push_back("ball_explode_" + Two(n));
    for (int n = 1; n <= 18; ++n) names.push_back("bonus_" + Two(n));
    for (int n = 1; n <= 18; ++n) names.push_back("bonus_" + Two(n) + "_f");
    return names;
}

const std::vector<std::string> STREAMS = {"fireworks.ogg", "amb_meadow.ogg", "amb_forest.ogg", "amb_pond.ogg",
                                          "amb_hills.ogg", "amb_night.ogg",  "amb_cave.ogg",   "amb_sky.ogg"};

bool Decode(const std::string& path, PcmData& out) {
    auto decoder = PcmDecoder::Open(ByteSource::FromFile(path, 0, 0));
    return decoder && DecodeAll(*decoder, out, size_t{1} << 24) && out.Frames() > 0;
}

double MaxAbs(const std::vector<float>& v, size_t from, size_t to) {
    double m = 0;
    for (size_t i = from; i < to && i < v.size(); ++i) m = std::max(m, static_cast<double>(std::fabs(v[i])));
    return m;
}

double Rms(const std::vector<float>& v, size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < to && i < v.size(); ++i, ++n) sum += static_cast<double>(v[i]) * v[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// [section] key=value, enough for the settings and levels files the game reads.
std::map<std::string, std::map<std::string, std::string>> ReadIni(const std::string& path) {
    std::map<std::string, std::map<std::string, std::string>> ini;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else if (auto eq = line.find('='); eq != std::string::npos && !section.empty()) {
            ini[section][line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return ini;
}

class SoundData : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(SOUND + "tun_zell.mo3")) FAIL() << "no generated sounds in " << SOUND << " (build the gamedata target)";
    }
};

TEST_F(SoundData, EveryEffectDecodesStartsAndEndsAtSilence) {
    for (const std::string& name : SampleNames()) {
        SCOPED_TRACE(name);
        PcmData pcm;
        ASSERT_TRUE(Decode(SOUND + name + ".ogg", pcm));
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_TRUE(pcm.rate == 22050 || pcm.rate == 44100) << pcm.rate;
        const size_t ms = static_cast<size_t>(pcm.rate / 1000);
        const double seconds = static_cast<double>(pcm.Frames()) / pcm.rate;
        EXPECT_GE(seconds, 0.025);
        EXPECT_LE(seconds, 1.0);
        const double peak = MaxAbs(pcm.samples, 0, pcm.samples.size());
        EXPECT_GT(peak, 0.15) << "too quiet to hear";
        EXPECT_LT(peak, 0.99) << "clipped";
        // A sound that begins or stops at full level clicks.
        EXPECT_LT(std::fabs(pcm.samples.front()), 0.02);
        EXPECT_LT(MaxAbs(pcm.samples, 0, ms), 0.3 * peak);
        EXPECT_LT(MaxAbs(pcm.samples, pcm.samples.size() - 2 * ms, pcm.samples.size()), 0.02);
    }
}

TEST_F(SoundData, EffectsDifferFromEachOther) {
    // Each action must be recognisable: no two effects are (nearly) the same waveform.
    std::vector<std::pair<std::string, PcmData>> all;
    for (const std::string& name : SampleNames()) {
        PcmData pcm;
        ASSERT_TRUE(Decode(SOUND + name + ".ogg", pcm)) << name;
        all.emplace_back(name, std::move(pcm));
    }
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            const auto& x = all[a].second.samples;
            const auto& y = all[b].second.samples;
            const size_t n = std::max(x.size(), y.size());
            double xy = 0, xx = 0, yy = 0;
            for (size_t i = 0; i < n; ++i) {
                const double u = i < x.size() ? x[i] : 0, v = i < y.size() ? y[i] : 0;
                xy += u * v;
                xx += u * u;
                yy += v * v;
            }
            EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy), 0.9) << all[a].first << " and " << all[b].first;
        }
}

// The magnitude-weighted mean frequency of a sound's first 4096 samples (zero-padded).
double Centroid(const PcmData& pcm) {
    constexpr size_t N = 4096;
    std::vector<std::complex<double>> x(N);
    for (size_t i = 0; i < N && i < pcm.samples.size(); ++i) x[i] = pcm.samples[i];
    for (size_t i = 1, j = 0; i < N; ++i) {  // iterative radix-2 FFT
        size_t bit = N >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= N; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < N; i += len) {
            std::complex<double> t = 1;
            for (size_t k = 0; k < len / 2; ++k, t *= w) {
                const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * t;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
    double weighted = 0, total = 0;
    for (size_t k = 1; k < N / 2; ++k) {
        weighted += std::abs(x[k]) * static_cast<double>(k) * pcm.rate / static_cast<double>(N);
        total += std::abs(x[k]);
    }
    return total > 0 ? weighted / total : 0;
}

TEST_F(SoundData, NumberedEffectsRiseInPitch) {
    // The match chords rise a step per in-row count, the explosions run from low (01) to high
    // (10) and the bonus-level countdown beeps rise towards "GO": a player hears the order.
    std::vector<std::vector<std::string>> families(3);
    for (int n = 1; n <= 10; ++n) families[0].push_back("kamen_gather" + std::to_string(n));
    for (int n = 1; n <= 10; ++n) families[1].push_back("ball_explode_" + Two(n));
    families[2] = {"bonusgame_3", "bonusgame_2", "bonusgame_1"};
    for (const auto& family : families) {
        double previous = 0;
        for (const std::string& name : family) {
            PcmData pcm;
            ASSERT_TRUE(Decode(SOUND + name + ".ogg", pcm)) << name;
            const double centroid = Centroid(pcm);
            EXPECT_GT(centroid, previous * 1.03) << name << " is not above the one before";
            previous = centroid;
        }
    }
}

TEST_F(SoundData, StreamsLoopWithoutASeam) {
    for (const std::string& name : STREAMS) {
        SCOPED_TRACE(name);
        PcmData pcm;
        ASSERT_TRUE(Decode(SOUND + name, pcm));
        EXPECT_EQ(pcm.channels, 1);
        const auto& x = pcm.samples;
        const double seconds = static_cast<double>(pcm.Frames()) / pcm.rate;
        EXPECT_GE(seconds, 10.0);
        EXPECT_LE(seconds, 20.0);
        const double overall = Rms(x, 0, x.size());
        EXPECT_GT(overall, 0.005) << "silent";
        EXPECT_LT(MaxAbs(x, 0, x.size()), 0.6) << "streams play under the music: keep them quiet";
        // The jump from the last sample to the first is no bigger than the signal's own steps.
        double steps = 0;
        for (size_t i = 1; i < x.size(); ++i) steps += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        const double stepRms = std::sqrt(steps / static_cast<double>(x.size() - 1));
        EXPECT_LT(std::fabs(x.back() - x.front()), std::max(0.01, 4 * stepRms));
        // The level runs on across the seam and the stream starts softly, with no fade to
        // silence before the loop point (a gap).
        const size_t w = static_cast<size_t>(pcm.rate / 20);
        const double before = Rms(x, x.size() - w, x.size()), after = Rms(x, 0, w);
        EXPECT_GT(before, 0.002);
        EXPECT_GT(after, 0.002);
        EXPECT_LT(std::max(before, after) / std::min(before, after), 3.0);
        EXPECT_LT(Rms(x, 0, w / 2), 1.5 * overall);
    }
}

TEST_F(SoundData, StreamsPlayOnPastTheirEndThroughTheMixer) {
    UsePullOutput(true);
    ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
    for (const std::string& name : STREAMS) {
        SCOPED_TRACE(name);
        PcmData pcm;
        ASSERT_TRUE(Decode(SOUND + name, pcm));
        HSTREAM stream = BASS_StreamCreateFile(0, (SOUND + name).c_str(), 0, 0, BASS_SAMPLE_LOOP);
        ASSERT_NE(stream, 0u);
        ASSERT_TRUE(BASS_ChannelPlay(stream, 1));
        // Past the end of the file and into the second time round.
        const size_t frames = static_cast<size_t>(static_cast<double>(pcm.Frames()) / pcm.rate * 44100 * 1.2);
        std::vector<float> mix(frames * 2);
        PullMix(mix.data(), frames);
        EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
        EXPECT_GT(BASS_ChannelGetPosition(stream), pcm.Frames());
        EXPECT_GT(Rms(mix, mix.size() - 44100, mix.size()), 0.002);
        BASS_StreamFree(stream);
    }
    BASS_Free();
    UsePullOutput(false);
}

// Where the module may be while it plays on from an order: the section the order belongs to,
// and for a jingle the loop it ends in.
struct Section {
    int first, last;        // its orders
    int target = -1;        // the order a jingle jumps to at its end
    bool silent = false;
};
const std::vector<Section> SECTIONS = {
    {0, 1}, {2, 3}, {4, 4}, {5, 5, 6}, {6, 6, -1, true}, {7, 7, 8}, {8, 8}, {9, 10, 8}, {11, 12}, {13, 13},
    {14, 14}, {15, 15}, {16, 17}, {18, 19}, {20, 21}, {22, 23}, {24, 25}, {26, 27}, {28, 29},
};

const Section* SectionOf(int order) {
    for (const Section& s : SECTIONS)
        if (order >= s.first && order <= s.last) return &s;
    return nullptr;
}

std::set<int> Allowed(int order) {
    std::set<int> allowed;
    for (const Section* s = SectionOf(order); s; s = s->target >= 0 ? SectionOf(s->target) : nullptr) {
        for (int o = s->first; o <= s->last; ++o) allowed.insert(o);
        if (s->target < 0) break;
    }
    return allowed;
}

// The settings and levels files as committed and as laid out in the program folder.
std::vector<std::string> DataFolders() { return {ZELL_SOURCE_DIR "/data", RUN}; }

using Ini = std::map<std::string, std::map<std::string, std::string>>;

// The levels file the settings name ([Game] IniLevels), beside the settings file.
Ini LevelsBeside(const std::string& folder, Ini& settings) {
    const std::string levels = settings["Game"].count("IniLevels") ? settings["Game"]["IniLevels"] : "";
    return levels.empty() ? Ini{} : ReadIni(folder + "/" + levels);
}

// The orders the game jumps to: the screens' own, then whatever the settings and levels files
// name.
std::map<std::string, int> GameOrders() {
    std::map<std::string, int> orders = {{"intro", 0},  {"menu", 2},   {"shop", 4},    {"lost", 5},
                                         {"winlevel", 7}, {"winepisode", 9}, {"win", 11}, {"story1", 13},
                                         {"story2", 14}, {"story3", 15}};
    for (int e = 1; e <= 7; ++e) orders["episode" + std::to_string(e)] = 16 + 2 * (e - 1);
    for (const std::string& folder : DataFolders()) {
        Ini settings = ReadIni(folder + "/zell_game.ini");
        for (const auto& [key, value] : settings["Sound"])
            if (key != "path") orders[folder + " [Sound] " + key] = std::atoi(value.c_str());
        for (const auto& [section, keys] : LevelsBeside(folder, settings))
            if (section.rfind("episode", 0) == 0 && keys.count("music"))
                orders[folder + " [" + section + "] music"] = std::atoi(keys.at("music").c_str());
    }
    return orders;
}

std::unique_ptr<ModuleSource> LoadModule() {
    const std::string bytes = ReadBytes(SOUND + "tun_zell.mo3");
    return ModuleSource::Load(std::vector<uint8_t>(bytes.begin(), bytes.end()), true);
}

TEST_F(SoundData, TheModuleHasAnOrderForEveryScreen) {
    EXPECT_LT(fs::file_size(SOUND + "tun_zell.mo3"), 300u * 1024);
    auto module = LoadModule();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->OrderCount(), 30);
    {
        // Read as the tracker file it is, whatever its name says.
        const std::string bytes = ReadBytes(SOUND + "tun_zell.mo3");
        openmpt_module* raw = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr, nullptr,
                                                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(raw);
        const char* type = openmpt_module_get_metadata(raw, "type");
        EXPECT_STREQ(type, "xm");
        openmpt_free_string(type);
        EXPECT_EQ(openmpt_module_get_num_channels(raw), 8);
        EXPECT_EQ(openmpt_module_get_num_patterns(raw), 30);
        openmpt_module_destroy(raw);
    }
    for (const auto& [who, order] : GameOrders()) {
        EXPECT_GE(order, 0) << who;
        EXPECT_LT(order, module->OrderCount()) << who;
        EXPECT_TRUE(SectionOf(order)) << who << " names order " << order;
    }
}

TEST_F(SoundData, PlayingOnFromAnOrderStaysInItsSection) {
    // Rendered at a low rate: only the positions and the loudness matter here.
    constexpr int RATE = 8000;
    constexpr size_t STEP = RATE / 50;
    std::set<int> orders;
    for (const auto& [who, order] : GameOrders()) orders.insert(order);
    // Every order, not only the named ones: a missing episode key means order 1, and any jump
    // lands somewhere a section must hold.
    for (int o = 0; o < 30; ++o) orders.insert(o);
    auto module = LoadModule();
    ASSERT_TRUE(module);
    std::vector<float> buffer(STEP * 2);
    for (int order : orders) {
        const Section* section = SectionOf(order);
        if (!section) continue;  // reported by the test above
        SCOPED_TRACE("order " + std::to_string(order));
        const std::set<int> allowed = Allowed(order);
        module->SetOrderRow(order, 0);
        std::set<int> visited;
        double loudFirst = 0, loudLater = 0, peak = 0;
        for (size_t done = 0; done < size_t{RATE} * 120; done += STEP) {
            ASSERT_EQ(module->Render(RATE, buffer.data(), STEP), STEP) << "the song ended";
            const int now = module->CurrentOrder();
            visited.insert(now);
            ASSERT_TRUE(allowed.count(now)) << "reached order " << now << " after " << done / RATE << " s";
            const double level = Rms(buffer, 0, buffer.size());
            peak = std::max(peak, MaxAbs(buffer, 0, buffer.size()));
            if (done < size_t{RATE} * 4) loudFirst = std::max(loudFirst, level);
            if (done > size_t{RATE} * 100) loudLater = std::max(loudLater, level);
        }
        EXPECT_LT(peak, 1.0) << "the mix clips";
        // A jingle has reached its loop, and a section with two orders plays both.
        if (section->target >= 0) {
            EXPECT_TRUE(visited.count(section->target));
        }
        EXPECT_EQ(visited.count(section->last), 1u);
        if (SectionOf(order)->silent) {
            EXPECT_LT(loudLater, 0.001);
        } else {
            EXPECT_GT(loudFirst, 0.01) << "no tune";
            if (section->target < 0 || !SectionOf(section->target)->silent) {
                EXPECT_GT(loudLater, 0.01);
            }
        }
    }
}

TEST_F(SoundData, TheLevelsAmbiencesExist) {
    size_t named = 0;
    for (const std::string& folder : DataFolders()) {
        Ini settings = ReadIni(folder + "/zell_game.ini");
        for (const auto& [section, keys] : LevelsBeside(folder, settings)) {
            auto it = keys.find("ambientsound");
            if (it == keys.end() || it->second.empty()) continue;
            EXPECT_TRUE(fs::exists(SOUND + it->second)) << folder << " [" << section << "] ambientsound=" << it->second;
            ++named;
        }
    }
    if (named == 0) GTEST_SKIP() << "no levels file names an ambience yet";
}

TEST_F(SoundData, TheGeneratorWritesTheSameBytesEveryRun) {
    const std::string generator = ZELL_BINARY_DIR "/tools/soundgen/soundgen";
    if (!fs::exists(generator)) GTEST_SKIP() << "no generator at " << generator;
    test::TempFolder temp;
    ASSERT_EQ(std::system((generator + " " + temp.Path()).c_str()), 0);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(SOUND)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(temp.Path() + "/sound/" + name));
        EXPECT_TRUE(ReadBytes(entry.path().string()) == ReadBytes(temp.Path() + "/sound/" + name));
        ++files;
    }
    EXPECT_GE(files, SampleNames().size() + STREAMS.size() + 1);
}

}  // namespace

// The game's own sound layer over the generated folder, found the way the settings file says.
TEST_F(SoundData, TheSoundLayerPreloadsEveryEffectAndPlaysTheMusic) {
    std::string path = "./sound/";
    Ini settings = ReadIni(ZELL_SOURCE_DIR "/data/zell_game.ini");
    if (settings["Sound"].count("path")) path = settings["Sound"]["path"];
    test::TempFolder program;  // also the current folder
    fs::copy(SOUND, program / path, fs::copy_options::recursive);
    program.Write("settings.ini", "[Sound]\npath=" + path + "\n");
    CurrentIniFile = program / "settings.ini";
    UsePullOutput(true);
    InitSound();
    PreloadSoundEffects();
    // Only what the loading bar read can play once the files are gone.
    fs::remove_all(program / path);
    for (const std::string& name : SampleNames()) EXPECT_NE(LoadSound(name.c_str(), SOUND_SAMPLE), 0) << name;
    fs::copy(SOUND, program / path, fs::copy_options::recursive);
    PlayLoopedStream("amb_meadow.ogg");
    EXPECT_NE(GetCurrentStreamId(), 0);
    LoadMusic("tun_zell.mo3");
    RestartMusic();
    JumpToMusicOrder(2);
    PlaySoundEffect("button_click");
    std::vector<float> mix(44100 * 2);
    PullMix(mix.data(), 44100);
    EXPECT_GT(Rms(mix, 0, mix.size()), 0.02);
    ShutdownSound();
    UsePullOutput(false);
}
