/*
 * Plays samples, one looped stream at a time and one piece of music through BASS, all from a
 * single shared state. A name is first turned into a lasting id, and the id leads to a handle that
 * is loaded on first use; a failed load is remembered and not tried again. Playing and loading do
 * nothing until InitSound has succeeded, and while paused new sounds are dropped, not queued. An
 * optional observer is told what was asked for and, separately, what really started or changed.
 */
#include "engine/sound/Sound.h"

#include "engine/app/FormattedText.h"
#include "engine/app/PathUtil.h"
#include "engine/app/Settings.h"
#include "platform/audio/Bass.h"
#include "platform/win/ReportOnce.h"

#include <map>
#include <vector>

namespace {

constexpr int MAX_PATH_LENGTH = 127;
constexpr int SAMPLE_PLAYBACKS = 2;

// NOT_TRIED is the default, so an entry the map creates on first access counts as not yet loaded.
// FAILED lasts until ShutdownSound empties the maps.
enum LoadState { NOT_TRIED = 0, FAILED = 1, LOADED = 2 };

struct Loaded {
    DWORD handle = 0;
    LoadState state = NOT_TRIED;
};

// Samples and streams share one set of ids but have separate tables, so the same name can be
// loaded as both. Id 0 means no sound, and musicOrder -1 means no order was set yet.
struct SoundState {
    bool available = false;
    bool paused = false;
    std::string folder;
    std::map<std::string, int> ids;
    std::map<int, Loaded> samples;
    std::map<int, Loaded> streams;
    int currentStream = 0;
    HMUSIC music = 0;
    int musicOrder = -1;
};

SoundState sound;
std::function<void(const SoundEvent&)> observer;

void Note(SoundEventKind kind, const std::string& name, int id, int order = -1) {
    if (observer) observer(SoundEvent{kind, name, id, order});
}

// The name an id was given (ids are few: a walk is enough).
std::string NameOfId(int id) {
    for (const auto& [name, known] : sound.ids)
        if (known == id) return name;
    return {};
}

// True only when a channel really started. An id that was never loaded ends up as handle 0, for
// which BASS gives no channel.
bool StartSample(int id) {
    if (id == 0 || !sound.available || sound.paused) return false;
    auto it = sound.samples.find(id);
    const DWORD sample = it == sound.samples.end() ? 0 : it->second.handle;
    HCHANNEL channel = BASS_SampleGetChannel(sample, 0);
    if (!channel) return false;
    // Keeps the sample's own frequency (-1) and sets full volume and centre position.
    BASS_ChannelSetAttributes(channel, -1, 100, 0);
    if (!BASS_ChannelPlay(channel, 0)) return false;
    // The observer is tested here as well as in Note, to spare the walk through the names when
    // nobody listens.
    if (observer) Note(SoundEventKind::SampleStarted, NameOfId(id), id);
    return true;
}

bool EndsWithSeparator(const std::string& text) {
    return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

// The sound folder joined to a file name. An empty folder is the current folder, and a folder
// given with its separator gets no second one. False when the path would not fit in 127
// characters: such a sound does not load.
bool SoundPath(const std::string& file, std::string& path) {
    if (sound.folder.empty())
        path = file;
    else if (EndsWithSeparator(sound.folder))
        path = sound.folder + file;
    else
        path = sound.folder + "\\" + file;
    return path.size() <= MAX_PATH_LENGTH;
}

// A sound that cannot be loaded stays silent; one line on standard error says which file it was.
void ReportUnloadable(const char* format, const std::string& file, const char* extension = "") {
    std::string path;
    // A path that is too long is reported by its bare file name.
    if (!SoundPath(file, path)) path = file;
    platform::ReportOnce("zell: " + FormattedText(format, path.c_str(), extension).ToString());
}

// At most two playbacks of one sample sound together; with BASS_SAMPLE_OVER_POS a third takes the
// place of the one that has played longest.
DWORD LoadSampleFile(const std::string& file) {
    std::string path;
    if (!SoundPath(file, path)) return 0;
    return BASS_SampleLoad(0, path.c_str(), 0, 0, SAMPLE_PLAYBACKS, BASS_SAMPLE_OVER_POS);
}

DWORD StreamHandle(int id) {
    auto it = sound.streams.find(id);
    return it == sound.streams.end() ? 0 : it->second.handle;
}

}  // namespace

// A call while sound is already running only forgets the current stream and music order, so the
// next request for either is carried out even if it repeats the last one.
void InitSound() {
    sound.currentStream = 0;
    sound.musicOrder = -1;
    if (sound.available) return;
    sound.folder = ReadIniString("Sound", "path", "");
    // The high word of the version holds major and minor, so only BASS 2.3 is accepted. With
    // another version BASS_Init is not called and sound stays unavailable.
    if ((BASS_GetVersion() >> 16) == 0x0203 && BASS_Init(-1, 44100, 0, nullptr, nullptr)) {
        sound.available = true;
        sound.paused = false;
    }
}

bool IsSoundAvailable() { return sound.available; }

void SetSoundObserver(std::function<void(const SoundEvent&)> newObserver) { observer = std::move(newObserver); }

// Samples and music are freed before BASS_Free, while their handles are still valid. The ids are
// kept, so an id held by a caller still means the same name after a restart, though its sound must
// be loaded again.
void ShutdownSound() {
    if (!sound.available) return;
    sound.paused = true;
    BASS_Pause();
    for (const auto& [id, sample] : sound.samples) BASS_SampleFree(sample.handle);
    BASS_MusicFree(sound.music);
    BASS_Free();
    sound.available = false;
    // The handles died with the library; a later start must not reach them.
    sound.samples.clear();
    sound.streams.clear();
    sound.music = 0;
    sound.currentStream = 0;
}

// BASS_Pause halts what is playing so that BASS_Start can continue it; the flag turns away new
// starts in the meantime.
void PauseSound() {
    if (!sound.available) return;
    sound.paused = true;
    BASS_Pause();
}

void ResumeSound() {
    if (!sound.available) return;
    sound.paused = false;
    BASS_Start();
}

// Without sound the value is dropped, not remembered, so volumes have to be set after InitSound.
void SetMusicVolume(int volume) {
    if (sound.available) BASS_SetConfig(BASS_CONFIG_GVOL_MUSIC, static_cast<DWORD>(volume));
}

void SetEffectsVolume(int volume) {
    if (!sound.available) return;
    BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, static_cast<DWORD>(volume));
    BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, static_cast<DWORD>(volume));
}

