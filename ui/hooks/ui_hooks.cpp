/*
 * Defines the two global tables, zeroed so every member starts unset.
 */
#include "ui_hooks.h"

UiHooks gUiHooks = {};
StatusBarSources gStatusBarSources = {};
