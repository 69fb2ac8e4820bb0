// Reads a program's resources as Windows does: its icon at 16 to 256 pixels,
// its version information and its manifest. Prints what it found; exit 1
// when something is missing or wrong.
//   resource_check.exe PROGRAM.exe VERSION     (e.g. 1.55)
#include <windows.h>

#include <cstdio>
#include <set>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Opens the given program as data, checks its icon, manifest and version resources, and prints one
// ok or FAIL line per check. The helpers only fetch values, giving an empty result when a resource
// is absent, so that a missing item fails its check instead of ending the run. Failed checks add
// up in one counter, which decides between exit codes 0 and 1.
int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
  if (!ok) ++failures;
}

#pragma pack(push, 2)
// The packing keeps an entry at 14 bytes (4 + 4 + 4 + 2). With default alignment it would be
// padded to 16, and every entry after the first would be read from the wrong offset.
struct TGroupEntry {
  BYTE Width, Height, Colors, Reserved;
  WORD Planes, Bits;
  DWORD Bytes;
  WORD Id;
};
#pragma pack(pop)

// The sizes of icon group 1 (0 in the entry stands for 256).
std::set<int> IconSizes(HMODULE module) {
  std::set<int> sizes;
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), reinterpret_cast<LPCWSTR>(RT_GROUP_ICON));
  if (found == nullptr) return sizes;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  // The group starts with a 6-byte header of three WORDs; the third, at offset 4, is the number of
  // entries that follow.
  const WORD count = *reinterpret_cast<const WORD*>(data + 4);
  const auto* entries = reinterpret_cast<const TGroupEntry*>(data + 6);
  for (WORD i = 0; i < count; ++i) sizes.insert(entries[i].Width == 0 ? 256 : entries[i].Width);
  return sizes;
}

std::string Manifest(HMODULE module) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), reinterpret_cast<LPCWSTR>(RT_MANIFEST));
  if (found == nullptr) return {};
  const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return std::string(data, SizeofResource(module, found));
}

std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT size = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &size) || size == 0) return {};
  // For a string value the size is in characters and counts the closing NUL, which is dropped
  // here; the test for 0 above keeps the subtraction from wrapping.
  return std::wstring(value, size - 1);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: resource_check PROGRAM.exe VERSION\n");
    return 2;
  }
  const std::wstring version = argv[2];
  // Mapped as data, the program is not run and its imports are not resolved.
  HMODULE module = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    std::fprintf(stderr, "resource_check: cannot open the program (error %lu)\n", GetLastError());
    return 1;
  }
  const std::set<int> sizes = IconSizes(module);
  Check(sizes.count(16) && sizes.count(32) && sizes.count(48) && sizes.count(256), "icon at 16, 32, 48 and 256 pixels");
  // The group only lists sizes; this makes Windows decode the image itself.
  Check(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 256, 256, 0) != nullptr, "the 256-pixel icon loads");
  const std::string manifest = Manifest(module);
  Check(manifest.find("PerMonitorV2") != std::string::npos, "manifest: per-monitor DPI awareness");
  Check(manifest.find("supportedOS") != std::string::npos, "manifest: supported Windows versions");
  FreeLibrary(module);

  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(argv[1], &handle);
  std::vector<BYTE> info(size);
  const bool read = size > 0 && GetFileVersionInfoW(argv[1], 0, size, info.data());
  Check(read, "version information");
  if (read) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT n = 0;
    VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &n);
    const std::size_t dot = version.find(L'.');
    // "1.55" gives major 1 and minor 55, so 0x00010037 is expected; without a dot the whole text
    // is the major number.
    const DWORD major = std::wcstoul(version.substr(0, dot).c_str(), nullptr, 10);
    const DWORD minor = dot == std::wstring::npos ? 0 : std::wcstoul(version.substr(dot + 1).c_str(), nullptr, 10);
    Check(fixed != nullptr && fixed->dwFileVersionMS == ((major << 16) | minor), "file version from the project's");
    // Only the start must match, so "1.55.0" passes for "1.55".
    Check(VersionString(info, L"ProductVersion").rfind(version, 0) == 0, "product version text");
    Check(VersionString(info, L"ProductName") == L"Tabiwaru", "product name");
  }
  return failures == 0 ? 0 : 1;
}