int GetMusicVolume() { return sound.available ? static_cast<int>(BASS_GetConfig(BASS_CONFIG_GVOL_MUSIC)) : 0; }

// Samples stand for both here, since SetEffectsVolume gives samples and streams the same value.
int GetEffectsVolume() { return sound.available ? static_cast<int>(BASS_GetConfig(BASS_CONFIG_GVOL_SAMPLE)) : 0; }

// Only loads; RestartMusic starts the playing. A failure for an empty or null name is not
// reported.
void LoadMusic(const char* fileName) {
    if (!sound.available) return;
    std::string path;
    if (!SoundPath(fileName ? fileName : "", path)) return;
    sound.music = BASS_MusicLoad(0, path.c_str(), 0, 0, BASS_SAMPLE_LOOP | BASS_MUSIC_RAMPS | BASS_MUSIC_SURROUND2, 0);
    if (!sound.music && fileName && *fileName) ReportUnloadable("SOUND : Cannot load %s", fileName);
}

void RestartMusic() {
    if (!sound.available || sound.music == 0) return;
    BASS_ChannelPlay(sound.music, 1);
    // The music begins at order 0 again, so a following JumpToMusicOrder(0) finds nothing to do.
    sound.musicOrder = 0;
    Note(SoundEventKind::MusicOrderJumped, {}, 0, 0);
}

void JumpToMusicOrder(int order) {
    Note(SoundEventKind::MusicOrderAsked, {}, 0, order);
    // musicOrder is the last order asked for, not where the music has got to. Asking for order 4
    // twice jumps once, and the second call does not rewind the music.
    if (!sound.available || order == sound.musicOrder) return;
    sound.musicOrder = order;
    Note(SoundEventKind::MusicOrderJumped, {}, 0, order);
    BASS_ChannelSetPosition(sound.music, BassMusicPosition(order, 0, true));
}

const std::string& GetSoundFolder() { return sound.folder; }

int SoundIdForName(const char* name) {
    // Ids start at 1, which leaves 0 free for "none": "hit" gets 1, "step" gets 2, and "hit" again
    // still gives 1. Names are never removed singly, so size + 1 is always unused.
    auto [it, added] = sound.ids.try_emplace(name ? name : "", static_cast<int>(sound.ids.size()) + 1);
    return it->second;
}

void ForgetSoundIdsForTests() {
    // Handles are stored by id and must go first; otherwise a new name could be given an old id
    // and play the old sound.
    ShutdownSound();
    sound.ids.clear();
    observer = nullptr;
}

