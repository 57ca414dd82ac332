/*
 * Hands photos to the browser one at a time. keep() checks the photo and starts photo_offer, which
 * converts the pixels, has them encoded and reports through stage_web_photo_answered to the
 * current album. The result then waits in m_result until poll() takes it, and until then keep()
 * refuses another photo.
 */
#include "engine/backend/web/web_photo_album.h"

#include <emscripten.h>

#include <utility>

namespace stage {

namespace {

// Null once the album is destroyed, so an answer arriving late is dropped.
WebPhotoAlbum* g_album = nullptr;

// The pixels are copied into a canvas at once (they are the game's to free); toBlob encodes them
// while the game plays on, and the page offers the file.
EM_JS(void, photo_offer, (const char* name, const unsigned char* rgba, int width, int height), {
    var file = UTF8ToString(name);
    var answer = function(kept, text) {
        Module.ccall('stage_web_photo_answered', null, [ 'number', 'string' ], [ kept ? 1 : 0, text ]);
    };
    try {
        var canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        var context = canvas.getContext('2d');
        var image = context.createImageData(width, height);
        var bytes = HEAPU8.subarray(rgba, rgba + width * height * 4);
        // Premultiplied in, straight out.
        for (var i = 0; i < bytes.length; i += 4) {
            // Divides the alpha back out: red 20 at alpha 51 gives k = 5 and red 100. Alpha 0 uses
            // k = 0 to avoid dividing by zero, and the cap at 255 holds colours greater than their
            // alpha.
            var a = bytes[i + 3];
            var k = a > 0 ? 255 / a : 0;
            image.data[i] = Math.min(255, Math.round(bytes[i] * k));
            image.data[i + 1] = Math.min(255, Math.round(bytes[i + 1] * k));
            image.data[i + 2] = Math.min(255, Math.round(bytes[i + 2] * k));
            image.data[i + 3] = a;
        }
        context.putImageData(image, 0, 0);
        canvas.toBlob(
            function(blob) {
                // toBlob reports failure with a null blob, and runs this after the outer try has
                // ended.
                if (!blob) {
                    answer(false, 'the browser could not make the picture');
                    return;
                }
                Promise.resolve(Module.offerPhoto(file, blob))
                    .then(
                        function(how) { answer(true, how); }, function(e) { answer(false, String(e)); });
            },
            'image/png');
    } catch (e) {
        answer(false, String(e));
    }
});

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void stage_web_photo_answered(int kept, const char* message) {
    if (g_album)
        g_album->answered(kept != 0, message ? message : "");
}

WebPhotoAlbum::WebPhotoAlbum() {
    g_album = this;
}

WebPhotoAlbum::~WebPhotoAlbum() {
    if (g_album == this)
        g_album = nullptr;
}

// False means busy and the photo is not taken. True means a result will come through poll(), even
// for a photo with bad dimensions.
bool WebPhotoAlbum::keep(Photo photo) {
    if (m_waiting || m_result)
        return false;
    if (photo.width <= 0 || photo.height <= 0 ||
        photo.rgba.size() !=
            static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height) * 4) {
        m_result = PhotoResult{false, "the photo has no pixels"};
        return true;
    }
    // Set before the call because a failure inside photo_offer answers at once; set afterwards, it
    // would stay true and block later photos.
    m_waiting = true;
    photo_offer(photo.name.c_str(), photo.rgba.data(), photo.width, photo.height);
    return true;
}

std::optional<PhotoResult> WebPhotoAlbum::poll() {
    std::optional<PhotoResult> out = std::move(m_result);
    // A moved-from optional still counts as filled, so without the reset keep() would go on
    // refusing.
    m_result.reset();
    return out;
}

void WebPhotoAlbum::answered(bool kept, std::string message) {
    m_waiting = false;
    m_result = PhotoResult{kept, std::move(message)};
}

} // namespace stage
