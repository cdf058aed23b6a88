# Script mode: places TEMPLATE as the tool settings file TARGET beside the program. A file that
# is still the copy last placed (kept beside it as TARGET.placed) follows the template; a file
# the user or scripts/run.sh changed, or one that was there before, is left alone.
set(placed "${TARGET}.placed")
if(EXISTS "${TARGET}")
  if(NOT EXISTS "${placed}")
    return()
  endif()
  file(READ "${TARGET}" current)
  file(READ "${placed}" last)
  if(NOT current STREQUAL last)
    return()
  endif()
endif()
configure_file("${TEMPLATE}" "${TARGET}" COPYONLY)
configure_file("${TEMPLATE}" "${placed}" COPYONLY)
