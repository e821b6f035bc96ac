// The one copy of stb_image's decoder (PNG only), kept apart from our own code so the
// sanitizer build can relax a check for it alone (CMakeLists.txt says which and why).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
