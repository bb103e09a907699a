// The SoC display engine driver "/dev/disp": its request numbers, the
// layer record the layer requests carry, and the one place that talks to it.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum DispRequest : unsigned long {
    DISP_LAYER_SET_CONFIG = 0x47,
    DISP_LAYER_GET_CONFIG = 0x48,
    DISP_LCD_SET_BRIGHTNESS = 0x102,
    DISP_LCD_GET_BRIGHTNESS = 0x103,
};

// Only the alpha fields are ours to change; the rest is carried back to the
// driver exactly as it filled it.
struct disp_layer_info {
    uint8_t reserved0[5];
    uint8_t alpha_mode;   // 0 per-pixel alpha, 1 one global alpha
    uint8_t alpha_value;  // the global alpha
    uint8_t reserved1;
    uint64_t reserved2[20];
};

struct disp_layer_config {
    struct disp_layer_info info;
    bool enable;
    uint32_t channel;
    uint32_t layer_id;
};

static_assert(sizeof(disp_layer_info) == 168, "driver's layer info is 168 bytes");
static_assert(offsetof(disp_layer_config, info.alpha_mode) == 5, "alpha_mode at byte 5");
static_assert(offsetof(disp_layer_config, info.alpha_value) == 6, "alpha_value at byte 6");
static_assert(offsetof(disp_layer_config, enable) == 168, "enable at byte 168");
static_assert(offsetof(disp_layer_config, channel) == 172, "channel at byte 172");
static_assert(offsetof(disp_layer_config, layer_id) == 176, "layer_id at byte 176");
static_assert(sizeof(disp_layer_config) == 184, "driver's layer record is 184 bytes");

// Opens "/dev/disp" read-write; the descriptor, or -1 with errno set.
int dispOpen();
// Sends one request for screen 0 with the three argument words given;
// the driver's result (-1 with errno on failure).
int dispRequest(int fd, DispRequest request, unsigned long word1, unsigned long word2, unsigned long word3);
// Screen 0's raw backlight level as the driver reports it; -1 when the
// driver does not open or refuses.
int dispBacklightLevel();
