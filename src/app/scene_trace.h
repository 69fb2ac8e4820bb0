// --trace-scenes: one line per change of scene, "frame SceneName", written as
// the run goes, so the way a game went can be read without a debugger.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/scene.h"

namespace tabi {

// The scene's name as the code spells it ("SceneMiss"); "Scene<n>" for a
// value without a screen.
std::string SceneName(std::uint8_t scene);

class TSceneTrace {
 public:
  TSceneTrace() = default;
  TSceneTrace(const TSceneTrace&) = delete;
  TSceneTrace& operator=(const TSceneTrace&) = delete;
  ~TSceneTrace();
  // False when the file cannot be created.
  bool Open(const std::string& path);
  // After frame: a line when the scene differs from the last one noted (the
  // first call always writes the scene the run starts in).
  void Note(std::int64_t frame, std::uint8_t scene);

 private:
  std::FILE* file_ = nullptr;
  std::int32_t last_ = -1;
};

}  // namespace tabi
