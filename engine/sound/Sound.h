#pragma once
// The sound layer: effects (samples) and one looped background stream, known by name, plus the
// one music module whose screens are orders of the same song. Without a working audio library
// every call here does nothing and the program runs silently; nothing here ever fails its caller.

#include <functional>
#include <string>

void InitSound();
// The audio library started: sounds can be heard. False before InitSound, after ShutdownSound
// and when the library could not start (then every call below is silent).
bool IsSoundAvailable();
void ShutdownSound();
// Follow the window's activation: while paused nothing new starts, but music orders still change.
void PauseSound();
void ResumeSound();

void SetMusicVolume(int volume);    // 0..100
void SetEffectsVolume(int volume);  // 0..100, samples and streams alike
int GetMusicVolume();               // 0 without sound
int GetEffectsVolume();             // 0 without sound

void LoadMusic(const char* fileName);
void RestartMusic();
// Jumps to row 0 of the order, silencing the notes; the order already current does nothing.
void JumpToMusicOrder(int order);

const std::string& GetSoundFolder();
// Ids from 1 upward in order of first use, shared by samples and streams.
int SoundIdForName(const char* name);
// Test-only: shuts the sound layer down and forgets every name's id, so ids count from 1 again.
void ForgetSoundIdsForTests();

enum SoundKind { SOUND_SAMPLE = 0, SOUND_LOOPED_STREAM = 1 };
// The id of a loaded sound, or 0. Each name is tried once; a failure is never retried.
int LoadSound(const char* name, int kind);
void PlaySampleId(int id);
// 0 stops the stream; the stream already playing goes on where it is; another one starts from
// its beginning in place of the current one.
void PlayStreamId(int id);
void PlaySoundEffect(const char* name);
void PlayLoopedStream(const char* name);
int PreloadSample(const char* name);
int GetCurrentStreamId();
// Loads every ".ogg" sample of the sound folder.
void PreloadSoundEffects();

// Test seam: what the game asked the sound layer for and what actually started, so tests can
// tell which sample a step played without listening to the mix.
enum class SoundEventKind {
    SampleAsked,       // a sample was asked for by name or id, whether or not it can play
    SampleStarted,     // a playback of that sample started
    StreamAsked,       // a looped stream was asked for by name ("" asks for the stop)
    StreamSwitched,    // the current looped stream changed (name "" and id 0: stopped)
    MusicOrderAsked,   // a jump to a music order was asked for
    MusicOrderJumped,  // the music moved to that order (a restart is a jump to order 0)
};
struct SoundEvent {
    SoundEventKind kind;
    std::string name;  // samples and streams
    int id = 0;        // samples and streams: the sound's id when it has one
    int order = -1;    // music orders
};
// One observer at a time; an empty function removes it. ForgetSoundIdsForTests removes it too.
void SetSoundObserver(std::function<void(const SoundEvent&)> observer);
