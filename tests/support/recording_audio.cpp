/*
 * Stands in for an audio engine by appending every request to calls_ in order, with nothing
 * sounded. Beside that log it keeps the little state that later calls depend on: the next handle,
 * the missing paths and the current music. Requests that take effect are also reported through the
 * trace functions.
 */
#include "support/recording_audio.h"

namespace wl {

int RecordingAudio::play(const std::string& path, const EffectParams& params) {
    AudioCall call;
    call.op = AudioCall::Op::Play;
    call.path = path;
    call.params = params;
    // A missing path is still logged, but uses up no handle.
    if (missing_.count(path)) {
        traceMissingSound(path);
    } else {
        call.handle = nextHandle_++;
        traceEffect(path, params.loop, call.handle);
    }
    calls_.push_back(call);
    return call.handle;
}

void RecordingAudio::preload(const std::string& path) {
    calls_.push_back({AudioCall::Op::Preload, path, {}, -1, 0.0f});
}

void RecordingAudio::unload(const std::string& path) {
    calls_.push_back({AudioCall::Op::Unload, path, {}, -1, 0.0f});
}

void RecordingAudio::stop(int handle) {
    calls_.push_back({AudioCall::Op::Stop, {}, {}, handle, 0.0f});
}

void RecordingAudio::pauseAll() {
    paused_ = true;
    calls_.push_back({AudioCall::Op::PauseAll, {}, {}, -1, 0.0f});
}

void RecordingAudio::resumeAll() {
    paused_ = false;
    calls_.push_back({AudioCall::Op::ResumeAll, {}, {}, -1, 0.0f});
}

void RecordingAudio::stopAll() {
    // Only effects are concerned: music_ and both pause flags stay as they are.
    calls_.push_back({AudioCall::Op::StopAll, {}, {}, -1, 0.0f});
    traceEffectsStop();
}

void RecordingAudio::setEffectVolume(float volume) {
    volume_ = volume;
    calls_.push_back({AudioCall::Op::EffectVolume, {}, {}, -1, volume});
}

void RecordingAudio::startMusic(const std::string& path) {
    calls_.push_back({AudioCall::Op::StartMusic, path, {}, -1, 0.0f});
    // The request is logged before this test, so the log can hold more starts than musicStarts_.
    // Starting one present path twice, stopping, then starting it again logs three starts and
    // counts two.
    if (path == music_) return;  // already playing: not restarted
    if (missing_.count(path)) {
        traceMissingSound(path);
        // The earlier track stays current when the new one is missing.
        return;
    }
    music_ = path;
    ++musicStarts_;
    traceMusic(path);
}

void RecordingAudio::stopMusic() {
    calls_.push_back({AudioCall::Op::StopMusic, {}, {}, -1, 0.0f});
    // Forgetting the path lets the same track start again.
    music_.clear();
    traceMusicStop();
}

void RecordingAudio::pauseMusic() {
    musicPaused_ = true;
    calls_.push_back({AudioCall::Op::PauseMusic, {}, {}, -1, 0.0f});
}

void RecordingAudio::resumeMusic() {
    musicPaused_ = false;
    calls_.push_back({AudioCall::Op::ResumeMusic, {}, {}, -1, 0.0f});
}

std::vector<std::string> RecordingAudio::played() const {
    std::vector<std::string> out;
    // The handle test leaves out plays of missing files.
    for (const AudioCall& c : calls_)
        if (c.op == AudioCall::Op::Play && c.handle >= 0) out.push_back(c.path);
    return out;
}

}  // namespace wl
