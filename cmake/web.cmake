# The browser build (emcmake cmake ...): the libraries come from the prefix scripts/web.sh builds
# from Debian's source packages; the game is one single-threaded wasm module whose main loop runs
# unchanged (Asyncify lets it yield to the browser after each frame).
set(LD_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
    "Where scripts/web/build_deps.sh installed the wasm libraries")
if(NOT EXISTS "${LD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no wasm libraries in ${LD_WEB_PREFIX}: run scripts/web.sh build")
endif()

# Neither tests, benchmarks nor the JNI bridge are built for the browser.
set(LD_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(LD_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(LD_BUILD_JNI OFF CACHE BOOL "" FORCE)

function(ld_web_import name lib)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${LD_WEB_PREFIX}/lib/${lib}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${LD_WEB_PREFIX}/include")
endfunction()

ld_web_import(SQLite::SQLite3 libsqlite3.a)
ld_web_import(ZLIB::ZLIB libz.a)
ld_web_import(ld_web_freetype libfreetype.a)
ld_web_import(ld_web_sdl2_ttf libSDL2_ttf.a)
ld_web_import(ld_web_sdl2 libSDL2.a)
set_target_properties(ld_web_sdl2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                             "${LD_WEB_PREFIX}/include;${LD_WEB_PREFIX}/include/SDL2")
set_target_properties(ld_web_sdl2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES
                                                 "ld_web_sdl2;ld_web_freetype;ZLIB::ZLIB")

add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${LD_WEB_PREFIX}/include")

# The names the desktop build gets from pkg-config.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES "ld_web_sdl2_ttf")
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)

# What the game's module is linked with (see scripts/web.sh for the page around it).
function(ld_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/app/web/module.js;${LD_WEB_DATA}/lanedash.ttf")
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web -sMODULARIZE=0
    -sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,stringToUTF8,lengthBytesUTF8]
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
    -lidbfs.js "--pre-js=${CMAKE_SOURCE_DIR}/src/app/web/module.js"
    "--preload-file=${LD_WEB_DATA}@/data")
endfunction()
