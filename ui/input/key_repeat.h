// Repeat of a held hat direction by the thread "repeatkey": first after
// 500 ms, then once per wake-up (at most every 100 ms, at least 30 ms).
#pragma once

// Records now as the press time of direction key (5 to 8) when type is
// SDL's hat motion; the other directions stop repeating. Returns 0.
int update_repeat_key(int key, int type);
// Forgets every held key and wakes the thread. Returns 0.
int reset_repeat_key();
// Body of the thread; returns 0 when stopped.
int check_repeat_thread(void* unused);

// Create the lock and condition, clear the state and start the thread;
// stop it, wait for it and destroy both. Used by the main loop.
void startKeyRepeat();
void stopKeyRepeat();
