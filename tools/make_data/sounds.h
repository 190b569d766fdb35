// The engine's sounds, made here by synthesis, in the order of the engine's
// sound names (sound/sound_bank.h), written beside the texture pages.
#pragma once
#include <cstdint>
#include <vector>

#include "sound/sound_bank.h"

std::vector<int16_t> MakeSound(SoundName name);
