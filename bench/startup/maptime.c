/* Starts a program and prints the milliseconds from its exec to the first
 * top-level window it maps and to the first pixels painted into that
 * window, then its resident memory once it has been idle for a second,
 * then ends it. Usage: maptime PROGRAM [ARGS...]
 * Output: "<mapped-ms> <painted-ms> <rss-kB>". */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static long rss_kb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmRSS:", 6) == 0) kb = strtol(line + 6, NULL, 10);
    fclose(f);
    return kb;
}

static int ignore_error(Display* dpy, XErrorEvent* error) {
    (void)dpy;
    (void)error;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: maptime PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "maptime: no X display\n");
        return 2;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "maptime: the X server has no DAMAGE extension\n");
        return 2;
    }
    /* A window may be gone, or be input-only, by the time it is watched. */
    XSetErrorHandler(ignore_error);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    /* Each new top-level window gets a damage watch before it is mapped.
     * Mapping it reports the whole window damaged once, whatever its
     * background, in the same request; the next report is the program's
     * own first drawing. */
    enum { kWatched = 64 };
    Window watched[kWatched];
    int reports[kWatched], count = 0, shown = -1;
    double mapped = -1, painted = -1;
    while (painted < 0 && now_ms() - start < 20000) {
        if (!XPending(dpy)) {
            struct pollfd x = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&x, 1, 100);
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == CreateNotify && !ev.xcreatewindow.override_redirect && count < kWatched) {
            XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportRawRectangles);
            XFlush(dpy);
            watched[count] = ev.xcreatewindow.window;
            reports[count++] = 0;
        } else if (ev.type == damage_event + XDamageNotify) {
            for (int i = 0; i < count; ++i) {
                if (watched[i] != ((XDamageNotifyEvent*)&ev)->drawable) continue;
                if (++reports[i] == 2 && i == shown) painted = now_ms();
            }
        }
        if (mapped < 0 && ev.type == MapNotify && !ev.xmap.override_redirect) {
            for (int i = 0; i < count; ++i)
                if (watched[i] == ev.xmap.window) shown = i;
            if (shown < 0) {
                fprintf(stderr, "maptime: a window was mapped before it was seen created\n");
                break;
            }
            mapped = now_ms();
            if (reports[shown] >= 2) painted = mapped;
        }
    }
    sleep(1);
    long rss = rss_kb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    if (painted < 0) {
        fprintf(stderr, "maptime: no window %s\n", mapped < 0 ? "mapped" : "painted");
        return 1;
    }
    printf("%.1f %.1f %ld\n", mapped - start, painted - start, rss);
    return 0;
}
