// ListFiles on Windows: the wide names in UTF-8, every one of them.
#include "platform/win32/windows_api.h"

#include "core/file_path.h"
#include "platform/directory.h"
#include "platform/win32/codec.h"

namespace tabi::platform {

std::vector<std::string> ListFiles(const std::string& directory) {
  std::vector<std::string> names;
  // FilePath: the long-path form where the folder needs it (backslashes only).
  std::wstring pattern = FilePath(directory).native();
  if (!pattern.empty() && pattern.back() != L'/' && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    names.push_back(win32::Utf8FromWide(found.cFileName));
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

}  // namespace tabi::platform
