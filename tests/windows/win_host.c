/* A Windows front end in miniature: loads zirpo.dll with LoadLibrary, finds
 * IZIRPO by its undecorated name with GetProcAddress and calls it the way the
 * front end does (__stdcall on 32-bit Windows), in the current folder, which
 * holds names.dat and the files it names.
 *
 *   win_host.exe REPORT PLOT
 *
 * REPORT and PLOT are the names that names.dat gives the report and the plot
 * data file. Modes 0 and 2 must return 1 and write nothing; mode 1 must return
 * 0 and write both files, the report's path line showing the folder as Windows
 * sees it (drive, directory, trailing separator). The library is then unloaded,
 * loaded again and run once more: the second report must equal the first, byte
 * for byte. Built with the mingw-w64 compiler of the DLL; prints one line per
 * check and exits 0 when every check passed, 1 otherwise. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int32_t(__stdcall *EntryPoint)(int32_t mode);

static int failures = 0;

static void check(int ok, const char *what) {
  printf("%s: %s\n", ok ? "ok" : "FAIL", what);
  if (!ok) ++failures;
}

static int fileExists(const char *path) {
  return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

/* The whole file, or NULL; its size in *size. */
static char *readFile(const char *path, long *size) {
  FILE *file = fopen(path, "rb");
  char *text = NULL;
  if (file == NULL) return NULL;
  if (fseek(file, 0, SEEK_END) == 0 && (*size = ftell(file)) >= 0 && fseek(file, 0, SEEK_SET) == 0) {
    text = malloc((size_t)*size + 1);
    if (text != NULL && fread(text, 1, (size_t)*size, file) != (size_t)*size) {
      free(text);
      text = NULL;
    }
    if (text != NULL) text[*size] = '\0';
  }
  fclose(file);
  return text;
}

static HMODULE loadEngine(EntryPoint *entry) {
  HMODULE library = LoadLibraryA("zirpo.dll");
  FARPROC address;
  if (library == NULL) {
    printf("FAIL: LoadLibrary(\"zirpo.dll\") failed, error %lu\n", (unsigned long)GetLastError());
    exit(1);
  }
  address = GetProcAddress(library, "IZIRPO");
  if (address == NULL) {
    printf("FAIL: GetProcAddress(\"IZIRPO\") failed, error %lu\n", (unsigned long)GetLastError());
    exit(1);
  }
  /* A FARPROC is converted to the entry point's own type through its bits,
   * which C allows between function pointers of the same size. */
  memcpy(entry, &address, sizeof *entry);
  return library;
}

/* Calls the entry point; on 32-bit Windows it also checks that the stack
 * pointer is where it was before the call, as it is when the callee removes
 * its argument (__stdcall). A __cdecl entry point would leave it 4 bytes off. */
static int32_t callEngine(EntryPoint entry, int32_t mode) {
#if defined(__i386__)
  uintptr_t before = 0;
  uintptr_t after = 0;
  int32_t status;
  __asm__ __volatile__("movl %%esp, %0" : "=r"(before));
  status = entry(mode);
  __asm__ __volatile__("movl %%esp, %0" : "=r"(after));
  if (before != after) {
    printf("FAIL: the stack pointer moved by %ld bytes across IZIRPO(%ld): not __stdcall\n",
           (long)(after - before), (long)mode);
    ++failures;
  }
  return status;
#else
  return entry(mode);
#endif
}

int main(int argc, char **argv) {
  const char *report;
  const char *plot;
  char folder[MAX_PATH];
  char expectedPathLine[MAX_PATH + 64];
  EntryPoint entry = NULL;
  HMODULE library;
  char *first;
  char *second;
  long firstSize = 0;
  long secondSize = 0;
  int32_t status;

  if (argc != 3) {
    printf("usage: win_host.exe REPORT PLOT\n");
    return 2;
  }
  report = argv[1];
  plot = argv[2];
  printf("pointer size %u bytes\n", (unsigned)sizeof(void *));

  library = loadEngine(&entry);
  check(GetProcAddress(library, "IZIRPO@4") == NULL && GetProcAddress(library, "_IZIRPO@4") == NULL,
        "no decorated name is exported");

  status = callEngine(entry, 0);
  check(status == 1, "IZIRPO(0) returns 1");
  status = callEngine(entry, 2);
  check(status == 1, "IZIRPO(2) returns 1");
  check(!fileExists(report) && !fileExists(plot), "modes 0 and 2 write no file");

  status = callEngine(entry, 1);
  printf("IZIRPO(1) returned %ld\n", (long)status);
  check(status == 0, "IZIRPO(1) returns 0 (the run completed)");
  check(fileExists(report) && fileExists(plot), "IZIRPO(1) writes the report and the plot data file");

  /* The path line: the working folder as Windows gives it, with the drive and
   * a closing separator. */
  if (GetCurrentDirectoryA(sizeof folder, folder) == 0) {
    printf("FAIL: GetCurrentDirectory failed\n");
    return 1;
  }
  snprintf(expectedPathLine, sizeof expectedPathLine,
           "     Path to file locations      : %s\\\n", folder);
  first = readFile(report, &firstSize);
  check(first != NULL && strstr(first, expectedPathLine) != NULL,
        "the report's path line shows the working folder with its drive and separators");
  printf("expected path line: %s", expectedPathLine);
  check(first != NULL && memchr(first, '\r', (size_t)firstSize) == NULL,
        "the report's lines end with a line feed alone");

  /* Unloaded and loaded again, the engine runs the same analysis the same way. */
  check(FreeLibrary(library) != 0, "FreeLibrary");
  library = loadEngine(&entry);
  status = callEngine(entry, 1);
  check(status == 0, "IZIRPO(1) after reloading returns 0");
  second = readFile(report, &secondSize);
  check(first != NULL && second != NULL && firstSize == secondSize &&
            memcmp(first, second, (size_t)firstSize) == 0,
        "the second run's report equals the first");
  FreeLibrary(library);
  free(first);
  free(second);

  printf("%s\n", failures == 0 ? "all checks passed" : "some checks failed");
  return failures == 0 ? 0 : 1;
}
