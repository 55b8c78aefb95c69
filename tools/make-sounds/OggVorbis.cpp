/*
 * Encodes mono float samples as an Ogg Vorbis file held in a string. Samples pass through
 * libvorbis analysis in blocks, the finished blocks become packets, and the Ogg stream gathers
 * packets into pages that are appended to the output. The three header packets must go in before
 * the audio, and a write of zero samples marks the end.
 */
#include "tools/make-sounds/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace sounds {

namespace {

constexpr int kSerial = 0x52363253;  // fixed, for byte-identical output

void append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string encodeOggVorbis(const Samples& samples, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refused its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "route62 make-sounds");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  std::string out;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // Flushing forces the headers out at once, so the audio starts on a fresh page, as Vorbis in Ogg
  // requires.
  while (ogg_stream_flush(&stream, &page) != 0)
    append(out, page);

  constexpr size_t kBlock = 1024;
  size_t done = 0;
  bool ended = false;
  while (!ended) {
    // 2500 samples go in as 1024, 1024, 452 and then 0; empty input starts with the 0.
    const size_t n = std::min(kBlock, samples.size() - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(done), n, buffer[0]);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0: the end of the stream
    done += n;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
          append(out, page);
          ended = ogg_page_eos(&page) != 0;
        }
      }
    }
    // Pages still held back after the end mark are forced out here. Setting ended regardless stops
    // the loop even if no page carried the end flag.
    if (n == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) {
        append(out, page);
        ended = ended || ogg_page_eos(&page) != 0;
      }
      ended = true;
    }
  }
  // Cleared in reverse order of set-up, because the analysis state refers to info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace sounds
