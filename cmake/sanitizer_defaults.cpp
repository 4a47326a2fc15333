// Built into every test binary (not through the test kit's library, whose unused objects the
// linker leaves out) and, in sanitizer builds, into the game and the level checker, so a binary
// run by hand or by a script knows what `./dev test` tells the sanitizers: system libraries
// keep some memory for the life of the process, and that is not our leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libSDL2\n"
         "leak:libX11\n"
         "leak:libdbus\n"
         "leak:libpulse\n"
         "leak:libasound\n"
         "leak:libfreetype\n";
}
