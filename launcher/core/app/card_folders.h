// The folders start-up makes when they are missing (each with mode 0777):
// the SD card's catalogue folders, each built-in system's ROM folder with
// its core's licence text, and their image folders.
#pragma once

// Makes path with mode 0777 when it is missing.
void makeOpenFolder(const char* path);

// Nothing happens on a card prepared for another platform.
void prepareCardFolders();
