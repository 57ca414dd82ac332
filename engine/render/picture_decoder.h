#pragma once

#include "engine/render/visible_texels.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace stage {

// A picture decoded to premultiplied RGBA8 (top row first), or why it could not be.
struct DecodedPicture {
    bool ok = false;
    int width = 0;
    int height = 0;
    bool opaque = false;
    TexelRect visible;
    // A rectangle of fully opaque texels, when the decoder found one.
    TexelRect opaqueCore;
    // Every texel alike, and what it is.
    std::optional<Color4B> uniform;
    std::vector<std::uint8_t> pixels;
    std::string error;
};

// One decode handed to the worker: the worker fills it once, the game loop takes the result.
class DecodeJob {
public:
    void finish(DecodedPicture result);
    bool isDone() const;
    // Waits for the worker when it is not done yet.
    DecodedPicture& wait();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    DecodedPicture m_result;
};

// NOTE: the one place off the game-loop thread. A worker thread that turns file bytes into pixels
// and touches nothing else: no node, texture, cache or log, only the bytes it was given and the job
// it fills. The game loop decides when a result is used, so nothing the game shows depends on when
// the worker finishes.
class PictureDecoder {
public:
    // Pure: bytes in, picture out, its pixels written into `storage` when that has the room for
    // them. Called on the worker.
    using Decode = DecodedPicture (*)(const std::uint8_t* data, std::size_t size,
                                      std::vector<std::uint8_t> storage);

    explicit PictureDecoder(Decode work) : m_decode(work) {}
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the bytes; the worker starts with the first. `storage` is the room for the pixels,
    // reserved by the caller: pixels the game loop keeps must come from its own heap, since the
    // allocator gives each thread an arena of its own, and what the worker's arena frees stays
    // there, out of reach of what the game loop allocates next (the GPU copies on software GL).
    std::shared_ptr<DecodeJob> decode(std::vector<std::uint8_t> bytes,
                                      std::vector<std::uint8_t> storage = {});

private:
    struct Pending {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> storage;
        std::shared_ptr<DecodeJob> job;
    };
    void run();

    Decode m_decode;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Pending> m_queue;
    // The page's decoder (picture_decoder_inline.cpp) has no worker to stop.
    [[maybe_unused]] bool m_stopping = false;
    [[maybe_unused]] bool m_noWorker = false;
    std::thread m_worker;
};

} // namespace stage
