// The window's own icon, drawn from the shapes of the menu entry's icon, so
// that the title bar and the task switcher show it before any theme does.
#pragma once

struct SDL_Window;

void SetWindowIcon(SDL_Window* window);
