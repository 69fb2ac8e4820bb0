/* Preloaded into a game under the window benchmark: writes a line for every
 * call that shows a picture (SDL 2 and SDL 1.2 alike) to the file named by
 * PRESENT_LOG: the time in microseconds and how many colours a sparse grid
 * of the picture shows (-1 where the pixels cannot be read), so that the
 * first picture of a menu can be told from a black or loading screen.
 * Once a picture of PRESENT_MENU_COLOURS colours has shown, later ones are
 * logged with -1 uncounted, and every line goes into a mapped file without a
 * system call: the log must cost the games nothing worth measuring.
 * With KEEP_BALL set, an SDL 1.2 game's bar is steered under its ball: the
 * ball is the small changed area the game redraws lowest above its bar. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static char* logMap = NULL;
static size_t logUsed = 0;
static int logState = 0; /* 0 not opened, 1 open, -1 none or full */
static int menuColours = -1;
static int menuSeen = 0;
enum { LogBytes = 8 << 20 };

/* The first fields of the surfaces and formats of either SDL. */
struct Format2 {
  uint32_t format;
  void* palette;
  uint8_t bits, bytes;
};
struct Surface2 {
  uint32_t flags;
  struct Format2* format;
  int w, h, pitch;
  void* pixels;
};
struct Format1 {
  void* palette;
  uint8_t bits, bytes;
};
struct Surface1 {
  uint32_t flags;
  struct Format1* format;
  int w, h;
  uint16_t pitch;
  void* pixels;
};
struct Rect1 {
  int16_t x, y;
  uint16_t w, h;
};

/* Distinct pixel values on a 40 x 30 grid, at most 255. */
static int Colours(const void* pixels, int w, int h, int pitch, int bytes) {
  if (pixels == NULL || w <= 0 || h <= 0 || (bytes != 2 && bytes != 4)) return -1;
  uint32_t seen[256];
  int n = 0;
  for (int gy = 0; gy < 30; ++gy) {
    const uint8_t* row = (const uint8_t*)pixels + (size_t)(gy * h / 30) * (size_t)pitch;
    for (int gx = 0; gx < 40; ++gx) {
      const int x = gx * w / 40;
      const uint32_t p = bytes == 4 ? ((const uint32_t*)row)[x] & 0xFFFFFFu : ((const uint16_t*)row)[x];
      int i = 0;
      while (i < n && seen[i] != p) ++i;
      if (i == n && n < 255) seen[n++] = p;
    }
  }
  return n;
}

static void Open(void) {
  logState = -1;
  const char* need = getenv("PRESENT_MENU_COLOURS");
  menuColours = need != NULL ? atoi(need) : -1;
  const char* path = getenv("PRESENT_LOG");
  if (path == NULL) return;
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (ftruncate(fd, LogBytes) == 0) {
    void* map = mmap(NULL, LogBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map != MAP_FAILED) {
      logMap = map;
      logState = 1;
    }
  }
  close(fd);
}

/* Whether this picture's colours are still wanted. */
static int Counting(void) {
  if (logState == 0) Open();
  return logState == 1 && !menuSeen;
}

