#pragma once
// The item and stock windows of the main menu, registered by the start-up.
void registerItemWindows();
