// The SDL2_image side of MemoryImageDecoder (engine/render/MemoryImage.h): PNG and JPEG bytes read
// from memory, their size checked from the file header before any pixel is decoded. Needs no video
// driver or window, so headless runs decode the same way.
#pragma once

#include "engine/render/MemoryImage.h"

#include <memory>

namespace engine {

std::shared_ptr<MemoryImageDecoder> MakeSdlImageDecoder();

} // namespace engine
