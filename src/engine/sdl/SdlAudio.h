// SdlAudio: the audio backend over SDL2_mixer: music streamed from OGG/WAV files (one at a time,
// looping or not) and effects as chunks cached per file on a small pool of channels.
#pragma once

#include "engine/audio/Audio.h"

#include <memory>

namespace engine {

// Opens the sound device; null (and one log line) when there is none, so the game stays silent.
std::unique_ptr<AudioBackend> OpenSdlAudio();

} // namespace engine
