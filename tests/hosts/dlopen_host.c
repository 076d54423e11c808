/* A front end's view of libzirpo.so: load it with dlopen, find IZIRPO with
 * dlsym, run analyses in case folders, unload it, load it again.
 *
 *   dlopen_host LIBRARY VALID_CASE UNREADABLE_CASE STOPPED_CASE
 *
 * Each case folder holds names.dat (naming report.out and plot.plt), the input
 * data file and the CPT data file. Every run works on a fresh copy of its case
 * in a temporary folder, never in the source tree. Exit status 0 when every
 * check passes, 1 otherwise. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "zirpo.h"

typedef int32_t(ZIRPO_CALL *EntryPoint)(int32_t mode);
/* The header compiles as C and declares what dlsym is taken to return. */
_Static_assert(__builtin_types_compatible_p(__typeof__(&IZIRPO), EntryPoint),
               "IZIRPO in zirpo.h differs from the entry point called here");

static const char *const ReportName = "report.out";
static const char *const PlotName = "plot.plt";
static const char *const PathLineLabel = "Path to file locations";

static int failures = 0;

static void check(int ok, const char *what) {
  printf("%s: %s\n", ok ? "ok" : "FAIL", what);
  if (!ok) ++failures;
}

static void fatal(const char *what) {
  printf("FAIL: %s (%s)\n", what, strerror(errno));
  exit(1);
}

/* A whole file in memory. */
typedef struct {
  char *data;
  size_t size;
  int present;
} FileText;

static FileText readWhole(const char *path) {
  FileText text = {NULL, 0, 0};
  FILE *file = fopen(path, "rb");
  if (!file) return text;
  size_t capacity = 4096;
  text.data = malloc(capacity);
  if (!text.data) fatal("out of memory");
  for (;;) {
    if (text.size == capacity) {
      capacity *= 2;
      char *grown = realloc(text.data, capacity);
      if (!grown) fatal("out of memory");
      text.data = grown;
    }
    const size_t got = fread(text.data + text.size, 1, capacity - text.size, file);
    text.size += got;
    if (got == 0) break;
  }
  fclose(file);
  text.present = 1;
  return text;
}

static void freeText(FileText *text) {
  free(text->data);
  text->data = NULL;
  text->size = 0;
}

static int contains(const FileText *text, const char *needle) {
  const size_t length = strlen(needle);
  if (!text->present || length > text->size) return 0;
  for (size_t k = 0; k + length <= text->size; ++k) {
    if (memcmp(text->data + k, needle, length) == 0) return 1;
  }
  return 0;
}

/* The line [start, end) holds `needle`. */
static int lineHas(const char *start, size_t length, const char *needle) {
  const size_t n = strlen(needle);
  for (size_t k = 0; k + n <= length; ++k) {
    if (memcmp(start + k, needle, n) == 0) return 1;
  }
  return 0;
}

/* Equal byte for byte, except a line where `a` holds `maskA` and `b` holds
 * `maskB`, at the same line number. Prints the first difference. */
static int equalExceptLines(const FileText *a, const char *maskA, const FileText *b,
                            const char *maskB) {
  if (!a->present || !b->present) {
    printf("  a file to compare is missing\n");
    return 0;
  }
  size_t pa = 0, pb = 0;
  int line = 1;
  while (pa < a->size || pb < b->size) {
    const char *ea = memchr(a->data + pa, '\n', a->size - pa);
    const char *eb = memchr(b->data + pb, '\n', b->size - pb);
    /* Line length including its newline, if any. */
    const size_t la = ea ? (size_t)(ea - (a->data + pa)) + 1 : a->size - pa;
    const size_t lb = eb ? (size_t)(eb - (b->data + pb)) + 1 : b->size - pb;
    const int masked = lineHas(a->data + pa, la, maskA) && lineHas(b->data + pb, lb, maskB);
    if (!masked && (la != lb || memcmp(a->data + pa, b->data + pb, la) != 0)) {
      printf("  first difference at line %d:\n  [%.*s]\n  [%.*s]\n", line, (int)la,
             a->data + pa, (int)lb, b->data + pb);
      return 0;
    }
    pa += la;
    pb += lb;
    ++line;
  }
  return 1;
}

static int compareNames(const void *a, const void *b) {
  return strcmp(*(const char *const *)a, *(const char *const *)b);
}

