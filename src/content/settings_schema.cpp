// The settings schema's defaults and values.
#include "content/settings_schema.h"

#include <algorithm>
#include <string_view>

namespace tabi {

namespace {

// A key or a field twice would be read twice and written twice.
constexpr bool EachKeyOnce() {
  for (std::size_t i = 0; i < std::size(SettingsSchema); ++i)
    for (std::size_t j = i + 1; j < std::size(SettingsSchema); ++j) {
      const TSettingKey &a = SettingsSchema[i], &b = SettingsSchema[j];
      if (a.Field == b.Field || (std::string_view(a.Section) == b.Section && std::string_view(a.Key) == b.Key))
        return false;
    }
  return true;
}
static_assert(EachKeyOnce());

}  // namespace

// A game directory stays empty until the game directory is known.
TSettings::TSettings() {
  for (const TSettingKey& row : SettingsSchema)
    if (!row.Has(setting::GameDirectory)) SetDefault(*this, row, "");
}

std::string SettingText(const TSettings& s, const TSettingKey& row) {
  const TSettingField& f = row.Field;
  if (f.Number) return std::to_string(s.*f.Number);
  if (f.Switch) return s.*f.Switch ? "1" : "0";
  return s.*f.Text;
}

void SetDefault(TSettings& s, const TSettingKey& row, const std::string& appDir) {
  const TSettingField& f = row.Field;
  if (f.Number) s.*f.Number = row.Default.Number;
  if (f.Switch) s.*f.Switch = row.Default.Number != 0;
  if (f.Text) s.*f.Text = (row.Has(setting::GameDirectory) ? appDir : "") + row.Default.Text;
}

std::int32_t ClampedSetting(const TSettings& s, const TSettingKey& row) {
  return std::clamp(s.*row.Field.Number, row.Lo, row.Hi);
}

std::string GameDirectoryKind(const TSettingKey& row) {
  const std::string dir = row.Default.Text;
  return dir.substr(0, dir.find('/'));
}

}  // namespace tabi
