/*
 * Decodes pictures on one worker thread, started by the first decode call, and gives each caller a
 * job to poll or wait on. The queue and the stop flag share the decoder's mutex, while each job
 * has its own, so waiting for a result does not block queueing.
 */
#include "engine/render/picture_decoder.h"

#include <system_error>

namespace stage {

void DecodeJob::finish(DecodedPicture result) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_result = std::move(result);
        m_finished = true;
    }
    m_done.notify_all();
}

bool DecodeJob::isDone() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

// The reference points into the job, so the caller must keep the job alive while using it.
DecodedPicture& DecodeJob::wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished; });
    return m_result;
}

PictureDecoder::~PictureDecoder() {
    {
        // Set under the lock, or the worker could miss the wake-up between testing the flag and
        // falling asleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

std::shared_ptr<DecodeJob> PictureDecoder::decode(std::vector<std::uint8_t> bytes,
                                                  std::vector<std::uint8_t> storage) {
    auto job = std::make_shared<DecodeJob>();
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A failed start is remembered in m_noWorker and not tried again.
        if (!m_worker.joinable() && !m_noWorker) {
            // Where the system grants no thread (short of memory or tasks), pictures decode here.
            try {
                m_worker = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                m_noWorker = true;
            }
        }
        queued = m_worker.joinable();
        if (queued)
            m_queue.push_back({std::move(bytes), std::move(storage), job});
    }
    if (!queued) {
        job->finish(m_decode(bytes.data(), bytes.size(), std::move(storage)));
        return job;
    }
    m_wake.notify_one();
    return job;
}

void PictureDecoder::run() {
    for (;;) {
        Pending next;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // What is queued is still decoded when the decoder goes, so every job finishes.
            if (m_stopping && m_queue.empty())
                return;
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Runs without the queue's lock, so decode can add pictures meanwhile.
        next.job->finish(m_decode(next.bytes.data(), next.bytes.size(), std::move(next.storage)));
    }
}

} // namespace stage