// Returns the id when the sound is ready and 0 when it is not. The name receives its id even if
// loading then fails.
int LoadSound(const char* name, int kind) {
    if (!sound.available) return 0;
    const std::string text = name ? name : "";
    const int id = SoundIdForName(text.c_str());
    if (kind == SOUND_SAMPLE) {
        Loaded& sample = sound.samples[id];
        if (sample.state == FAILED) return 0;
        if (sample.state == LOADED) return id;
        DWORD handle = LoadSampleFile(text + ".ogg");
        if (!handle) handle = LoadSampleFile(text + ".wav");
        if (!handle) {
            sample.state = FAILED;
            if (!text.empty()) ReportUnloadable("Sound : Can't load sample : %s%s !", text, ".wav");
            return 0;
        }
        sample.handle = handle;
        sample.state = LOADED;
        return id;
    }
    if (kind == SOUND_LOOPED_STREAM) {
        Loaded& stream = sound.streams[id];
        if (stream.state == FAILED) return 0;
        // An empty name fails without touching a file. The 0 it returns is what makes PlayStreamId
        // stop the current stream.
        if (text.empty()) {
            stream.state = FAILED;
            return 0;
        }
        if (stream.state == LOADED) return id;
        std::string path;
        DWORD handle = SoundPath(text, path) ? BASS_StreamCreateFile(0, path.c_str(), 0, 0, BASS_SAMPLE_LOOP) : 0;
        if (!handle) {
            stream.state = FAILED;
            ReportUnloadable("SOUND : Cannot load %s", text);
            return 0;
        }
        stream.handle = handle;
        stream.state = LOADED;
        return id;
    }
    return id;
}

void PlaySampleId(int id) {
    // Noted before the attempt, so a request without a matching SampleStarted was dropped or
    // failed.
    if (id != 0 && observer) Note(SoundEventKind::SampleAsked, NameOfId(id), id);
    StartSample(id);
}

void PlayStreamId(int id) {
    if (!sound.available) return;
    if (id == 0) {
        // A stop is carried out even while paused: dropping it would leave the old stream to
        // play on after the window comes back, under a screen that asked for silence.
        BASS_ChannelStop(StreamHandle(sound.currentStream));
        if (sound.currentStream != 0) Note(SoundEventKind::StreamSwitched, {}, 0);
        sound.currentStream = 0;
        return;
    }
    // Asking for the stream already playing lets it run on instead of starting it over.
    if (sound.paused || id == sound.currentStream) return;
    BASS_ChannelStop(StreamHandle(sound.currentStream));
    BASS_ChannelPlay(StreamHandle(id), 1);
    sound.currentStream = id;
    if (observer) Note(SoundEventKind::StreamSwitched, NameOfId(id), id);
}

void PlaySoundEffect(const char* name) {
    if (observer) {
        const std::string text = name ? name : "";
        // The id only if the name already has one: observing must not hand out ids.
        auto known = sound.ids.find(text);
        Note(SoundEventKind::SampleAsked, text, known == sound.ids.end() ? 0 : known->second);
    }
    if (sound.available && !sound.paused) StartSample(LoadSound(name, SOUND_SAMPLE));
}

void PlayLoopedStream(const char* name) {
    Note(SoundEventKind::StreamAsked, name ? name : "", 0);
    if (!sound.available) return;
    if (sound.paused) {
        // A switch asked for while paused is dropped, but the stop that the empty name asks
        // for still happens (see PlayStreamId).
        if (!name || !*name) PlayStreamId(LoadSound("", SOUND_LOOPED_STREAM));
        return;
    }
    // A stream that cannot be loaded gives id 0, so the old stream is stopped and silence follows.
    PlayStreamId(LoadSound(name, SOUND_LOOPED_STREAM));
}

int PreloadSample(const char* name) {
    // A call while paused returns 0 without marking the sample as failed, so it can still be
    // loaded later.
    if (!sound.available || sound.paused) return 0;
    return LoadSound(name, SOUND_SAMPLE);
}

int GetCurrentStreamId() { return sound.currentStream; }

void PreloadSoundEffects() {
    if (!sound.available) return;
    std::string folder = sound.folder;
    if (!folder.empty() && !EndsWithSeparator(folder)) folder += "\\";
    std::vector<std::string> files;
    ListFiles(files, folder, ".ogg");
    for (const std::string& file : files) {
        std::string dir, name, extension;
        SplitPath(file.c_str(), dir, name, extension);
        // LoadSound adds folder and extension itself, so "hit.ogg" is passed on as "hit". Samples
        // that exist only as ".wav" are not listed here and load on first use.
        PreloadSample(name.c_str());
    }
}
