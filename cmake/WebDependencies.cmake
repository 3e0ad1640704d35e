# The browser build's libraries. SDL2, Bullet and SQLite are compiled for WebAssembly by
# scripts/build-web into SHAFTFIRE_WEB_DEPS (a prefix with include/ and lib/); GLM,
# nlohmann-json and stb are the system's header-only packages, seen through a folder of links so
# the rest of /usr/include (the host's libc) stays out of a WebAssembly compile. The targets carry
# the names the desktop build gets from find_package and pkg-config, so the layers link the same.
set(SHAFTFIRE_WEB_DEPS "" CACHE PATH "Prefix holding SDL2, Bullet and SQLite built for WebAssembly")
if(NOT SHAFTFIRE_WEB_DEPS OR NOT EXISTS ${SHAFTFIRE_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "SHAFTFIRE_WEB_DEPS ('${SHAFTFIRE_WEB_DEPS}') holds no libSDL2.a; scripts/build-web builds it")
endif()
set(deps ${SHAFTFIRE_WEB_DEPS})

set(SHAFTFIRE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${SHAFTFIRE_HOST_HEADERS})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing; scripts/install-deps installs it")
  endif()
  file(REMOVE ${SHAFTFIRE_HOST_HEADERS}/${dir})
  file(CREATE_LINK /usr/include/${dir} ${SHAFTFIRE_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${deps}/include ${deps}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${deps}/lib/libSDL2.a)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${SHAFTFIRE_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SHAFTFIRE_HOST_HEADERS})

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE ${deps}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${deps}/lib/libsqlite3.a)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${deps}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${deps}/lib/libBulletDynamics.a ${deps}/lib/libBulletCollision.a ${deps}/lib/libLinearMath.a)

# WebGL 2 is OpenGL ES 3.0; emscripten's own GLES3 and EGL headers and its GL library.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
