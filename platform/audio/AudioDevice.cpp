/*
 * Holds the installed device as a plain pointer without owning it; a destroyed device clears it
 * only if still installed.
 */
#include "platform/audio/AudioDevice.h"

namespace orchard {

namespace {
AudioDevice* s_current = nullptr;
}

AudioDevice::~AudioDevice() {
    if (s_current == this) {
        s_current = nullptr;
    }
}

AudioDevice* AudioDevice::Current() {
    return s_current;
}

void AudioDevice::SetCurrent(AudioDevice* device) {
    s_current = device;
}

}  // namespace orchard
