/*
 * Turns the saved data of a tile layer into one raw 32-bit id per cell, and splits such ids into a
 * tile number and its flips. DecodeTileData picks the route: a JSON array is checked number by
 * number, while base64 text is decoded to bytes, inflated if compressed, and then joined into ids.
 * Each route compares the amount of data with the expected cell count, so a caller gets exactly
 * that many ids or a TileDataError. The ids keep their flag bits until SplitTileId takes them off.
 */
#include "platform/tilemap/tile_data.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "platform/scene/json_text.h"

namespace sb::tiled {

namespace {
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
constexpr uint32_t kRotateHexagonal = 0x10000000u;  // hexagonal maps only; cleared here
// The bits SplitTileId strips. One left in would make the tile number so large that it matched no
// tile of a tileset.
constexpr uint32_t kFlagBits = kFlipHorizontal | kFlipVertical | kFlipDiagonal | kRotateHexagonal;

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Collects six bits per digit and emits a byte whenever eight are waiting. In "AQAAAA==", A and Q
// give 000000 010000; the top eight bits make the byte 1 and four stay for the next digit. Line
// breaks and spaces are rejected like other foreign characters.
std::vector<unsigned char> DecodeBase64(const std::string& text) {
  std::vector<unsigned char> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] != '='; ++i) {
    int digit = Base64Digit(text[i]);
    if (digit < 0) throw TileDataError("the base64 data holds the character '" + std::string(1, text[i]) + "'");
    // Old bits shift out at the top of the unsigned value; at most 12 are pending at once, so none
    // still needed is lost.
    bits = (bits << 6) | static_cast<uint32_t>(digit);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
    }
  }
  for (; i < text.size(); ++i)
    if (text[i] != '=') throw TileDataError("the base64 data goes on after its padding");
  // Fewer than eight bits left over at the end are padding and are dropped.
  return out;
}

// zlib's deflate packs at most about 1032 to 1; a gzip header adds a few bytes more.
constexpr size_t kMaxInflateRatio = 1032;
constexpr size_t kStreamOverhead = 64;

// Inflates in one call into a buffer of exactly the expected size. A 100 by 100 layer needs 40000
// bytes, so packed data under 39 bytes is refused before that buffer is allocated.
std::vector<unsigned char> Inflate(const std::vector<unsigned char>& packed, bool gzip, size_t expectedBytes) {
  const char* kind = gzip ? "gzip" : "zlib";
  // Checked before anything is allocated for the tiles.
  if (expectedBytes > packed.size() * kMaxInflateRatio + kStreamOverhead)
    throw TileDataError("the layer has " + std::to_string(expectedBytes / 4) + " cells but its " + kind + " data of " +
                        std::to_string(packed.size()) + " bytes cannot hold so many tiles");
  std::vector<unsigned char> out(expectedBytes);
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip wrapper instead of its own.
  if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) throw TileDataError("cannot start zlib");
  stream.next_in = const_cast<unsigned char*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const size_t produced = stream.total_out;
  inflateEnd(&stream);
  // Running out of output space is taken as surplus data. The same code with space left means the
  // input ended early, and the next check reports it as damaged.
  if (result == Z_BUF_ERROR && stream.avail_out == 0)
    throw TileDataError(std::string("the ") + kind + " data holds more tiles than the layer");
  if (result != Z_STREAM_END) throw TileDataError(std::string("the ") + kind + " data is damaged");
  // A stream can end properly and still be too short for the layer.
  if (produced != expectedBytes)
    throw TileDataError("the layer has " + std::to_string(expectedBytes / 4) + " cells but its data holds " +
                        std::to_string(produced / 4) + " tiles");
  return out;
}

// Joins the bytes by shifting, so the result does not depend on the machine's byte order: 1, 0, 0,
// 128 gives 0x80000001, tile 1 flipped horizontally. The casts come before the shifts to keep the
// top byte out of a signed int's sign bit.
std::vector<uint32_t> IdsFromBytes(const std::vector<unsigned char>& bytes, size_t expectedCount) {
  if (bytes.size() != expectedCount * 4)
    throw TileDataError("the layer has " + std::to_string(expectedCount) + " cells but its data holds " +
                        std::to_string(bytes.size() / 4) + " tiles");
  std::vector<uint32_t> ids(expectedCount);
  for (size_t i = 0; i < expectedCount; ++i)
    ids[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
             static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
  return ids;
}

std::vector<uint32_t> IdsFromArray(const nlohmann::json& data, size_t expectedCount) {
  if (data.size() != expectedCount)
    throw TileDataError("the layer has " + std::to_string(expectedCount) + " cells but its data holds " +
                        std::to_string(data.size()) + " tiles");
  std::vector<uint32_t> ids;
  ids.reserve(expectedCount);
  for (const auto& v : data) {
    // The unsigned test rejects negatives and fractions. The limit is that of uint32_t and not of
    // int, because flip flags make valid ids large: 2147483649 is tile 1 flipped horizontally.
    if (!v.is_number_unsigned() || v.get<uint64_t>() > UINT32_MAX)
      throw TileDataError("the data holds " + JsonExcerpt(v) + ", which is not a tile id");
    ids.push_back(v.get<uint32_t>());
  }
  return ids;
}
}  // namespace

std::vector<uint32_t> DecodeTileData(const nlohmann::json& data, const std::string& encoding,
                                     const std::string& compression, size_t expectedCount) {
  // An empty encoding means a plain array, and the compression is not looked at on this route.
  if (encoding.empty() || encoding == "csv") {
    if (!data.is_array()) throw TileDataError("expected the data as a list of tile ids");
    return IdsFromArray(data, expectedCount);
  }
  if (encoding != "base64") throw TileDataError("unknown encoding \"" + encoding + "\"");
  if (!data.is_string()) throw TileDataError("expected base64 data as a string");
  std::vector<unsigned char> bytes = DecodeBase64(data.get<std::string>());
  if (compression == "zlib" || compression == "gzip")
    bytes = Inflate(bytes, compression == "gzip", expectedCount * 4);
  else if (!compression.empty())
    throw TileDataError("compression \"" + compression + "\" is not supported: save with zlib, gzip or none");
  return IdsFromBytes(bytes, expectedCount);
}

// 0xA0000005 gives tile 5 with the horizontal and diagonal flips set.
TileId SplitTileId(uint32_t raw) {
  return {raw & ~kFlagBits, (raw & kFlipHorizontal) != 0, (raw & kFlipVertical) != 0, (raw & kFlipDiagonal) != 0};
}

}  // namespace sb::tiled
