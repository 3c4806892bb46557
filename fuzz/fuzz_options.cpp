// The sanitizer settings every fuzz target starts with. Allocation and
// release stacks are kept four frames deep instead of thirty: recording them
// is a large share of each run, and a crash found is reproduced with the
// full stacks by running its input again with
// ASAN_OPTIONS=malloc_context_size=30 (the environment overrides these).
extern "C" const char* __asan_default_options() { return "malloc_context_size=4"; }
