/* A front end built against the installed zirpo: it includes the installed
 * header, links the installed library and calls the entry point with a mode
 * other than 1, which must return 1 without touching any file (the test runs
 * it in an empty folder and checks that the folder stays empty). */
#include <stdio.h>
#include <zirpo.h>

int main(void) {
  int32_t status = IZIRPO(0);
  if (status != 1) {
    fprintf(stderr, "IZIRPO(0) returned %d, expected 1\n", (int)status);
    return 1;
  }
  printf("IZIRPO(0) returned 1\n");
  return 0;
}
