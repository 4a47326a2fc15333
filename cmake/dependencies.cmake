# Every outside library comes from Debian's packages (tools/debian-packages.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# mbedTLS's crypto library (Debian ships no pkg-config file for it), linked statically: the
# game takes SHA-256, HMAC and Base64 from it, a few dozen KB, and no shared library is loaded.
find_path(MBEDTLS_INCLUDE_DIR mbedtls/md.h REQUIRED)
find_library(MBEDCRYPTO_LIBRARY NAMES libmbedcrypto.a REQUIRED)
add_library(tangent_mbedcrypto INTERFACE IMPORTED GLOBAL)
set_target_properties(tangent_mbedcrypto PROPERTIES INTERFACE_LINK_LIBRARIES "${MBEDCRYPTO_LIBRARY}"
                                                    INTERFACE_INCLUDE_DIRECTORIES "${MBEDTLS_INCLUDE_DIR}")
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)  # character properties, bidi and break iterators
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)  # asset bundles are zip archives
find_package(box2d REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Threads REQUIRED)
