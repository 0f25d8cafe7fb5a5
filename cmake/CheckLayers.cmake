cmake_minimum_required(VERSION 3.25)
# Run as a script on every build: fails it when a folder includes one it may not.
# The table is the one in docs/architecture.md; change both together.
#   folder  : the folders (and engine modules) its sources may include
set(allowed
  "engine/input:"
  "engine/core:engine/input"
  "engine/save:engine/core,engine/input"
  "engine/platform:engine/core,engine/input"
  "engine/physics:engine/core,engine/input"
  "engine/nav:engine/core,engine/input"
  "engine/render:engine/core,engine/input"
  "engine/audio:engine/core,engine/input"
  "engine/anim:engine/core,engine/input"
  "engine/vehicle:engine/core,engine/input,engine/physics,engine/render"
  "engine/fx:engine/core,engine/input,engine/render"
  "engine/ui:engine/core,engine/input,engine/render"
  "game/host:engine"
  "game/startup:engine,game/host"
  "game/world:engine,game/host,game/startup"
  "game/vehicles:engine,game/host,game/startup,game/world"
  "game/player:engine,game/host,game/startup,game/world,game/vehicles"
  "game/director:engine,game/host,game/startup,game/world,game/vehicles,game/player"
  "game/population:engine,game/host,game/startup,game/world,game/vehicles,game/player,game/director"
  "game/weapons:engine,game/host,game/startup,game/world,game/vehicles,game/player,game/director,game/population"
  "game/economy:engine,game/host,game/startup,game/world,game/vehicles,game/director,game/player,game/population,game/weapons"
  "game/hud:engine,game/host,game/startup,game/world,game/vehicles,game/director,game/player,game/population,game/weapons,game/economy"
  "game/phone:engine,game/host,game/startup,game/world,game/vehicles,game/director,game/player,game/population,game/weapons,game/economy,game/hud"
)

set(problems "")
foreach(entry IN LISTS allowed)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(LENGTH parts n)
  set(may "")
  if(n GREATER 1)
    list(GET parts 1 mayText)
    string(REPLACE "," ";" may "${mayText}")
  endif()
  list(APPEND known ${folder})
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"(engine|game|content)/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" path "${line}")
      if(path MATCHES "^${folder}/")
        continue()
      endif()
      set(ok FALSE)
      foreach(target IN LISTS may)
        if(path MATCHES "^${target}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        string(APPEND problems "\n  ${shown}: ${folder} may not include \"${path}\"")
      endif()
    endforeach()
  endforeach()
endforeach()

# A folder the table does not know yet is named, so its place gets decided, but it does not
# stop the build.
file(GLOB folders LIST_DIRECTORIES true "${ROOT}/engine/*" "${ROOT}/game/*")
foreach(dir IN LISTS folders)
  if(IS_DIRECTORY "${dir}")
    file(RELATIVE_PATH folder "${ROOT}" "${dir}")
    if(NOT folder IN_LIST known)
      message(WARNING "${folder} has no place in the layer table of cmake/CheckLayers.cmake yet")
    endif()
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the layers (see docs/architecture.md):${problems}")
endif()
