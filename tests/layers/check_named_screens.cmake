# Fails when a file of exe/, scene/, nav/ or ui/ compares a screen with a bare number: the screens are
# named once, in exe/front_end_rules.h, and everything else asks there.
# cmake -DROOT=<source folder> -P check_named_screens.cmake
cmake_minimum_required(VERSION 3.22)
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/exe/*.h" "${ROOT}/exe/*.cpp" "${ROOT}/scene/*.h"
     "${ROOT}/scene/*.cpp" "${ROOT}/nav/*.h" "${ROOT}/nav/*.cpp" "${ROOT}/ui/*.h" "${ROOT}/ui/*.cpp")
if(NOT files)
  message(FATAL_ERROR "No file under ${ROOT}: nothing was checked")
endif()
set(faults "")
foreach(file IN LISTS files)
  file(STRINGS "${ROOT}/${file}" lines REGEX "screen *[!=]= *[0-9]")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND faults "${file}: ${line}")
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Screens compared with bare numbers (name them in exe/front_end_rules.h):\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files name their screens")
