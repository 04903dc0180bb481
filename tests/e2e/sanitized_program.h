#pragma once

// Whether the programs the cases run (the viewer, the picture probe) are
// built with AddressSanitizer, whose shadow memory and quarantine make
// their resident memory say nothing about their own. The build says so:
// the tests' own code is compiled without the sanitizers.
inline constexpr bool PROGRAM_SANITIZED = VASE_PROGRAM_SANITIZED != 0;
