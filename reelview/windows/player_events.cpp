/*
 * Defines the four storage codes; the sequence skips 45 and 46.
 */
#include "player_events.h"

const int kPlayerStorageCodes[4] = {43, 44, 47, 48};
