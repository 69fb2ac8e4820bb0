// The band of failure notices over the picture, and the end-of-run text.
#include "frontend/failure_notice.h"

#include "platform/text_encoding.h"

namespace tabi {
namespace {

// Queues reported failures and shows them one at a time as a three-line band, then turns the kinds
// not yet shown into one closing text. DrawFailureNotice and UnseenFailuresText both first drain
// TakeFailures into Waiting. They share TFailureNotices: the Shown flags set when a notice goes up
// decide what the closing text leaves out.
constexpr std::int32_t LineStep = 13;
constexpr std::int32_t Margin = 2;

void TakeReports(TFailureNotices& notices) {
  for (TFailureReport& r : TakeFailures()) notices.Waiting.push_back(std::move(r));
}

// Each word that is a path shortened to its last part: the screen names the
// file, standard error has the whole path.
std::string WithoutDirectories(const std::string& detail) {
  std::string out;
  std::size_t at = 0;
  while (at < detail.size()) {
    std::size_t end = detail.find(' ', at);
    if (end == std::string::npos) end = detail.size();
    std::string word = detail.substr(at, end - at);
    const std::size_t slash = word.find_last_of("/\\");
    // A word ending in a slash stays whole, since cutting it would leave nothing. "C:\data\a.bin
    // missing" becomes "a.bin missing".
    if (slash != std::string::npos && slash + 1 < word.size()) word.erase(0, slash + 1);
    out += word;
    if (end < detail.size()) out += ' ';
    at = end + 1;
  }
  return out;
}

// Cuts whole UTF-8 characters from the end until text fits, marking the cut.
std::string FitWidth(std::string text, platform::TTextService* service, const std::string& font, std::int32_t width) {
  if (service == nullptr) return text;
  bool cut = false;
  for (;;) {
    const std::string shown = cut ? text + "..." : text;
    // Empty text ends the loop even if the dots alone are too wide.
    if (text.empty() || service->Utf8TextWidth(shown, font, ChipTextSize) <= width) return shown;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the character's first byte. For one
    // ASCII letter and a three-byte kana, n goes from 3 to 1 and the letter remains.
    std::size_t n = text.size() - 1;
    while (n > 0 && (static_cast<std::uint8_t>(text[n]) & 0xC0) == 0x80) --n;
    text.erase(n);
    cut = true;
  }
}

}  // namespace

std::array<std::string, 3> FailureLines(const TFailureReport& report, platform::TTextService* text,
                                        const std::string& fontName, std::int32_t width) {
  const TFailureText words = FailureText(report.Kind);
  return {platform::Utf8ToShiftJis(words.Japanese), platform::Utf8ToShiftJis(words.English),
          FitWidth(WithoutDirectories(report.Detail), text, fontName, width)};
}

void DrawFailureNotice(TGraphics& g, const TSettings& settings, TFailureNotices& notices, bool held) {
  TakeReports(notices);
  // Reports are already queued by now, but nothing is counted down, so a notice cut short by play
  // resumes with its remaining frames.
  if (held) return;
  if (notices.FramesLeft == 0 && !notices.Waiting.empty()) {
    const TFailureReport report = notices.Waiting.front();
    notices.Waiting.erase(notices.Waiting.begin());
    notices.Lines = FailureLines(report, g.Text, settings.ChipFont, 320 - 2 * Margin);
    // Marks the kind, not the report: a later report of this kind still gets its band, but is left
    // out of the closing text.
    notices.Shown[static_cast<std::size_t>(report.Kind)] = true;
    notices.FramesLeft = FailureNoticeFrames;
  }
  if (notices.FramesLeft == 0) return;
  // Counting down before drawing gives exactly FailureNoticeFrames pictures; the next call can
  // start the following notice without a gap.
  --notices.FramesLeft;
  TSurface& back = g.BackSurface;
  back.Fill(TRect{0, FailureBandTop, 320, FailureBandTop + 1}, back.ColorOf(0, 255, 64, 64));
  back.Fill(TRect{0, FailureBandTop + 1, 320, 240}, back.ColorOf(0, 64, 0, 0));
  if (g.Text == nullptr) return;
  const std::uint16_t colours[3] = {back.ColorOf(0, 255, 255, 255), back.ColorOf(0, 255, 255, 255),
                                    back.ColorOf(0, 255, 208, 128)};
  for (std::int32_t i = 0; i < 2; ++i) {
    g.Text->DrawText(back, Margin, FailureBandTop + 2 + i * LineStep, notices.Lines[static_cast<std::size_t>(i)],
                     settings.ChipFont, ChipTextSize, colours[i]);
  }
  // The detail was left in UTF-8 by FailureLines, so it needs the UTF-8 call, unlike the two
  // Shift_JIS lines above it.
  g.Text->DrawUtf8Text(back, Margin, FailureBandTop + 2 + 2 * LineStep, notices.Lines[2], settings.ChipFont,
                       ChipTextSize, colours[2]);
}

std::string UnseenFailuresText(TFailureNotices& notices) {
  TakeReports(notices);
  std::string text;
  for (const TFailureReport& r : notices.Waiting) {
    if (notices.Shown[static_cast<std::size_t>(r.Kind)]) continue;
    const TFailureText words = FailureText(r.Kind);
    text += std::string(text.empty() ? "" : "\r\n\r\n") + words.Japanese + "\r\n" + words.English + "\r\n" + r.Detail;
  }
  notices.Waiting.clear();
  return text;
}

}  // namespace tabi
