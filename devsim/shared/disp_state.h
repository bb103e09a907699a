// The display driver stand-in's state, shared by every process of a run
// through one file, and the layout of the driver's layer record.
//
// State file, one item a line:
//   brightness RAW
//   layer SCREEN CHANNEL LAYER_ID HEX   (the 184 bytes of a disp_layer_config)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace devsim {

constexpr char kDispStatePath[] = "/run/devsim/state/disp";

constexpr unsigned long kDispGetBrightness = 0x103;
constexpr unsigned long kDispSetBrightness = 0x102;
constexpr unsigned long kDispGetLayerConfig = 0x48;
constexpr unsigned long kDispSetLayerConfig = 0x47;

// disp_layer_config: a disp_layer_info of 168 bytes, then enable, channel, layer_id.
constexpr size_t kDispLayerConfigSize = 184;
constexpr size_t kDispAlphaModeAt = 5;
constexpr size_t kDispAlphaValueAt = 6;
constexpr size_t kDispEnableAt = 168;
constexpr size_t kDispChannelAt = 172;
constexpr size_t kDispLayerIdAt = 176;

constexpr long kDispBootBrightness = 133;  // level 6, the stored default

using DispLayerRecord = std::array<unsigned char, kDispLayerConfigSize>;
using DispLayerKey = std::tuple<unsigned long, uint32_t, uint32_t>;  // screen, channel, layer

struct DispState {
    long brightness = kDispBootBrightness;
    std::map<DispLayerKey, DispLayerRecord> layers;
};

DispState parseDispState(const std::string& text);
std::string formatDispState(const DispState& state);

// What the driver reports for a layer nobody configured: enabled, one
// opaque global alpha.
DispLayerRecord defaultDispLayer(uint32_t channel, uint32_t layer);
// The layer's record as the next get request returns it.
DispLayerRecord dispLayerOf(const DispState& state, unsigned long screen, uint32_t channel, uint32_t layer);

std::string toHex(const unsigned char* data, size_t size);
bool fromHex(const std::string& hex, unsigned char* out, size_t size);

}  // namespace devsim
