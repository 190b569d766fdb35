#pragma once

class Engine;

// Memory figures, frames drawn and the mean frame rate, on the console.
void ExitReport(Engine& engine);
