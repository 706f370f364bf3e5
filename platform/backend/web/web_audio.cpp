#include "platform/backend/web/web_audio.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log.h"

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

// The JavaScript half: one AudioContext, buffers by handle, voices by id.
// clang-format off
EM_JS(int, darts_audio_open, (), {
    var A = Module.dartsAudio;
    if (A) return A.ctx ? 1 : 0;
    var Ctx = window.AudioContext || window.webkitAudioContext;
    A = Module.dartsAudio = { ctx: null, buffers: {}, voices: {}, pending: {}, dropped: {}, next: 1 };
    if (!Ctx) return 0;
    try { A.ctx = new Ctx(); } catch (e) { return 0; }
    // Sound may start only after a gesture: the first touch, click or key resumes it.
    var unlock = function() {
        if (A.ctx.state !== 'running') A.ctx.resume();
    };
    ['touchstart', 'touchend', 'pointerdown', 'mousedown', 'keydown'].forEach(function(t) {
        window.addEventListener(t, unlock, { capture: true, passive: true });
    });
    return 1;
});
EM_JS(void, darts_audio_buffer, (int handle, const short* pcm, int frames, int channels, int rate), {
    var A = Module.dartsAudio;
    var buf = A.ctx.createBuffer(channels, frames, rate);
    var base = pcm >> 1;
    for (var c = 0; c < channels; ++c) {
        var data = buf.getChannelData(c);
        for (var i = 0; i < frames; ++i) data[i] = HEAP16[base + i * channels + c] / 32768;
    }
    Module.dartsAudioReady(handle, buf);
});
// A long clip is decoded by the browser off the main thread; one it cannot decode comes back
// to stb_vorbis (darts_audio_fallback).
EM_JS(void, darts_audio_decode, (int handle, const unsigned char* bytes, int length), {
    var A = Module.dartsAudio;
    var copy = HEAPU8.slice(bytes, bytes + length);
    A.pending[handle] = true;
    var failed = function() {
        delete A.pending[handle];
        if (A.dropped[handle]) { delete A.dropped[handle]; Module._darts_audio_forget(handle); return; }
        Module._darts_audio_fallback(handle);
    };
    try {
        var p = A.ctx.decodeAudioData(copy.buffer, function(buf) {
            delete A.pending[handle];
            Module._darts_audio_forget(handle);
            if (A.dropped[handle]) { delete A.dropped[handle]; return; }
            Module.dartsAudioReady(handle, buf);
        }, failed);
        if (p && p.catch) p.catch(function() {});
    } catch (e) { failed(); }
});
EM_JS(int, darts_audio_buffer_busy, (int handle), {
    var A = Module.dartsAudio;
    if (A.pending[handle]) return 1;
    for (var id in A.voices) if (A.voices[id].handle === handle) return 1;
    return 0;
});
EM_JS(void, darts_audio_drop, (int handle), {
    var A = Module.dartsAudio;
    if (A.pending[handle]) A.dropped[handle] = true;
    delete A.buffers[handle];
});
EM_JS(int, darts_audio_play, (int handle, float volume, int loop), {
    var A = Module.dartsAudio;
    var buf = A.buffers[handle];
    if (!buf && !A.pending[handle]) return -1;
    var v = { handle: handle, loop: !!loop, gain: A.ctx.createGain(), src: null, offset: 0,
              started: 0, paused: false, waiting: !buf, requested: A.ctx.currentTime };
    v.gain.gain.value = volume;
    v.gain.connect(A.ctx.destination);
    var id = A.next++;
    A.voices[id] = v;
    if (buf) Module.dartsAudioStart(id, 0);
    return id;
});
EM_JS(void, darts_audio_stop, (int id), {
    var A = Module.dartsAudio;
    var v = A.voices[id];
    if (!v) return;
    if (v.src) { v.src.onended = null; try { v.src.stop(); } catch (e) {} }
    v.gain.disconnect();
    delete A.voices[id];
});
EM_JS(void, darts_audio_pause, (int id), {
    var A = Module.dartsAudio;
    var v = A.voices[id];
    if (!v || v.paused) return;
    if (v.waiting) { v.offset = Math.max(0, A.ctx.currentTime - v.requested); v.paused = true; return; }
    var buf = A.buffers[v.handle];
    var played = v.offset + (A.ctx.currentTime - v.started);
    v.offset = v.loop && buf ? played % buf.duration : played;
    v.paused = true;
    if (v.src) { v.src.onended = null; try { v.src.stop(); } catch (e) {} v.src = null; }
});
EM_JS(void, darts_audio_resume, (int id), {
    var A = Module.dartsAudio;
    var v = A.voices[id];
    if (!v || !v.paused) return;
    if (v.waiting) { v.paused = false; v.requested = A.ctx.currentTime - v.offset; return; }
    Module.dartsAudioStart(id, v.offset);
});
EM_JS(void, darts_audio_volume, (int id, float volume), {
    var v = Module.dartsAudio.voices[id];
    if (v) v.gain.gain.value = volume;
});
EM_JS(void, darts_audio_define_start, (), {
    // A clip's samples have come: the voices that were waiting for them start where they
    // would be by now, as the game's own clock has them.
    Module.dartsAudioReady = function(handle, buf) {
        var A = Module.dartsAudio;
        A.buffers[handle] = buf;
        for (var id in A.voices) {
            var v = A.voices[id];
            if (v.handle !== handle || !v.waiting) continue;
            v.waiting = false;
            if (v.paused) continue;
            var offset = Math.max(0, A.ctx.currentTime - v.requested);
            if (!v.loop && offset >= buf.duration) { v.gain.disconnect(); delete A.voices[id]; continue; }
            Module.dartsAudioStart(+id, v.loop ? offset % buf.duration : offset);
        }
    };
    Module.dartsAudioStart = function(id, offset) {
        var A = Module.dartsAudio;
        var v = A.voices[id];
        var buf = A.buffers[v.handle];
        if (!buf) return;
        var src = A.ctx.createBufferSource();
        src.buffer = buf;
        src.loop = v.loop;
        src.connect(v.gain);
        // A one-shot that ends gives its voice back.
        src.onended = function() { if (!v.loop && !v.paused) { v.gain.disconnect(); delete A.voices[id]; } };
        v.src = src;
        v.paused = false;
        v.offset = offset;
        v.started = A.ctx.currentTime;
        src.start(0, Math.min(offset, buf.duration));
    };
});
// clang-format on

