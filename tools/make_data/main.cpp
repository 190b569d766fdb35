// Temporary: writes plain placeholder data until the real generator lands.
#include <cstdio>

int main() {
  std::FILE* walls = std::fopen("MYWALLS.DAT", "wb");
  for (int i = 0; i < 4 * 4096; ++i) std::fputc((i / 64 + i) % 64 + 16 * (i / 4096), walls);
  std::fclose(walls);
  std::FILE* pal = std::fopen("GAMEPAL.DAT", "wb");
  for (int i = 0; i < 256; ++i) {
    std::fputc(i % 64, pal);
    std::fputc((i / 4) % 64, pal);
    std::fputc((i * 7) % 64, pal);
  }
  std::fclose(pal);
  return 0;
}
