#pragma once

// Memory figures, frames drawn and the mean frame rate, on the console.
void ExitReport();