/* The names in a folder, sorted, one a line. The caller frees it. */
static char *listing(const char *folder) {
  DIR *dir = opendir(folder);
  if (!dir) fatal("cannot list a folder");
  char *names[256];
  size_t count = 0;
  struct dirent *entry;
  while ((entry = readdir(dir)) != NULL) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    if (count == sizeof names / sizeof names[0]) break;
    names[count++] = strdup(entry->d_name);
  }
  closedir(dir);
  qsort(names, count, sizeof names[0], compareNames);
  size_t total = 1;
  for (size_t k = 0; k < count; ++k) total += strlen(names[k]) + 1;
  char *all = malloc(total);
  if (!all) fatal("out of memory");
  all[0] = '\0';
  for (size_t k = 0; k < count; ++k) {
    strcat(all, names[k]);
    strcat(all, "\n");
    free(names[k]);
  }
  return all;
}

static void copyFile(const char *from, const char *to) {
  FileText text = readWhole(from);
  if (!text.present) fatal("cannot read a case file");
  FILE *out = fopen(to, "wb");
  if (!out) fatal("cannot write a case file");
  if (fwrite(text.data, 1, text.size, out) != text.size || fclose(out) != 0) {
    fatal("cannot write a case file");
  }
  freeText(&text);
}

/* Copies the regular files of `caseDir` into the new folder `base`/`name`;
 * returns its path (the caller frees it). */
static char *copyCase(const char *base, const char *name, const char *caseDir) {
  char *target = malloc(strlen(base) + strlen(name) + 2);
  if (!target) fatal("out of memory");
  sprintf(target, "%s/%s", base, name);
  if (mkdir(target, 0700) != 0) fatal("cannot create a run folder");
  DIR *dir = opendir(caseDir);
  if (!dir) fatal("cannot open a case folder");
  struct dirent *entry;
  while ((entry = readdir(dir)) != NULL) {
    char from[4096], to[4096];
    snprintf(from, sizeof from, "%s/%s", caseDir, entry->d_name);
    snprintf(to, sizeof to, "%s/%s", target, entry->d_name);
    struct stat info;
    if (stat(from, &info) == 0 && S_ISREG(info.st_mode)) copyFile(from, to);
  }
  closedir(dir);
  return target;
}

static void removeTree(const char *folder) {
  DIR *dir = opendir(folder);
  if (!dir) return;
  struct dirent *entry;
  while ((entry = readdir(dir)) != NULL) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
    struct stat info;
    if (lstat(path, &info) == 0 && S_ISDIR(info.st_mode)) {
      removeTree(path);
    } else {
      unlink(path);
    }
  }
  closedir(dir);
  rmdir(folder);
}

static void enter(const char *folder) {
  if (chdir(folder) != 0) fatal("cannot enter a run folder");
}

static EntryPoint load(const char *library, void **handle) {
  *handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!*handle) {
    printf("FAIL: dlopen: %s\n", dlerror());
    exit(1);
  }
  void *symbol = dlsym(*handle, "IZIRPO");
  if (!symbol) {
    printf("FAIL: dlsym IZIRPO: %s\n", dlerror());
    exit(1);
  }
  EntryPoint entry;
  memcpy(&entry, &symbol, sizeof entry);
  return entry;
}

static void unload(const char *library, void *handle) {
  check(dlclose(handle) == 0, "dlclose succeeds");
  void *still = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  check(still == NULL, "the library is unloaded after dlclose (RTLD_NOLOAD finds nothing)");
  if (still) dlclose(still);
}

/* The report's path line names the folder the run was made in. */
static void checkPathLine(const FileText *report) {
  char here[4096];
  if (!getcwd(here, sizeof here - 2)) fatal("getcwd");
  strcat(here, "/\n");
  char expected[4200];
  snprintf(expected, sizeof expected, "%s      : %s", PathLineLabel, here);
  check(contains(report, expected), "the report's path line names the run folder");
}

