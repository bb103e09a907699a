// The pages of pages/ as the launcher program plugs them into the page
// factory; the one place where the core and the pages meet.
#pragma once

void registerLauncherPages();
