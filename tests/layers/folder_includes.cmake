# Fails when a folder of src/ includes a header of a folder that is not below
# it. The folders from the ground up, each with the folders it may include
# (its own always; "zirpo" is include/zirpo, the public headers):
#
#   cmake -DSOURCE_DIR=<tree holding src/> -P folder_includes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(MAY_INCLUDE_model "")
set(MAY_INCLUDE_capacity model)
set(MAY_INCLUDE_cpt capacity model)
set(MAY_INCLUDE_settlement model)
set(MAY_INCLUDE_output model)
set(MAY_INCLUDE_entry model capacity cpt settlement output zirpo)
set(MAY_INCLUDE_pictures model capacity cpt settlement output entry zirpo)
set(MAY_INCLUDE_edge model capacity cpt settlement output entry pictures zirpo)

file(GLOB_RECURSE SOURCES RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT SOURCES)
set(FOUND "")
foreach(source IN LISTS SOURCES)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED MAY_INCLUDE_${folder})
    string(APPEND FOUND "\n  src/${folder}/ is a folder the list does not place: add it to ${CMAKE_CURRENT_LIST_FILE}")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^[ ]*#[ ]*include[ ]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ ]*#[ ]*include[ ]*\"([^\"/]+)/.*$" "\\1" included "${line}")
    if(NOT included STREQUAL folder AND NOT included IN_LIST MAY_INCLUDE_${folder})
      string(APPEND FOUND "\n  src/${source}: ${line}")
    endif()
  endforeach()
endforeach()

if(FOUND)
  message(FATAL_ERROR "A folder includes a folder that is not below it:${FOUND}")
endif()
list(LENGTH SOURCES count)
message(STATUS "${count} files of src/ include only the folders below their own")
