# Fails when a source file of the core (every file under src/ but the edge
# files listed below) opens a file, uses the file system or the working
# directory, reads the environment or reads the clock. The edges do that for
# the core: the core takes texts and a report time and returns data.
#
#   cmake -DSOURCE_DIR=<tree holding src/> -P core_touches_no_process.cmake
#
# Comments are left out of the search ("the clock" in a comment is fine).
# -DEDGE_FILES_REQUIRED=OFF skips the check that every listed edge file
# exists (for the test of this check on a small tree of its own).
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The files that may touch the process, each for its reason.
set(EDGE_FILES
  src/edge/Entry.cpp          # IZIRPO: the console of the host
  src/edge/RunSequence.cpp    # input files read, outputs placed
  src/edge/RunFileList.cpp    # names.dat in the working directory, path checks
  src/edge/OutputFile.h       # a file written whole or not at all
  src/edge/OutputFile.cpp
  src/edge/HostPaths.cpp      # paths made absolute against the working directory
  src/edge/ReportTime.cpp     # SOURCE_DATE_EPOCH and the clock
)

# What each kind of access looks like in C++ (CMake regular expressions).
set(KINDS "opens a file" "uses the file system" "reads the environment" "reads the clock")
set(PATTERN_0 "fstream|fopen|freopen|_wfopen|CreateFile|[^a-zA-Z_.>]open[ ]*\\(")
set(PATTERN_1 "<filesystem>|std::filesystem|current_path|chdir|getcwd")
set(PATTERN_2 "getenv|_dupenv|setenv|putenv|environ[^a-z]|GetEnvironmentVariable")
set(PATTERN_3 "<chrono>|_clock|[^a-zA-Z_]time[ ]*\\(|[^a-zA-Z_]clock[ ]*\\(|localtime|gmtime|gettimeofday|GetSystemTime|GetLocalTime")

foreach(edge IN LISTS EDGE_FILES)
  if(NOT EDGE_FILES_REQUIRED STREQUAL "OFF" AND NOT EXISTS ${SOURCE_DIR}/${edge})
    message(SEND_ERROR "${edge} is listed as an edge file but does not exist: update the list")
  endif()
endforeach()

file(GLOB_RECURSE SOURCES RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT SOURCES)
set(FOUND "")
set(CHECKED 0)
foreach(source IN LISTS SOURCES)
  if(source IN_LIST EDGE_FILES)
    continue()
  endif()
  math(EXPR CHECKED "${CHECKED} + 1")
  file(STRINGS ${SOURCE_DIR}/${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    foreach(kind_index RANGE 3)
      if(code MATCHES "${PATTERN_${kind_index}}")
        list(GET KINDS ${kind_index} kind)
        string(APPEND FOUND "\n  ${source}:${number}: ${kind}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(CHECKED EQUAL 0)
  message(FATAL_ERROR "no core source found under ${SOURCE_DIR}/src")
endif()
if(FOUND)
  message(FATAL_ERROR "The core touches the process (only the edge files listed in "
    "tests/edge/core_touches_no_process.cmake may):${FOUND}")
endif()
message(STATUS "${CHECKED} core files open no file and read neither the environment nor the clock")
