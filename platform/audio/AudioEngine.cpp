/*
 * Turns the engine's handle-based calls into changes on one mixer that the audio callback reads. A
 * load or stream creation opens its source and decodes or reads outside the mixer lock, then
 * stores the result in a handle table; voices and module slots get only raw pointers to it.
 * Freeing therefore runs in a fixed order: detach from the mixer under the lock, then erase the
 * table entry that owns the data. Play, stop and attribute calls look up the handle and change
 * mixer state. With a device, a feeder thread keeps stream rings filled; in pull mode the caller
 * of PullMix does that work itself.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace platform::audio {

namespace {
// Beyond this a "sample" is not a sound effect; refusing it keeps a garbage header from
// costing gigabytes.
constexpr size_t MAX_SAMPLE_FRAMES = size_t{48000} * 60 * 10;
// Works out to 67,108,864 bytes (64 MiB); LoadMusic reads the whole file into memory, so the limit
// applies before any parsing.
constexpr size_t MAX_MODULE_BYTES = size_t{64} << 20;
// The longest the feeder sleeps between rounds when nobody wakes it; stream rings must hold more
// than this much sound.
constexpr auto FEED_INTERVAL = std::chrono::milliseconds(10);
}  // namespace

// In pull mode the engine is returned with neither device nor feeder thread. If the device fails
// to open, the engine is destroyed again before any thread exists, which the destructor allows for
// by testing joinable().
std::unique_ptr<AudioEngine> AudioEngine::Create(int rate, bool pull, bool acceptSilentDrivers) {
    std::unique_ptr<AudioEngine> engine(new AudioEngine(rate, pull));
    if (!pull) {
        if (!engine->device_.Open(engine->mixer_.OutputRate(), &AudioEngine::DeviceCallback, engine.get(),
                                     acceptSilentDrivers))
            return nullptr;
        // Started only once the device is open, and before it is unpaused, so the feeder is
        // already there when the first callback asks for sound.
        engine->feeder_ = std::thread(&AudioEngine::FeederLoop, engine.get());
        engine->device_.SetPaused(false);
    }
    return engine;
}

AudioEngine::AudioEngine(int rate, bool pull) : pull_(pull), mixer_(rate) {}

AudioEngine::~AudioEngine() {
    {
        std::lock_guard<std::mutex> lock(feederMutex_);
        // Set under the mutex: otherwise the feeder could test the flag, miss the wake-up and
        // sleep out its whole interval before noticing.
        feederStop_ = true;
    }
    feederWake_.notify_all();
    // The feeder uses the stream list and the mutex, so it has to be gone before the members are
    // destroyed.
    if (feeder_.joinable()) feeder_.join();
    device_.Close();  // no callback runs after this
}

// Packs the kind into the top four bits and a running serial into the lower 28, so KindOf can pick
// the right table from the number alone. A channel with serial 5 becomes 0x20000005. Kinds start
// at 1, so no handle is ever 0, which callers use for failure. When the 28 bits wrap round, serial
// 0 is skipped.
DWORD AudioEngine::NewHandle(Kind kind) {
    DWORD serial = nextSerial_++ & 0x0fffffffu;
    if (serial == 0) serial = nextSerial_++ & 0x0fffffffu;
    return (static_cast<DWORD>(kind) << 28) | serial;
}

// SDL holds its own device lock while it runs our callback, which takes mixMutex_: SDL's pause
// must be called without mixMutex_ held, or the two threads could wait on each other.
void AudioEngine::Pause() {
    {
        std::lock_guard<std::mutex> lock(mixMutex_);
        // The flag does the silencing in pull mode, where no device is open and SetPaused has no
        // effect.
        paused_ = true;
    }
    device_.SetPaused(true);
}

// Undoes Pause in the same order, flag first and device second, so the first callback after the
// device resumes already mixes instead of writing silence. Each voice's own playing flag was left
// alone, so playback carries on where it stood.
void AudioEngine::Start() {
    {
        std::lock_guard<std::mutex> lock(mixMutex_);
        paused_ = false;
    }
    device_.SetPaused(false);
}

// Percentages from 0 to 100 are stored: 150 becomes 100, and 0xffffffff, which reads as -1,
// becomes 0. An option other than the three volumes changes nothing and returns false.
bool AudioEngine::SetVolume(DWORD option, DWORD value) {
    // A negative volume arrives as a huge number: it means silence, not full volume.
    int v = std::clamp(static_cast<int>(value), 0, 100);
    std::lock_guard<std::mutex> lock(mixMutex_);
    switch (option) {
        case BASS_CONFIG_GVOL_SAMPLE: mixer_.sampleVolume = v; return true;
        case BASS_CONFIG_GVOL_STREAM: mixer_.streamVolume = v; return true;
        case BASS_CONFIG_GVOL_MUSIC: mixer_.musicVolume = v; return true;
        default: return false;
    }
}

// On an unknown option `value` is left as the caller set it.
bool AudioEngine::GetVolume(DWORD option, DWORD& value) {
    std::lock_guard<std::mutex> lock(mixMutex_);
    switch (option) {
        case BASS_CONFIG_GVOL_SAMPLE: value = static_cast<DWORD>(mixer_.sampleVolume); return true;
        case BASS_CONFIG_GVOL_STREAM: value = static_cast<DWORD>(mixer_.streamVolume); return true;
        case BASS_CONFIG_GVOL_MUSIC: value = static_cast<DWORD>(mixer_.musicVolume); return true;
        default: return false;
    }
}

// Decodes the whole sound up front, so playing it later needs no file access. `max` limits how
// many playbacks of this sample may hold a mixer voice at once. Nothing is entered in the tables
// until decoding has succeeded, so a failure leaves no trace.
HSAMPLE AudioEngine::LoadSample(std::unique_ptr<ByteSource> source, DWORD max, DWORD flags, BassError& error) {
    if (!source) {
        error = BASS_ERROR_FILEOPEN;
        return 0;
    }
    if (max < 1 || max > 65535) {
        error = BASS_ERROR_ILLPARAM;
        return 0;
    }
    std::unique_ptr<PcmDecoder> decoder = PcmDecoder::Open(std::move(source));
    auto data = std::make_unique<PcmData>();
    // A file that cannot be recognised and one that fails to decode within the frame limit give
    // the same format error.
    if (!decoder || !DecodeAll(*decoder, *data, MAX_SAMPLE_FRAMES)) {
        error = BASS_ERROR_FORMAT;
        return 0;
    }
    HSAMPLE handle = NewHandle(KIND_SAMPLE);
    SampleRecord& record = samples_[handle];
    record.data = std::move(data);
    record.max = max;
    record.flags = flags;
    return handle;
}

// Ends every playback of the sample along with it: their channel handles are dropped, so later
// calls on them fail as unknown.
bool AudioEngine::FreeSample(HSAMPLE sample) {
    auto it = samples_.find(sample);
    if (it == samples_.end()) return false;
    {
        std::lock_guard<std::mutex> lock(mixMutex_);
        for (int voice : it->second.voices) {
            channels_.erase(mixer_.VoiceAt(voice).handle);
            mixer_.Release(voice);
        }
    }
    samples_.erase(it);  // the sound data goes only once no voice can read it
    return true;
}

// Finds a voice for a new playback in three steps: one of the sample's own idle voices, then a
// free mixer voice while fewer than `max` are held, then, if the flags and the caller allow it, a
// voice that is still playing. The channel is only prepared here; Play starts it. Until then its
// voice counts as idle, so a second call before Play can hand out the same voice and make the
// first handle stale.
HCHANNEL AudioEngine::GetSampleChannel(HSAMPLE sample, bool onlyNew, BassError& error) {
    auto it = samples_.find(sample);
    if (it == samples_.end()) {
        error = BASS_ERROR_HANDLE;
        return 0;
    }
    SampleRecord& record = it->second;
    std::lock_guard<std::mutex> lock(mixMutex_);
    int voice = -1;
    // A playback that has finished (or was never started) is free again.
    for (int v : record.voices)
        if (!mixer_.VoiceAt(v).playing) {
            voice = v;
            break;
        }
    if (voice < 0 && record.voices.size() < record.max) {
        voice = mixer_.FindFreeVoice();
        if (voice >= 0) {
            // Claimed with handle 0 for the moment; the erase further down then finds nothing,
            // since no real handle is 0.
            mixer_.Claim(voice, 0);
            record.voices.push_back(voice);
        }
    }
    // Takes over the playback that has advanced furthest: with voices at frames 3000 and 9000, the
    // one at 9000 is cut off. Without the flag, or with `onlyNew`, the call fails instead.
    if (voice < 0 && !onlyNew && (record.flags & BASS_SAMPLE_OVER_POS) && !record.voices.empty()) {
        voice = *std::max_element(record.voices.begin(), record.voices.end(), [&](int a, int b) {
            return mixer_.VoiceAt(a).position < mixer_.VoiceAt(b).position;
        });
    }
    if (voice < 0) {
        error = BASS_ERROR_NOCHAN;
        return 0;
    }
    channels_.erase(mixer_.VoiceAt(voice).handle);  // a taken-over playback's handle goes stale
    HCHANNEL handle = NewHandle(KIND_CHANNEL);
    mixer_.Claim(voice, handle);
    Mixer::Voice& v = mixer_.VoiceAt(voice);
    v.sample = record.data.get();
    v.loop = (record.flags & BASS_SAMPLE_LOOP) != 0;
    // Set from the sample's own rate, so the mixer resamples to the output rate; SetAttributes may
    // change it later.
    mixer_.SetVoiceRate(v, record.data->rate);
    channels_[handle] = voice;
    return handle;
}

// Opens a stream that is decoded piece by piece. The record and the feeder list share ownership of
// the source, while the mixer voice has a plain pointer, so the voice must be released before the
// record goes.
HSTREAM AudioEngine::CreateStream(std::unique_ptr<ByteSource> source, DWORD flags, BassError& error) {
    if (!source) {
        error = BASS_ERROR_FILEOPEN;
        return 0;
    }
    std::unique_ptr<PcmDecoder> decoder = PcmDecoder::Open(std::move(source));
    if (!decoder) {
        error = BASS_ERROR_FORMAT;
        return 0;
    }
    auto stream = std::make_shared<StreamSource>(std::move(decoder), (flags & BASS_SAMPLE_LOOP) != 0);
    // Done before the mixer or feeder knows the stream, so there is sound ready at the first Play
    // and no lock is needed for the decoding.
    stream->TopUp(StreamSource::START_FRAMES);
    HSTREAM handle = NewHandle(KIND_STREAM);
    int voice;
    {
        std::lock_guard<std::mutex> lock(mixMutex_);
        voice = mixer_.FindFreeVoice();
        if (voice < 0) {
            // Returning here destroys the stream, which nothing else refers to yet; only a serial
            // number has been used up.
            error = BASS_ERROR_NOCHAN;
            return 0;
        }
        mixer_.Claim(voice, handle);
        Mixer::Voice& v = mixer_.VoiceAt(voice);
        v.stream = stream.get();
        v.loop = stream->Loops();
        mixer_.SetVoiceRate(v, stream->Rate());
    }
    {
        std::lock_guard<std::mutex> lock(feederMutex_);
        // From here on the feeder thread may top the stream up at any time.
        feederStreams_.push_back(stream);
    }
    streams_[handle] = StreamRecord{std::move(stream), voice};
    return handle;
}

// The voice goes first, so the audio callback stops reading the ring; then the feeder list, so no
// new round picks the stream up; the table entry goes last.
bool AudioEngine::FreeStream(HSTREAM stream) {
    auto it = streams_.find(stream);
    if (it == streams_.end()) return false;
    {
        std::lock_guard<std::mutex> lock(mixMutex_);
        mixer_.Release(it->second.voice);
    }
    {
        std::lock_guard<std::mutex> lock(feederMutex_);
        std::erase(feederStreams_, it->second.source);
    }
    streams_.erase(it);  // the feeder may still hold it until its top-up returns
    return true;
}

// Module music does not use a voice: it takes one of the mixer's module slots, and running out of
// those is reported as no channel.
HMUSIC AudioEngine::LoadMusic(std::unique_ptr<ByteSource> source, DWORD flags, BassError& error) {
    std::vector<uint8_t> bytes;
    if (!source || !ReadAll(*source, bytes, MAX_MODULE_BYTES)) {
        error = BASS_ERROR_FILEOPEN;
        return 0;
    }
    std::unique_ptr<ModuleSource> module = ModuleSource::Load(bytes, (flags & BASS_SAMPLE_LOOP) != 0);
    if (!module) {
        error = BASS_ERROR_FORMAT;
        return 0;
    }
    HMUSIC handle = NewHandle(KIND_MUSIC);
    int slot;
    {
        std::lock_guard<std::mutex> lock(mixMutex_);
        slot = mixer_.FindFreeModule();
        if (slot < 0) {
            error = BASS_ERROR_NOCHAN;
            return 0;
        }
        Mixer::ModuleSlot& s = mixer_.ModuleAt(slot);
        // Clears whatever the slot's previous module left behind before the new handle and pointer
        // go in.
        s = Mixer::ModuleSlot{};
        s.handle = handle;
        s.module = module.get();
    }
    music_[handle] = MusicRecord{std::move(module), slot};
    return handle;
}

bool AudioEngine::FreeMusic(HMUSIC music) {
    auto it = music_.find(music);
    if (it == music_.end()) return false;
    {
        std::lock_guard<std::mutex> lock(mixMutex_);
        // The slot must lose its pointer under the lock before the erase below destroys the
        // module.
        mixer_.ModuleAt(it->second.slot) = Mixer::ModuleSlot{};
    }
    music_.erase(it);
    return true;
}

int AudioEngine::VoiceOf(DWORD handle) {
    if (KindOf(handle) == KIND_CHANNEL) {
        auto it = channels_.find(handle);
        // Both sides must agree: the table has to know the handle and the voice must still carry
        // it. A voice passed on to a newer playback thus never answers to an old handle.
        if (it == channels_.end() || mixer_.VoiceAt(it->second).handle != handle) return -1;
        return it->second;
    }
    if (KindOf(handle) == KIND_STREAM) {
        auto it = streams_.find(handle);
        return it == streams_.end() ? -1 : it->second.voice;
    }
    // Sample and music handles end here, as neither names a single voice.
    return -1;
}

// Without `restart`, playback goes on from where it was stopped. Streams need a path of their own
// because their rewind decodes, which must happen between two short holds of the mixer lock and
// not inside one.
bool AudioEngine::Play(DWORD handle, bool restart) {
    if (KindOf(handle) == KIND_MUSIC) {
        auto it = music_.find(handle);
        if (it == music_.end()) return false;
        std::lock_guard<std::mutex> lock(mixMutex_);
        // Under the lock because the mixer slot points at this same module.
        if (restart) it->second.module->SetOrderRow(0, 0);
        mixer_.ModuleAt(it->second.slot).playing = true;
        return true;
    }
    if (KindOf(handle) == KIND_STREAM) {
        auto it = streams_.find(handle);
        if (it == streams_.end()) return false;
        const int voice = it->second.voice;
        if (restart) {
            // The mixer must not read the ring while it is emptied and refilled.
            {
                std::lock_guard<std::mutex> lock(mixMutex_);
                mixer_.VoiceAt(voice).playing = false;
            }
            it->second.source->Restart();
        }
        {
            std::lock_guard<std::mutex> lock(mixMutex_);
            Mixer::Voice& v = mixer_.VoiceAt(voice);
            // Reset together with `playing` in one hold of the lock, so no mix can start the voice
            // at its old position.
            if (restart) v.position = 0;
            v.playing = true;
        }
        feederWake_.notify_all();  // decode the rest of the ring now, not at the next round
        return true;
    }
    std::lock_guard<std::mutex> lock(mixMutex_);
    int voice = VoiceOf(handle);
    if (voice < 0) return false;
    Mixer::Voice& v = mixer_.VoiceAt(voice);
    // A playback that ran to its end starts again from the beginning.
    if (restart || (v.sample && (v.position >> 32) >= v.sample->Frames())) v.position = 0;
    v.playing = true;
    return true;
}

// Only clears the playing flag, so the position is kept for a later Play. A stopped sample channel
// does count as idle, though, and the next GetSampleChannel may reuse its voice.
bool AudioEngine::Stop(DWORD handle) {
    std::lock_guard<std::mutex> lock(mixMutex_);
    if (KindOf(handle) == KIND_MUSIC) {
        auto it = music_.find(handle);
        if (it == music_.end()) return false;
        mixer_.ModuleAt(it->second.slot).playing = false;
        return true;
    }
    int voice = VoiceOf(handle);
    if (voice < 0) return false;
    mixer_.VoiceAt(voice).playing = false;
    return true;
}

// Each argument has a value that leaves its setting alone: a negative `freq`, a negative `volume`,
// or a `pan` outside -100 to 100. A `freq` of 0 returns to the sound's own rate, and others are
// held to 100 to 200000. Volume 50 is stored as 0.5 and pan -100 as -1.0. Music handles have no
// voice and give false.
bool AudioEngine::SetAttributes(DWORD handle, int freq, int volume, int pan) {
    std::lock_guard<std::mutex> lock(mixMutex_);
    int voice = VoiceOf(handle);
    if (voice < 0) return false;
    Mixer::Voice& v = mixer_.VoiceAt(voice);
    if (freq == 0) {
        int own = v.sample ? v.sample->rate : v.stream ? v.stream->Rate() : mixer_.OutputRate();
        mixer_.SetVoiceRate(v, own);
    } else if (freq > 0) {
        mixer_.SetVoiceRate(v, std::clamp(freq, 100, 200000));
    }
    if (volume >= 0) v.volume = std::min(volume, 100) / 100.0f;
    if (pan >= -100 && pan <= 100) v.pan = pan / 100.0f;
    return true;
}

// Works on music alone. The low 16 bits hold the order and the next 15 the row, so 0x00080003
// means order 3, row 8. The order is checked against the module; the row is passed on as it is.
bool AudioEngine::SetPosition(DWORD handle, QWORD position, BassError& error) {
    auto it = music_.find(handle);
    if (it == music_.end()) {
        error = BASS_ERROR_HANDLE;
        return false;
    }
    const int order = static_cast<int>(position & 0xffff);
    const int row = static_cast<int>((position >> 16) & 0x7fff);
    std::lock_guard<std::mutex> lock(mixMutex_);
    ModuleSource& module = *it->second.module;
    if (order >= module.OrderCount()) {
        error = BASS_ERROR_POSITION;
        return false;
    }
    module.SetOrderRow(order, row);
    return true;
}

// Music packs order and row the way SetPosition reads them. A sample channel gives whole frames:
// the position is fixed point with the frame in the upper 32 bits and the fraction below. An
// unknown handle gives all bits set.
QWORD AudioEngine::GetPosition(DWORD handle) {
    std::lock_guard<std::mutex> lock(mixMutex_);
    if (KindOf(handle) == KIND_MUSIC) {
        auto it = music_.find(handle);
        if (it == music_.end()) return static_cast<QWORD>(-1);
        const ModuleSource& m = *it->second.module;
        return (static_cast<QWORD>(m.CurrentOrder()) & 0xffff) | ((static_cast<QWORD>(m.CurrentRow()) & 0xffff) << 16);
    }
    int voice = VoiceOf(handle);
    if (voice < 0) return static_cast<QWORD>(-1);
    const Mixer::Voice& v = mixer_.VoiceAt(voice);
    return v.stream ? v.stream->Consumed() : v.position >> 32;
}

// Reads the playing flag alone, so a playback still counts as active while the whole engine is
// paused. Unknown and stale handles count as stopped.
DWORD AudioEngine::IsActive(DWORD handle) {
    std::lock_guard<std::mutex> lock(mixMutex_);
    if (KindOf(handle) == KIND_MUSIC) {
        auto it = music_.find(handle);
        return it != music_.end() && mixer_.ModuleAt(it->second.slot).playing ? BASS_ACTIVE_PLAYING
                                                                                : BASS_ACTIVE_STOPPED;
    }
    int voice = VoiceOf(handle);
    return voice >= 0 && mixer_.VoiceAt(voice).playing ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED;
}

// Fills `frames` stereo frames, two floats each. The buffer is written even while paused, as its
// old contents would otherwise be heard.
void AudioEngine::MixLocked(float* out, size_t frames) {
    std::lock_guard<std::mutex> lock(mixMutex_);
    if (paused_)
        std::memset(out, 0, frames * 2 * sizeof(float));
    else
        mixer_.Mix(out, frames);
}

// Runs on SDL's audio thread; `self` is the engine that Create passed when it opened the device.
void AudioEngine::DeviceCallback(void* self, float* stereo, int frames) {
    static_cast<AudioEngine*>(self)->MixLocked(stereo, static_cast<size_t>(frames));
}

void AudioEngine::TopUpStreams() {
    std::vector<std::shared_ptr<StreamSource>> streams;
    {
        std::lock_guard<std::mutex> lock(feederMutex_);
        // Copies the shared pointers so decoding runs without the lock, and a stream freed
        // meanwhile lives until its top-up is done.
        streams = feederStreams_;
    }
    for (const auto& stream : streams) stream->TopUp();
}

void AudioEngine::FeederLoop() {
    std::unique_lock<std::mutex> lock(feederMutex_);
    while (!feederStop_) {
        // A timeout, a wake-up from Play and a spurious wake-up are all treated alike: each leads
        // to one more round, which at worst comes early.
        feederWake_.wait_for(lock, FEED_INTERVAL);
        if (feederStop_) break;
        std::vector<std::shared_ptr<StreamSource>> streams = feederStreams_;
        lock.unlock();
        for (const auto& stream : streams) stream->TopUp();
        // Drops the references before taking the lock again, so if one is the last, the stream and
        // its decoder are destroyed without holding up the game thread.
        streams.clear();
        lock.lock();
    }
}

void AudioEngine::PullMix(float* out, size_t frames) {
    // Pulled in pieces no larger than a device callback, so a stream's ring never has to hold
    // more than it does with a device.
    constexpr size_t PIECE = 1024;
    // A request for 2500 frames is served as 1024, 1024 and 452, with the rings topped up before
    // each piece. `out` moves on by two floats per frame.
    while (frames > 0) {
        size_t n = std::min(frames, PIECE);
        TopUpStreams();
        MixLocked(out, n);
        out += n * 2;
        frames -= n;
    }
}

}  // namespace platform::audio
