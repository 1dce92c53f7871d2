# The browser build (the `web` preset, emscripten): libraries from the prefix scripts/web_toolchain
# fills; like every cross build it takes the content from a desktop build (DRIZZLE_HOST_BUILD_DIR).
set(DRIZZLE_WASM_PREFIX "$ENV{DRIZZLE_WASM_PREFIX}" CACHE PATH "Install prefix of scripts/web_toolchain")
if(NOT EXISTS "${DRIZZLE_WASM_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "DRIZZLE_WASM_PREFIX (\"${DRIZZLE_WASM_PREFIX}\") holds no wasm libraries: "
                      "run scripts/web_toolchain, or build with scripts/web")
endif()

list(PREPEND CMAKE_FIND_ROOT_PATH "${DRIZZLE_WASM_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${DRIZZLE_WASM_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${DRIZZLE_WASM_PREFIX}/lib/pkgconfig:${DRIZZLE_WASM_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(SDL2_DIR "${DRIZZLE_WASM_PREFIX}/lib/cmake/SDL2")

# emscripten's libc++ 13 lacks <coroutine>; the folder supplies it.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/include")
# The engine reports bad data by exception; emscripten only catches them when asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A routine that resumes another does so by a tail call (browsers have had them since 2023).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# Where the page's preloaded file system puts the two asset folders.
set(DRIZZLE_RUNTIME_ASSETS_DIR /assets)
set(DRIZZLE_RUNTIME_GENERATED_ASSETS_DIR /generated-assets)

# drizzle_web_page(<target>): links the executable as <target>.js/.wasm with its assets preloaded
# into <target>.data, and puts our page beside them in ${PROJECT_BINARY_DIR}/site.
function(drizzle_web_page target page_dir)
  set(site ${PROJECT_BINARY_DIR}/site)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
    -lidbfs.js
    # JavaScript helpers SDL's audio calls from its inline scripts (a file: their names start
    # with a '$', which the shell would expand).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web/sdl_audio_helpers.json
    "SHELL:--preload-file ${DRIZZLE_ASSETS_DIR}@${DRIZZLE_RUNTIME_ASSETS_DIR}"
    "SHELL:--preload-file ${DRIZZLE_GENERATED_ASSETS_DIR}@${DRIZZLE_RUNTIME_GENERATED_ASSETS_DIR}")
  # The preloaded folders are read at link time; a changed asset relinks.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${DRIZZLE_ASSETS_DIR}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
  file(GLOB page_files CONFIGURE_DEPENDS ${page_dir}/*)
  foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${site}/${name} COPYONLY)
  endforeach()
endfunction()
