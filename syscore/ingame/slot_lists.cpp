// The menu's two slot lists: every slot for the save page, the saved ones
// (in the host's order) for the load page.
#include "game_menu.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRelistDelayMs = 200;

void linkRing(SlotEntry* entries, int count) {
    for (int i = 0; i < count; ++i) {
        entries[i].next = &entries[(i + 1) % count];
        entries[i].prev = &entries[(i + count - 1) % count];
    }
}

// The host's answer, held to the room it was given.
int askSavedSlots(GameMenuState* state, GameMenuCallbacks* callbacks) {
    int count = callbacks->listSavedSlots(state->slotCount, state->savedSlots);
    return count > state->slotCount ? state->slotCount : count;
}

void printRing(const SlotEntry* first, int count) {
    const SlotEntry* entry = first;
    for (int i = 0; i < count; ++i, entry = entry->next) printf("slot %d, saved %d\n", entry->slot, entry->saved);
}

// Marks the listed slots and builds the load list from them; false when
// the load list could not be allocated (the marks are set all the same).
bool buildLoadEntries(GameMenuState* state) {
    int count = state->savedCount;
    printf("%d slots:", count);
    for (int j = 0; j < count; ++j) printf(" %d", state->savedSlots[j]);
    printf("\n");
    state->loadEntries = static_cast<SlotEntry*>(calloc(count, sizeof(SlotEntry)));
    for (int j = 0; j < count; ++j) {
        int slot = state->savedSlots[j];
        if (slot >= 0 && slot < state->slotCount) state->saveEntries[slot].saved = 1;
        if (state->loadEntries) state->loadEntries[j] = {slot, 1, nullptr, nullptr};
    }
    if (!state->loadEntries) return false;
    linkRing(state->loadEntries, count);
    printf("%d saved show slot:\n", state->slotCount);
    printRing(state->saveEntries, state->slotCount);
    printf("%d load show slot:\n", count);
    printRing(state->loadEntries, count);
    return true;
}

}  // namespace

namespace ingame {

int buildSlotLists(GameMenuState* state, GameMenuCallbacks* callbacks) {
    int slots = state->slotCount;
    state->savedSlots = static_cast<int*>(calloc(slots, sizeof(int)));
    if (!state->savedSlots) {
        fprintf(stderr, "alloc %d slot fail\n", slots);
        return -1;
    }
    state->saveEntries = static_cast<SlotEntry*>(calloc(slots, sizeof(SlotEntry)));
    if (!state->saveEntries) {
        fprintf(stderr, "alloc %d save slot fail\n", slots);
        return -1;
    }
    for (int i = 0; i < slots; ++i) state->saveEntries[i].slot = i;
    linkRing(state->saveEntries, slots);
    state->savedCount = askSavedSlots(state, callbacks);
    if (state->savedCount > 0 && !buildLoadEntries(state)) {
        fprintf(stderr, "alloc %d load slot fail\n", state->savedCount);
        return -1;
    }
    return 0;
}

void relistSavedSlots(GameMenuState* state, GameMenuCallbacks* callbacks) {
    bool hadCursorSlot = state->loadCursor >= 0 && state->loadCursor < state->savedCount;
    int cursorSlot = hadCursorSlot ? state->savedSlots[state->loadCursor] : -1;
    SDL_Delay(kRelistDelayMs);
    state->loadCursor = 0;
    state->savedCount = askSavedSlots(state, callbacks);
    if (state->savedCount <= 0) return;
    for (int j = 0; hadCursorSlot && j < state->savedCount; ++j) {
        if (state->savedSlots[j] == cursorSlot) {
            state->loadCursor = j;
            break;
        }
    }
    for (int i = 0; i < state->slotCount; ++i) state->saveEntries[i].saved = 0;
    free(state->loadEntries);
    state->loadEntries = nullptr;
    // Without a new load list the Load item stays closed until the next opening.
    buildLoadEntries(state);
}

void releaseSlotLists(GameMenuState* state) {
    free(state->savedSlots);
    free(state->saveEntries);
    free(state->loadEntries);
    state->savedSlots = nullptr;
    state->saveEntries = nullptr;
    state->loadEntries = nullptr;
    state->savedCount = 0;
}

bool hasLoadList(const GameMenuState* state) {
    return state->savedSlots && state->loadEntries && state->savedCount > 0;
}

}  // namespace ingame
