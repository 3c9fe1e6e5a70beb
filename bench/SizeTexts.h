#pragma once

#include <string>

// The texts of the windows of growing size that size_bench switches, the same for both sides:
// control k is stored as "Label k" and shows "Label number k", "Beschriftung Nummer k",
// "Étiquette numéro k" or "Метка номер k" in the four languages of the switch cycle.
struct TSizeTexts {
  static constexpr int LanguageCount = 4;
  static constexpr const char* Languages[LanguageCount] = {"de", "fr", "ru", "en"};

  static std::string Stored(int k) { return "Label " + std::to_string(k); }

  static std::string Translated(int language, int k) {
    static constexpr const char* words[LanguageCount] = {"Beschriftung Nummer ", "Étiquette numéro ",
                                                         "Метка номер ", "Label number "};
    return words[language] + std::to_string(k);
  }

  // Where control k goes in a client area of 1000 x 700 pixels, in a grid that holds count of them.
  struct TCell {
    int Left, Top, Width, Height;
  };
  static TCell Cell(int k, int count) {
    int columns = 1;
    while (columns * columns * 7 < count * 10) ++columns;  // about as many per pixel down as across
    const int rows = (count + columns - 1) / columns;
    const int width = 1000 / columns;
    const int height = 700 / rows;
    return {k % columns * width, k / columns * height, width, height};
  }
};
