#include "engine/render/picture_decoder.h"

// The page's decoder: no threads there, so a picture decodes at once, where it is asked for.
namespace stage {

void DecodeJob::finish(DecodedPicture result) {
    m_result = std::move(result);
    m_finished = true;
}

bool DecodeJob::isDone() const {
    return m_finished;
}

DecodedPicture& DecodeJob::wait() {
    return m_result;
}

PictureDecoder::~PictureDecoder() = default;

std::shared_ptr<DecodeJob> PictureDecoder::decode(std::vector<std::uint8_t> bytes,
                                                  std::vector<std::uint8_t> storage) {
    auto job = std::make_shared<DecodeJob>();
    job->finish(m_decode(bytes.data(), bytes.size(), std::move(storage)));
    return job;
}

void PictureDecoder::run() {}

} // namespace stage