namespace darts {

namespace {

bool ReadWhole(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

std::string WebForm(const std::string& path) {
    const std::string wav = ".wav";
    if (path.size() > wav.size() && path.compare(path.size() - wav.size(), wav.size(), wav) == 0)
        return path.substr(0, path.size() - wav.size()) + ".ogg";
    return path;
}

}  // namespace

WebAudioDevice* gDevice = nullptr;

WebAudioDevice::WebAudioDevice() {
    gDevice = this;
    open_ = darts_audio_open() != 0;
    if (open_) darts_audio_define_start();
    if (!open_) Log::Info("Audio: this browser has no Web Audio; the game is silent");
}

WebAudioDevice::~WebAudioDevice() {
    if (gDevice == this) gDevice = nullptr;
}

ClipPtr WebAudioDevice::LoadClip(const std::string& filePath) {
    if (auto it = clips_.find(filePath); it != clips_.end()) return it->second;
    std::string file = WebForm(filePath);
    std::vector<unsigned char> bytes;
    bool ogg =
        ReadWhole(file, bytes) && bytes.size() > 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!ogg) {
        // Not an Ogg form (a WAV the build did not turn): the silent device still knows its
        // length, so the game's clocks run, but it is not heard.
        ClipPtr c = silent_.LoadClip(filePath);
        if (c) clips_[filePath] = c;
        Log::Error("Audio: " + filePath + " has no Ogg Vorbis form (" + file + "); it is silent");
        return c;
    }
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &err, nullptr);
    if (!v) {
        Log::Error("Audio: cannot load " + filePath + " (" + file + " is not Ogg Vorbis)");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = filePath;
    clip->length = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    // Silent, a source's clock still needs the clip's length.
    if (!open_) {
        clips_[filePath] = clip;
        return clip;
    }
    ReleaseUnused();
    clip->deviceHandle = nextBuffer_++;
    if (bytes.size() > kDecodeInPageBytes) {
        // A music loop takes the browser a moment to decode, off the game's frames; its
        // voices wait for it and then start where the game's clock has them.
        darts_audio_decode(clip->deviceHandle, bytes.data(), int(bytes.size()));
        undecoded_[clip->deviceHandle] = std::move(bytes);
    } else if (!Decode(clip->deviceHandle, bytes)) {
        Log::Error("Audio: cannot load " + filePath + " (" + file + " is not Ogg Vorbis)");
        return nullptr;
    }
    clips_[filePath] = clip;
    return clip;
}

bool WebAudioDevice::Decode(int handle, const std::vector<unsigned char>& bytes) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &pcm);
    if (frames <= 0 || !pcm || channels <= 0 || rate <= 0) {
        std::free(pcm);
        return false;
    }
    darts_audio_buffer(handle, pcm, frames, channels, rate);
    std::free(pcm);
    return true;
}

void WebAudioDevice::DecodeHere(int handle) {
    auto it = undecoded_.find(handle);
    if (it == undecoded_.end()) return;
    if (!Decode(handle, it->second))
        Log::Error("Audio: a clip could not be decoded; it stays silent");
    undecoded_.erase(it);
}

void WebAudioDevice::Forget(int handle) {
    undecoded_.erase(handle);
}

void WebAudioDevice::ReleaseUnused() {
    // A music loop is megabytes as floats; the menu's should not stay for the whole match.
    for (auto it = clips_.begin(); it != clips_.end();) {
        const ClipPtr& c = it->second;
        if (c.use_count() > 1 || c->length <= kKeepDecodedSeconds || c->deviceHandle < 0 ||
            darts_audio_buffer_busy(c->deviceHandle)) {
            ++it;
            continue;
        }
        darts_audio_drop(c->deviceHandle);
        it = clips_.erase(it);
    }
}

int WebAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    if (!open_ || clip.deviceHandle < 0) return -1;
    return darts_audio_play(clip.deviceHandle, volume, loop ? 1 : 0);
}

void WebAudioDevice::Stop(int voice) {
    if (open_ && voice >= 0) darts_audio_stop(voice);
}
void WebAudioDevice::Pause(int voice) {
    if (open_ && voice >= 0) darts_audio_pause(voice);
}
void WebAudioDevice::Resume(int voice) {
    if (open_ && voice >= 0) darts_audio_resume(voice);
}
void WebAudioDevice::SetVolume(int voice, float volume) {
    if (open_ && voice >= 0) darts_audio_volume(voice, volume);
}

}  // namespace darts

extern "C" {
// The browser could not decode a long clip: stb_vorbis does, here.
EMSCRIPTEN_KEEPALIVE void darts_audio_fallback(int handle) {
    if (darts::gDevice) darts::gDevice->DecodeHere(handle);
}
// The browser decoded it (or it was let go meanwhile): its bytes are not needed any more.
EMSCRIPTEN_KEEPALIVE void darts_audio_forget(int handle) {
    if (darts::gDevice) darts::gDevice->Forget(handle);
}
}
