# The browser page: build/web/ holds index.html with the game's shaftfire.js, shaftfire.wasm and
# shaftfire.data (the files the game reads from disk, preloaded into its in-memory file system).
set(SHAFTFIRE_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the browser page is written")
set(SHAFTFIRE_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${SHAFTFIRE_FONT_DIR}/${font})
    message(FATAL_ERROR "${SHAFTFIRE_FONT_DIR}/${font} is missing; scripts/install-deps installs fonts-dejavu-core")
  endif()
endforeach()

set_target_properties(shaftfire PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SHAFTFIRE_WEB_OUT})
target_link_options(shaftfire PRIVATE
  # The fonts sit where the engine's browser font lookup expects them (platform/render/Font.cpp).
  "SHELL:--preload-file ${SHAFTFIRE_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${SHAFTFIRE_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # The saved store lives in IndexedDB through IDBFS; the page mounts and syncs it.
  -lidbfs.js
  -sFORCE_FILESYSTEM=1
  # The page starts main itself once the saved store is read back, with the query's arguments.
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=1
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','ENV','addRunDependency','removeRunDependency']"
  # The frame loop waits for the browser's frames inside itself (platform/app/BrowserFrame.h):
  # only the direct calls from main down to that wait are made resumable, which keeps the rest
  # of the game's code as fast and small as without it.
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['shaftfire_wait_for_frame']"
  -sASYNCIFY_IGNORE_INDIRECT=1
  # The page's own JavaScript (web/shaftfire-lib.js) that the engine calls into.
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/shaftfire-lib.js")
set_property(TARGET shaftfire APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shaftfire-lib.js
  ${SHAFTFIRE_FONT_DIR}/DejaVuSans.ttf)

# The page itself is copied beside the game, so a change to it needs no relink.
foreach(page index.html shaftfire-page.js shaftfire-page.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page} ${SHAFTFIRE_WEB_OUT}/${page} COPYONLY)
endforeach()
