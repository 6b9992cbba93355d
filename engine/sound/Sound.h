#pragma once
// The sound layer: effects (samples) and one looped background stream, known by name, plus the
// one music module whose screens are orders of the same song. Without a working audio library
// every call here does nothing and the program runs silently; nothing here ever fails its caller.

#include <string>

void InitSound();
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
