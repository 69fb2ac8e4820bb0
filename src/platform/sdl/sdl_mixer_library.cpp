// SDL_mixer opened when the sound device first opens: the mixer's calls the
// game makes are defined here and passed on, so that the program does not
// load the library (and its music decoders, FluidSynth, glib, JACK...) at
// every start, nor at all on a machine without sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

namespace {

// Stands in for the SDL_mixer functions the game calls and forwards them to the real library,
// opened at run time. Mix_Init and Mix_OpenAudioDevice go through Load, which fills Calls; the
// other functions look only at Loaded and never open the library themselves. Until Loaded is true
// they do nothing or return a fixed answer, except that the music-finished callback and the volume
// are remembered for Load to hand over.
struct TMixCalls {
  // Each member is the library's name without Mix_, which the lookup in Load relies on; its type
  // comes from the header's declaration.
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_LoadMUSType_RW) LoadMUSType_RW = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_SetPostMix) SetPostMix = nullptr;
  decltype(&Mix_HookMusic) HookMusic = nullptr;
  decltype(&Mix_HookMusicFinished) HookMusicFinished = nullptr;
  decltype(&Mix_SetSoundFonts) SetSoundFonts = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
};

// May be partly filled after a failed Load, so Loaded must be checked before calling through it.
TMixCalls Calls;
// Tried is set whatever the outcome, so a failed load is not attempted again.
bool Tried = false, Loaded = false;
// Set before the library was there: handed over once it is.
void(SDLCALL* PendingFinished)(void) = nullptr;
// -1 means that no volume was asked for; 0 is a real one, silence.
int PendingVolume = -1;

template <class T>
bool Find(void* library, T& call, const char* name) {
  call = reinterpret_cast<T>(dlsym(library, name));
  return call != nullptr;
}

// Once, on the main thread, when the device is first asked for.
bool Load() {
  if (Tried) return Loaded;
  Tried = true;
  // RTLD_NOW makes unresolved symbols fail here rather than in a later call. The handle is not
  // closed, so the pointers in Calls stay valid.
  void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    SDL_SetError("cannot load SDL_mixer: %s", dlerror());
    return false;
  }
  TMixCalls& c = Calls;
  bool all = true;
// Find stands left of && so that it runs for every name, even after one was missing. For Init it
// looks up "Mix_Init".
#define TABI_MIX_FIND(name) all = Find(library, c.name, "Mix_" #name) && all;
  TABI_MIX_FIND(Init)
  TABI_MIX_FIND(Quit)
  TABI_MIX_FIND(OpenAudioDevice)
  TABI_MIX_FIND(CloseAudio)
  TABI_MIX_FIND(QuerySpec)
  TABI_MIX_FIND(AllocateChannels)
  TABI_MIX_FIND(LoadWAV_RW)
  TABI_MIX_FIND(FreeChunk)
  TABI_MIX_FIND(LoadMUSType_RW)
  TABI_MIX_FIND(FreeMusic)
  TABI_MIX_FIND(PlayMusic)
  TABI_MIX_FIND(HaltMusic)
  TABI_MIX_FIND(PlayingMusic)
  TABI_MIX_FIND(SetPostMix)
  TABI_MIX_FIND(HookMusic)
  TABI_MIX_FIND(HookMusicFinished)
  TABI_MIX_FIND(SetSoundFonts)
  TABI_MIX_FIND(VolumeMusic)
#undef TABI_MIX_FIND
  if (!all) {
    SDL_SetError("SDL_mixer lacks a call the game needs");
    return false;
  }
  Loaded = true;
  if (PendingFinished != nullptr) c.HookMusicFinished(PendingFinished);
  if (PendingVolume >= 0) c.VolumeMusic(PendingVolume);
  return true;
}

}  // namespace

// Without the library nothing is open: every call is the answer of a closed mixer.
extern "C" {

int SDLCALL Mix_Init(int flags) { return Load() ? Calls.Init(flags) : 0; }
void SDLCALL Mix_Quit(void) {
  // Closing does not load the library just to shut it down.
  if (Loaded) Calls.Quit();
}
int SDLCALL Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize, const char* device,
                                int allowed_changes) {
  return Load() ? Calls.OpenAudioDevice(frequency, format, channels, chunksize, device, allowed_changes) : -1;
}
void SDLCALL Mix_CloseAudio(void) {
  if (Loaded) Calls.CloseAudio();
}
int SDLCALL Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  // 0 means that no device is open; the music player's Play then gives up before reading the
  // track.
  return Loaded ? Calls.QuerySpec(frequency, format, channels) : 0;
}
int SDLCALL Mix_AllocateChannels(int numchans) { return Loaded ? Calls.AllocateChannels(numchans) : 0; }
Mix_Chunk* SDLCALL Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
  if (Loaded) return Calls.LoadWAV_RW(src, freesrc);
  // With freesrc set the source belongs to this call, even when it fails. Callers such as ChunkOf
  // pass 1 and do not close it themselves.
  if (freesrc != 0 && src != nullptr) SDL_RWclose(src);
  SDL_SetError("no sound device is open");
  return nullptr;
}
void SDLCALL Mix_FreeChunk(Mix_Chunk* chunk) {
  if (Loaded) Calls.FreeChunk(chunk);
}
Mix_Music* SDLCALL Mix_LoadMUSType_RW(SDL_RWops* src, Mix_MusicType type, int freesrc) {
  if (Loaded) return Calls.LoadMUSType_RW(src, type, freesrc);
  // The same ownership rule as in Mix_LoadWAV_RW.
  if (freesrc != 0 && src != nullptr) SDL_RWclose(src);
  SDL_SetError("no sound device is open");
  return nullptr;
}
void SDLCALL Mix_FreeMusic(Mix_Music* music) {
  if (Loaded) Calls.FreeMusic(music);
}
int SDLCALL Mix_PlayMusic(Mix_Music* music, int loops) { return Loaded ? Calls.PlayMusic(music, loops) : -1; }
int SDLCALL Mix_HaltMusic(void) { return Loaded ? Calls.HaltMusic() : 0; }
int SDLCALL Mix_PlayingMusic(void) { return Loaded ? Calls.PlayingMusic() : 0; }
void SDLCALL Mix_SetPostMix(void(SDLCALL* mix_func)(void* udata, Uint8* stream, int len), void* arg) {
  // Not remembered when the library is absent; the mixer sets its hook after opening the device.
  if (Loaded) Calls.SetPostMix(mix_func, arg);
}
void SDLCALL Mix_HookMusic(void(SDLCALL* mix_func)(void* udata, Uint8* stream, int len), void* arg) {
  if (Loaded) Calls.HookMusic(mix_func, arg);
}
void SDLCALL Mix_HookMusicFinished(void(SDLCALL* music_finished)(void)) {
  // Null is recorded too, so a callback removed before the library loads is not installed later.
  PendingFinished = music_finished;
  if (Loaded) Calls.HookMusicFinished(music_finished);
}
int SDLCALL Mix_SetSoundFonts(const char* paths) { return Loaded ? Calls.SetSoundFonts(paths) : 0; }
int SDLCALL Mix_VolumeMusic(int volume) {
  if (Loaded) return Calls.VolumeMusic(volume);
  // A negative volume is only a question and leaves the remembered one alone. At 50 percent
  // SetVolume passes 128 * 50 / 100 = 64, which is kept, while the answer is still MIX_MAX_VOLUME.
  if (volume >= 0) PendingVolume = volume;
  return MIX_MAX_VOLUME;
}

}  // extern "C"
