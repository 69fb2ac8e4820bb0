/* Preloaded into a game under the window benchmark: writes the time of every
 * call that shows a picture (SDL 2 and SDL 1.2 alike), one line of
 * microseconds each, to the file named by PRESENT_LOG. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

/* -2 means not opened yet, -1 means logging is off, and anything from 0 up is the open descriptor. */
static int logFile = -2;

static void Note(void) {
  if (logFile == -2) {
    const char* path = getenv("PRESENT_LOG");
    /* A failed open also gives -1, so it is not tried again on every picture. */
    logFile = path != NULL ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644) : -1;
  }
  if (logFile < 0) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  char line[32];
  /* Seconds are widened before the multiplication, which would overflow a 32-bit type. 5 s and
     2500 ns give 5000002. */
  const int n = snprintf(line, sizeof line, "%lld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000);
  if (write(logFile, line, (size_t)n) < 0) logFile = -1;
}

/* Defines a function under SDL's own name, which the preloaded library puts ahead of the real one.
   RTLD_NEXT finds the real one, kept after the first call. The time is noted before the picture is
   shown. */
#define PASS(ret, name, params, args)                        \
  ret name params {                                          \
    static ret(*real) params = NULL;                         \
    if (real == NULL) real = (ret(*) params)dlsym(RTLD_NEXT, #name); \
    Note();                                                  \
    return real args;                                        \
  }
/* Separate because a C function returning void may not return an expression. */
#define PASS_VOID(name, params, args)                        \
  void name params {                                         \
    static void(*real) params = NULL;                        \
    if (real == NULL) real = (void(*) params)dlsym(RTLD_NEXT, #name); \
    Note();                                                  \
    real args;                                               \
  }

/* SDL 2 */
PASS(int, SDL_UpdateWindowSurface, (void* w), (w))
PASS(int, SDL_UpdateWindowSurfaceRects, (void* w, const void* r, int n), (w, r, n))
PASS_VOID(SDL_RenderPresent, (void* r), (r))
PASS_VOID(SDL_GL_SwapWindow, (void* w), (w))
/* SDL 1.2 */
PASS(int, SDL_Flip, (void* s), (s))
PASS_VOID(SDL_UpdateRect, (void* s, int x, int y, unsigned w, unsigned h), (s, x, y, w, h))
PASS_VOID(SDL_UpdateRects, (void* s, int n, void* r), (s, n, r))
