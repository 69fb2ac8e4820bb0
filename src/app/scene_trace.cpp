// The scene names and the trace file.
#include "app/scene_trace.h"

namespace tabi {

// Turns scene changes into lines of a text file. Open creates the file, Note appends a line when
// the scene value differs from last_, and the destructor closes it. Until Open has succeeded, Note
// does nothing. SceneName gives the text, and a value without a case keeps its number, so 200
// becomes "Scene200".
std::string SceneName(std::uint8_t scene) {
  switch (scene) {
    case SceneStageClear: return "SceneStageClear";
    case SceneThemeSelect: return "SceneThemeSelect";
    case ScenePlay: return "ScenePlay";
    case SceneTitle: return "SceneTitle";
    case SceneStageStart: return "SceneStageStart";
    case SceneRetry: return "SceneRetry";
    case SceneResult: return "SceneResult";
    case SceneStageSelect: return "SceneStageSelect";
    case ScenePause: return "ScenePause";
    case SceneMiss: return "SceneMiss";
    case SceneScatter: return "SceneScatter";
    case SceneNameEntry: return "SceneNameEntry";
    case SceneOptions: return "SceneOptions";
    case SceneRecords: return "SceneRecords";
    case SceneServe: return "SceneServe";
    case SceneEditor: return "SceneEditor";
    default: return "Scene" + std::to_string(scene);
  }
}

TSceneTrace::~TSceneTrace() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TSceneTrace::Open(const std::string& path) {
  // Mode "w" empties a file already at this path, so a trace holds one run.
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void TSceneTrace::Note(std::int64_t frame, std::uint8_t scene) {
  // last_ is wider than a scene value and starts at -1, which no std::uint8_t equals.
  if (file_ == nullptr || scene == last_) return;
  last_ = scene;
  std::fprintf(file_, "%lld %s\n", static_cast<long long>(frame), SceneName(scene).c_str());
  std::fflush(file_);  // a run that ends badly still shows how far it came
}

}  // namespace tabi
