# Fails when a file of the core includes a header of a floor above its own. The core is built
# in floors that include only downwards:
#   0  base, bytes, text   results, game kinds, paths found without case, byte and text helpers
#   1  item, features,     the item format: layout, tables, fields, shape, writing, queries;
#      effects             the effect codes of each game and what their parameters hold
#   2  game, gamefolder    the game's data: archives, key, strings, pictures, resources, finder
#   3  gameitems           what needs both: the index over a game's items, history across
#                          mods, problems against a game, copies into the override folder
# A folder of the core that has no floor here fails too, so that a new folder is given one.
#   cmake -DCORE_DIR=<src/core> -P CoreFloors.cmake
set(floor_base 0)
set(floor_bytes 0)
set(floor_text 0)
set(floor_item 1)
set(floor_features 1)
set(floor_effects 1)
set(floor_game 2)
set(floor_gamefolder 2)
set(floor_gameitems 3)

file(GLOB_RECURSE sources RELATIVE ${CORE_DIR} ${CORE_DIR}/*.h ${CORE_DIR}/*.cpp)
set(found "")
foreach(source IN LISTS sources)
    if(NOT source MATCHES "^([^/]+)/")
        continue()
    endif()
    set(folder ${CMAKE_MATCH_1})
    if(NOT DEFINED floor_${folder})
        list(APPEND found "${source}: the folder ${folder} has no floor")
        continue()
    endif()
    file(STRINGS ${CORE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*" "\\1" included "${line}")
        if(DEFINED floor_${included} AND floor_${included} GREATER floor_${folder})
            list(APPEND found "${source} (floor ${floor_${folder}}): ${line} (floor ${floor_${included}})")
        endif()
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" text)
    message(FATAL_ERROR "Includes from a lower floor of the core to a higher one:\n${text}")
endif()
