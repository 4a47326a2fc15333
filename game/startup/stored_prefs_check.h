#pragma once
// Mends, once at start-up and before anything reads them, the stored switches the screens
// depend on: a sound flag that is not 0 or 1 (or is stored as text) becomes 0, a language that
// is not one of the game's twenty (or is stored as a number) becomes the device's default.
// Each mend is logged with the key and what was found, and written back, so the next start
// reads a sound store.
namespace tangent {

class StoredPrefsCheck {
 public:
  // How many stored values were mended.
  static int Run();
};

}  // namespace tangent
