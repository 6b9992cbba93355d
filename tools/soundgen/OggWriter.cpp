/*
 * Encodes a whole mono buffer in memory: three header packets first, then the audio in slices
 * through libvorbis analysis, with each finished Ogg page appended to one string. Samples go into
 * the shared encoder state, and a drain step pulls packets out after every slice. A final
 * zero-length write ends the stream before the last pages are flushed.
 */
#include "tools/soundgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace soundgen {

namespace {

void AppendPage(std::string& out, const ogg_page& page) {
    // The page only points into the stream's own buffers, which later calls reuse, so the bytes
    // are copied at once.
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<float>& samples, int rate, float quality, uint32_t serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        // Only info has been set up at this point, so it is all there is to release.
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The audio starts on a page of its own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Takes out every block that is ready. Pageout yields only well-filled pages, so a remainder
    // can stay in the stream until the closing flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
            }
        }
    };
    constexpr size_t CHUNK = 4096;
    for (size_t done = 0; done < samples.size(); done += CHUNK) {
        // The last slice may be short: 10000 samples go in as 4096, 4096 and 1808. Empty input
        // skips the loop.
        const size_t n = std::min(CHUNK, samples.size() - done);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::copy(samples.begin() + static_cast<std::ptrdiff_t>(done),
                  samples.begin() + static_cast<std::ptrdiff_t>(done + n), buffer[0]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Zero samples tells libvorbis the input is over, which releases the blocks it was still
    // holding and marks the last packet as end of stream.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Block and dsp state depend on info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace soundgen
