// ALSA prints its own lines to standard error when there is no sound card;
// the game says so once in its own words instead.
#pragma once

namespace tabi::platform {

// Points ALSA's error messages nowhere, if ALSA is on the system at all.
void QuietAlsaMessages();

}  // namespace tabi::platform
