/*
 * Holds a clip's path, file and length, and owns its decoded samples until TakeChunk() hands them
 * over.
 */
#include "platform/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <utility>

namespace plat {

AudioClip::AudioClip(std::string path, std::filesystem::path file, float length)
    : path_(std::move(path)), file_(std::move(file)), length_(length) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);  // also halts any channel still playing it
}

void AudioClip::SetChunk(Mix_Chunk* chunk, float length) {
  chunk_ = chunk;
  length_ = length;
}

// Leaves chunk_ null, so the destructor cannot free the samples a second time.
Mix_Chunk* AudioClip::TakeChunk() { return std::exchange(chunk_, nullptr); }

}  // namespace plat
