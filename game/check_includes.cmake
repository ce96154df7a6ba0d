# Fails the build when a game source includes what its module may not: a
# third-party library the engine uses inside itself (its headers sit in
# /usr/include, so linking the engine privately alone cannot stop them), or
# another module's header across the layers:
#   shell    - the shell only;
#   kit      - the shell and the kit;
#   any other folder (an activity, the front end) - the shell, the kit and itself;
#   library  - everything (it is the top, which knows every screen).
# Run by the build as: cmake -DGAME_DIR=<game/> -DSTAMP=<file> -P check_includes.cmake

set(third_party "^(pixman|spng|png|ft2build|freetype|FT_|pugixml|pugiconfig|zlib|zconf|SDL|cairo)")

file(GLOB_RECURSE sources RELATIVE ${GAME_DIR} ${GAME_DIR}/*.h ${GAME_DIR}/*.cpp)
set(faults "")
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" own "${source}")
  if(own STREQUAL source)
    continue()  # a file at the top of game/ is no module's
  endif()
  file(STRINGS ${GAME_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "<([^>]+)>")
      set(header ${CMAKE_MATCH_1})
      if(header MATCHES "${third_party}")
        string(APPEND faults "  game/${source}: <${header}> is the engine's own business\n")
      endif()
    elseif(line MATCHES "\"game/([^/\"]+)/")
      set(other ${CMAKE_MATCH_1})
      if(own STREQUAL "library" OR other STREQUAL own OR other STREQUAL "shell")
        continue()
      endif()
      if(other STREQUAL "kit" AND NOT own STREQUAL "shell")
        continue()
      endif()
      string(APPEND faults "  game/${source}: game/${other}/ is not below game/${own}/\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes across the game's module boundaries "
                      "(docs/CONVENTIONS.md, Modules):\n${faults}")
endif()
file(WRITE ${STAMP} "")
