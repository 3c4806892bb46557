# cmake -DBUILD_DIR=<build> -DSTAGE=<empty dir to use> -DPROJECT_VERSION=<x.y.z> -P install_test.cmake
# Installs BUILD_DIR into STAGE, checks the installed layout and the desktop
# entry, and runs the installed programs.
foreach(var BUILD_DIR STAGE PROJECT_VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(expected
  bin/zelvan-remote
  bin/zelvan-sim
  share/zelvan-remote/AnimationEffects.bmp
  share/applications/zelvan-remote.desktop
  share/icons/hicolor/scalable/apps/zelvan-remote.svg
  lib/systemd/system/zelvan-remote.service)
foreach(f IN LISTS expected)
  if(NOT EXISTS "${STAGE}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The strip is a whole BMP, not an empty placeholder: "BM" and a row of frames.
file(READ "${STAGE}/share/zelvan-remote/AnimationEffects.bmp" magic LIMIT 2)
file(SIZE "${STAGE}/share/zelvan-remote/AnimationEffects.bmp" strip_size)
if(NOT magic STREQUAL "BM" OR strip_size LESS 64000)
  message(FATAL_ERROR "the installed picture strip is not a strip (${strip_size} bytes)")
endif()

# The desktop entry starts the program in the per-user working directory and
# names the installed icon.
file(STRINGS "${STAGE}/share/applications/zelvan-remote.desktop" entry)
foreach(line "Exec=zelvan-remote --user-dir" "Icon=zelvan-remote" "Type=Application")
  list(FIND entry "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry has no line \"${line}\":\n${entry}")
  endif()
endforeach()

# The service runs the program headless as a service user in its own directory.
file(STRINGS "${STAGE}/lib/systemd/system/zelvan-remote.service" unit)
foreach(line "ExecStart=/usr/bin/zelvan-remote --headless" "DynamicUser=yes" "WorkingDirectory=/var/lib/zelvan-remote")
  list(FIND unit "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the service unit has no line \"${line}\":\n${unit}")
  endif()
endforeach()

# The installed program answers --version with its version and exits, from a
# scratch working directory so that it writes nothing into the source tree.
set(work "${STAGE}/work")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND "${STAGE}/bin/zelvan-remote" --version
                WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zelvan-remote --version failed (${rc}):\n${out}\n${err}")
endif()
string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)*" shown "${out}")
if(NOT shown)
  message(FATAL_ERROR "zelvan-remote --version printed no version:\n${out}")
endif()
string(REGEX MATCH "^[0-9]+" major "${PROJECT_VERSION}")
if(NOT shown MATCHES "^0*${major}\\.")
  message(FATAL_ERROR "zelvan-remote --version printed ${shown}, the project is ${PROJECT_VERSION}")
endif()

execute_process(COMMAND "${STAGE}/bin/zelvan-sim" --help
                WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "--tcp")
  message(FATAL_ERROR "zelvan-sim --help failed (${rc}):\n${out}\n${err}")
endif()
message(STATUS "installed into ${STAGE}: zelvan-remote ${shown}")