static int fileExists(const char *name) {
  struct stat info;
  return stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

int main(int argc, char **argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s LIBRARY VALID_CASE UNREADABLE_CASE STOPPED_CASE\n", argv[0]);
    return 2;
  }
  setvbuf(stdout, NULL, _IOLBF, 0);
  /* Nothing here answers the console: a run that asks meets end of input. */
  const int devNull = open("/dev/null", O_RDONLY);
  if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0) fatal("cannot read from /dev/null");
  close(devNull);
  /* The report's date and time stay the same from one run to the next. */
  setenv("SOURCE_DATE_EPOCH", "1457186829", 0);

  char library[4096], validCase[4096], unreadableCase[4096], stoppedCase[4096];
  if (!realpath(argv[1], library)) fatal("the library path");
  if (!realpath(argv[2], validCase) || !realpath(argv[3], unreadableCase) ||
      !realpath(argv[4], stoppedCase)) {
    fatal("a case folder");
  }
  char home[4096];
  if (!getcwd(home, sizeof home)) fatal("getcwd");

  const char *tmp = getenv("TMPDIR");
  char base[4096];
  snprintf(base, sizeof base, "%s/zirpo-dlopen-host-XXXXXX", tmp && *tmp ? tmp : "/tmp");
  if (!mkdtemp(base)) fatal("cannot create a temporary folder");
  char resolved[4096];
  if (!realpath(base, resolved)) fatal("cannot resolve the temporary folder");
  strcpy(base, resolved);
  char *first = copyCase(base, "first", validCase);
  char *second = copyCase(base, "second", validCase);
  char *unreadable = copyCase(base, "unreadable", unreadableCase);
  char *stopped = copyCase(base, "stopped", stoppedCase);
  char *third = copyCase(base, "third", validCase);

  /* First load: modes other than 1 do nothing, mode 1 runs. */
  void *handle;
  EntryPoint izirpo = load(library, &handle);
  enter(first);
  char *before = listing(".");
  const int32_t otherModes[] = {0, 2, -1};
  for (size_t k = 0; k < sizeof otherModes / sizeof otherModes[0]; ++k) {
    char what[160];
    snprintf(what, sizeof what, "IZIRPO(%d) returns 1", (int)otherModes[k]);
    check(izirpo(otherModes[k]) == 1, what);
    char *after = listing(".");
    snprintf(what, sizeof what, "IZIRPO(%d) creates no file", (int)otherModes[k]);
    check(strcmp(before, after) == 0, what);
    free(after);
  }
  free(before);
  check(izirpo(1) == 0, "IZIRPO(1) on the valid case returns 0");
  check(fileExists(ReportName), "the report exists");
  check(fileExists(PlotName), "the plot file exists");
  FileText report1 = readWhole(ReportName);
  FileText plot1 = readWhole(PlotName);
  check(report1.size > 0, "the report is not empty");
  checkPathLine(&report1);
  enter(home);
  unload(library, handle);

  /* Second load, another folder: the same report. */
  izirpo = load(library, &handle);
  enter(second);
  check(izirpo(1) == 0, "IZIRPO(1) after reloading returns 0");
  FileText report2 = readWhole(ReportName);
  FileText plot2 = readWhole(PlotName);
  check(report2.present, "the report of the second run exists");
  checkPathLine(&report2);
  check(equalExceptLines(&report1, PathLineLabel, &report2, PathLineLabel),
        "the second report equals the first except the path line");
  check(plot2.present && equalExceptLines(&plot1, first, &plot2, second),
        "the second plot file equals the first");

  /* Same load: unreadable input, then a stopping check, then valid again. */
  enter(unreadable);
  check(izirpo(1) == 2, "IZIRPO(1) on unreadable input returns 2");
  check(fileExists(ReportName), "the unreadable case still writes its report");
  enter(stopped);
  check(izirpo(1) == 1, "IZIRPO(1) with the deepest soil profile too shallow returns 1");
  FileText stoppedReport = readWhole(ReportName);
  /* 60 ft embedded plus two diameters of 24 in: 64 ft needed, 50 ft given. */
  check(contains(&stoppedReport, "DEEPEST SOIL PROFILE   50.00 FT."),
        "the stopped report gives the deepest soil profile, 50 ft");
  check(contains(&stoppedReport, "TWO TIMES THE PILE DIAMETER      64.00 FT."),
        "the stopped report gives the depth needed, 64 ft");
  freeText(&stoppedReport);
  enter(third);
  check(izirpo(1) == 0, "IZIRPO(1) on the valid case after failed runs returns 0");
  FileText report3 = readWhole(ReportName);
  FileText plot3 = readWhole(PlotName);
  check(report3.present && equalExceptLines(&report1, PathLineLabel, &report3, PathLineLabel),
        "the third report equals the first except the path line");
  check(plot3.present && equalExceptLines(&plot1, first, &plot3, third),
        "the third plot file equals the first");
  enter(home);
  unload(library, handle);

  freeText(&report1);
  freeText(&report2);
  freeText(&report3);
  freeText(&plot1);
  freeText(&plot2);
  freeText(&plot3);
  free(first);
  free(second);
  free(unreadable);
  free(stopped);
  free(third);
  removeTree(base);

  printf("%s: %d failed check(s)\n", failures ? "FAIL" : "PASS", failures);
  return failures ? 1 : 0;
}
