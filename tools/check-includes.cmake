# The libraries' folders in their one-way order: a file may include its own folder and any
# folder below it in its library's list, and any lower library, never one above.
#
#     cmake -DROOT=<source folder> -P tools/check-includes.cmake
#
# prints every include that runs against the order and fails when there is one.
#
# The engine's app folder holds two layers: the program's entry and the engine's frame
# (Engine.h/.cpp), which start and drive every service, sit at the top; the application
# record, callback lists, settings files, paths and formatted text under them are what every
# service is built on, so they sit at the bottom.

cmake_minimum_required(VERSION 3.25)

set(LIBRARIES platform engine game)

set(ORDER_platform
  platform/gfx      # the graphics device, capture
  platform/audio    # the audio library stand-in
  platform/input    # the keyboard stand-in
  platform/win      # window, messages, files, settings files, clock
  platform/crt)     # the C runtime's random numbers

set(ORDER_engine
  engine/app:entry  # start, frame and window hook of the engine
  engine/ui         # widgets
  engine/anim       # animation commands and slide shows
  engine/scene      # actors, sprites, picture packs, text labels
  engine/particles  # particle system and effect files
  engine/render     # renderer and texture bank
  engine/input      # mouse zones, events, keyboard
  engine/sound      # the sound layer
  engine/text       # localised texts
  engine/app)       # application record, callback lists, settings files, paths, formatted text

set(ORDER_game
  game/shell        # application states, menus, the profile screen and its dialogs
  game/play         # the game object, level-flow states, scoring, store
  game/shell:screens  # the pop-ups play opens: tips and their frame, end pictures, map, high scores
  game/field        # grid, platforms, balls, thrower, field-object commands
  game/effects      # captions, decorations, flares, fireworks
  game/pictures     # the named-picture catalogue
  game/profile)     # settings and profile store

# Files of a folder that form a layer of their own ("folder:layer").
set(LAYER_FILES_engine/app:entry engine/app/Engine.h engine/app/Engine.cpp)
set(LAYER_FILES_game/shell:screens "")
foreach(name ToolTip TileFrame CWLScreen CMap CMapFlag MapZones Top10List)
  list(APPEND LAYER_FILES_game/shell:screens game/shell/${name}.h game/shell/${name}.cpp)
endforeach()

function(layer_of path out)
  foreach(layer ${ALL_LAYERS})
    if(DEFINED LAYER_FILES_${layer})
      if(path IN_LIST LAYER_FILES_${layer})
        set(${out} ${layer} PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  string(REGEX MATCH "^[a-z]+/[a-z]+" folder "${path}")
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

set(ALL_LAYERS "")
foreach(lib ${LIBRARIES})
  list(APPEND ALL_LAYERS ${ORDER_${lib}})
endforeach()

set(failures 0)
foreach(lib ${LIBRARIES})
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${lib}/*.h ${ROOT}/${lib}/*.cpp)
  list(FIND LIBRARIES ${lib} lib_rank)
  foreach(file ${files})
    layer_of(${file} from)
    list(FIND ORDER_${lib} ${from} from_rank)
    if(from_rank EQUAL -1)
      message("${file}: its folder ${from} has no place in the order of ${lib}")
      math(EXPR failures "${failures} + 1")
      continue()
    endif()
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      if(NOT EXISTS ${ROOT}/${included})
        continue()  # a header beside the file or outside the libraries
      endif()
      string(REGEX MATCH "^[a-z]+" to_lib "${included}")
      list(FIND LIBRARIES ${to_lib} to_lib_rank)
      if(to_lib_rank EQUAL -1)
        continue()
      endif()
      if(to_lib_rank GREATER lib_rank)
        message("${file}: includes ${included}, of the library ${to_lib} above ${lib}")
        math(EXPR failures "${failures} + 1")
        continue()
      endif()
      if(to_lib_rank LESS lib_rank)
        continue()
      endif()
      layer_of(${included} to)
      list(FIND ORDER_${lib} ${to} to_rank)
      if(to_rank LESS from_rank)
        message("${file}: includes ${included}, of ${to} above ${from}")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) run against the order of the folders")
endif()