static void Note(int colours) {
  if (logState == 0) Open();
  if (logState != 1) return;
  if (menuColours >= 0 && colours >= menuColours) menuSeen = 1;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  char line[48];
  const int n =
      snprintf(line, sizeof line, "%lld %d\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000, colours);
  if (n <= 0 || logUsed + (size_t)n > LogBytes) {
    logState = -1;
    return;
  }
  memcpy(logMap + logUsed, line, (size_t)n);
  logUsed += (size_t)n;
}

static void* Real(const char* name) { return dlsym(RTLD_NEXT, name); }

/* A game's own shared-memory puts (Xlib called straight, not through SDL). */
struct ImageX {
  int width, height, xoffset, format;
  char* data;
  int byte_order, bitmap_unit, bitmap_bit_order, bitmap_pad, depth, bytes_per_line, bits_per_pixel;
};

int XShmPutImage(void* d, unsigned long drawable, void* gc, struct ImageX* image, int sx, int sy, int dx, int dy,
                 unsigned w, unsigned h, int sendEvent) {
  static int (*real)(void*, unsigned long, void*, struct ImageX*, int, int, int, int, unsigned, unsigned, int) = NULL;
  if (real == NULL)
    real = (int (*)(void*, unsigned long, void*, struct ImageX*, int, int, int, int, unsigned, unsigned, int))Real(
        "XShmPutImage");
  Note(Counting() && image != NULL
           ? Colours(image->data, image->width, image->height, image->bytes_per_line, image->bits_per_pixel / 8)
           : -1);
  return real(d, drawable, gc, image, sx, sy, dx, dy, w, h, sendEvent);
}

/* SDL 2 */
static int Colours2(void* window) {
  static struct Surface2* (*getSurface)(void*) = NULL;
  if (getSurface == NULL) getSurface = (struct Surface2 * (*)(void*)) Real("SDL_GetWindowSurface");
  struct Surface2* s = getSurface != NULL ? getSurface(window) : NULL;
  return s != NULL ? Colours(s->pixels, s->w, s->h, s->pitch, s->format->bytes) : -1;
}

int SDL_UpdateWindowSurface(void* w) {
  static int (*real)(void*) = NULL;
  if (real == NULL) real = (int (*)(void*))Real("SDL_UpdateWindowSurface");
  Note(Counting() ? Colours2(w) : -1);
  return real(w);
}

int SDL_UpdateWindowSurfaceRects(void* w, const void* r, int n) {
  static int (*real)(void*, const void*, int) = NULL;
  if (real == NULL) real = (int (*)(void*, const void*, int))Real("SDL_UpdateWindowSurfaceRects");
  Note(Counting() ? Colours2(w) : -1);
  return real(w, r, n);
}

void SDL_RenderPresent(void* r) {
  static void (*real)(void*) = NULL;
  if (real == NULL) real = (void (*)(void*))Real("SDL_RenderPresent");
  Note(-1);
  real(r);
}

void SDL_GL_SwapWindow(void* w) {
  static void (*real)(void*) = NULL;
  if (real == NULL) real = (void (*)(void*))Real("SDL_GL_SwapWindow");
  Note(-1);
  real(w);
}

/* SDL 1.2, and the ball keeper. */
static int Colours1(const struct Surface1* s) {
  return s != NULL ? Colours(s->pixels, s->w, s->h, s->pitch, s->format->bytes) : -1;
}

static int barX = -1;

static void Keep(const struct Surface1* s, int n, const struct Rect1* rects) {
  static int keep = -1;
  if (keep < 0) keep = getenv("KEEP_BALL") != NULL;
  if (!keep || s == NULL || n <= 0) return;
  /* The bar: a wide, low band of the redrawn areas. */
  const int low = s->h * 3 / 4;
  int barY = -1;
  for (int i = 0; i < n; ++i) {
    const struct Rect1* r = &rects[i];
    if (r->w >= 40 && r->h <= 40 && r->y >= low) {
      barX = r->x + r->w / 2;
      barY = r->y;
    }
  }
  if (barX < 0) return;
  /* The ball: the lowest small area above the bar. */
  int ballX = -1, ballY = -1;
  for (int i = 0; i < n; ++i) {
    const struct Rect1* r = &rects[i];
    if (r->w < 8 || r->w > 24 || r->h < 8 || r->h > 24) continue;
    if (barY >= 0 && r->y > barY) continue;
    if (r->y > ballY) {
      ballY = r->y;
      ballX = r->x + r->w / 2;
    }
  }
  if (ballX < 0) return;
  int dx = ballX - barX;
  if (dx > 60) dx = 60;
  if (dx < -60) dx = -60;
  if (dx == 0) return;
  /* The pointer moves as a player's would: the game reads its motion. */
  static uint8_t (*where)(int*, int*) = NULL;
  static void (*warp)(uint16_t, uint16_t) = NULL;
  if (where == NULL) where = (uint8_t(*)(int*, int*))Real("SDL_GetMouseState");
  if (warp == NULL) warp = (void (*)(uint16_t, uint16_t))Real("SDL_WarpMouse");
  if (where == NULL || warp == NULL) return;
  int x = 0, y = 0;
  where(&x, &y);
  x += dx;
  if (x < 0) x = 0;
  if (x >= s->w) x = s->w - 1;
  warp((uint16_t)x, (uint16_t)y);
}

int SDL_Flip(struct Surface1* s) {
  static int (*real)(struct Surface1*) = NULL;
  if (real == NULL) real = (int (*)(struct Surface1*))Real("SDL_Flip");
  Note(Counting() ? Colours1(s) : -1);
  return real(s);
}

void SDL_UpdateRect(struct Surface1* s, int x, int y, unsigned w, unsigned h) {
  static void (*real)(struct Surface1*, int, int, unsigned, unsigned) = NULL;
  if (real == NULL) real = (void (*)(struct Surface1*, int, int, unsigned, unsigned))Real("SDL_UpdateRect");
  Note(Counting() ? Colours1(s) : -1);
  real(s, x, y, w, h);
}

void SDL_UpdateRects(struct Surface1* s, int n, struct Rect1* r) {
  static void (*real)(struct Surface1*, int, struct Rect1*) = NULL;
  if (real == NULL) real = (void (*)(struct Surface1*, int, struct Rect1*))Real("SDL_UpdateRects");
  Note(Counting() ? Colours1(s) : -1);
  Keep(s, n, r);
  real(s, n, r);
}
