// Mesa's drivers hold a few allocations in their globals for as long as they are loaded. When SDL
// unloads a driver at the end of a run, LeakSanitizer can no longer see those and reports them as
// leaks of an unknown module. These tests start and end many runs in one process, so they keep
// every library loaded instead: a library that is never unloaded leaks nothing.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}
