#pragma once
// Registers the audio component types (AudioSource) and the AudioClip loader.

namespace spire {
void RegisterAudioTypes();
}
