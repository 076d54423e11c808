/* The analysis engine's one exported entry point.
 *
 * IZIRPO(1) runs one analysis in the current working directory: it reads the
 * run-file list names.dat, the input data file and the CPT data file it names,
 * and writes the report and the plot data file. Any other mode does nothing.
 *
 * Returns 0 when the run completed, 1 when an input check stopped it (or the
 * mode was not 1), 2 when the input could not be read (a missing or malformed
 * file, a value that is not a number, a count over capacity), 3 when the
 * engine failed inside (running out of memory, an unexpected internal error:
 * the console and, once it is open, the report say "COMPUTATION STOPPED BY AN
 * INTERNAL ERROR" with the reason). No exception crosses this boundary. One
 * run at a time per process; the run uses the process's working directory.
 *
 * On Windows the engine is zirpo.dll, exporting IZIRPO by that undecorated
 * name; on 32-bit Windows IZIRPO is __stdcall (WINAPI), the convention of the
 * system's own exported functions. */
#ifndef ZIRPO_H
#define ZIRPO_H

#include <stdint.h>

#if defined(_WIN32)
#define ZIRPO_CALL __stdcall
#if defined(ZIRPO_BUILDING_LIBRARY)
#define ZIRPO_API __declspec(dllexport)
#else
#define ZIRPO_API __declspec(dllimport)
#endif
#else
#define ZIRPO_CALL
#define ZIRPO_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

ZIRPO_API int32_t ZIRPO_CALL IZIRPO(int32_t mode);

#ifdef __cplusplus
}
#endif

#endif
